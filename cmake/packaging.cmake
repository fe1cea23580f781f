# Debian package: `cpack --config build/CPackConfig.cmake -G DEB` after a build. It carries whatever
# the install() rules of the project install (the desktop program, the batch tool, the .desktop entry
# and the icon), under /usr; the shared-library dependencies are found by dpkg-shlibdeps.

set(HEATFUEL_PACKAGE_MAINTAINER "heatfuel developers <heatfuel@example.org>"
    CACHE STRING "Maintainer named in the Debian package (\"Name <address>\")")

set(CPACK_PACKAGE_NAME "heatfuel")
set(CPACK_PACKAGE_VENDOR "heatfuel developers")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_CONTACT "${HEATFUEL_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR "DEB")

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${HEATFUEL_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "science")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
# The synopsis is the summary above; CPack indents these lines and writes an empty one as " .".
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "For a list of heated rooms at a construction site chosen from a
climate catalogue of 531 settlements, heatfuel computes the maximum hourly
heating, ventilation and hot-water loads, the average hourly and annual heat,
and the annual demand for natural gas and conventional fuel by the methodology
MDK 4-05.2004, and writes a Word-compatible report.

The package holds the desktop program (heatfuel) and the batch tool
(heatfuel-batch), which runs the same calculation from a project file.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Not a shared library, so dpkg-shlibdeps cannot see it: the window's pixel layout is made for a
# metric-compatible sans font with Cyrillic.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2")
# Qt's own texts (standard buttons, the file dialogs) in Russian, like the rest of the window; and
# P052, the Palatino-like face the splash's brand line and the calculation tab's messages are set in
# (without it they take another serif).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-urw-base35")

# What Debian expects of a package beside the programs: manual pages, the copyright file and the
# changelog under /usr/share/doc/heatfuel (both as Debian's tools write them, the changelog and the
# manual pages compressed with gzip -9n so the package is the same byte for byte on every build),
# and the AppStream metadata that lets software centres list the program.
set(HEATFUEL_DEBIAN_DIR "${CMAKE_BINARY_DIR}/debian")
file(READ "${CMAKE_SOURCE_DIR}/resources/licence.txt" HEATFUEL_LICENCE_TEXT)
string(REPLACE "\r" "" HEATFUEL_LICENCE_TEXT "${HEATFUEL_LICENCE_TEXT}")
string(STRIP "${HEATFUEL_LICENCE_TEXT}" HEATFUEL_LICENCE_TEXT)
# In the copyright format a licence text is indented by one space and an empty line is " .".
string(REGEX REPLACE "\n[ \t]*\n" "\n.\n" HEATFUEL_LICENCE_TEXT "${HEATFUEL_LICENCE_TEXT}")
string(REPLACE "\n" "\n " HEATFUEL_LICENCE_TEXT "${HEATFUEL_LICENCE_TEXT}")
set(HEATFUEL_LICENCE_TEXT " ${HEATFUEL_LICENCE_TEXT}")
configure_file("${CMAKE_SOURCE_DIR}/resources/debian/copyright.in" "${HEATFUEL_DEBIAN_DIR}/copyright" @ONLY)

set(HEATFUEL_COMPRESSED_DOCS)
foreach(doc IN ITEMS "${CMAKE_SOURCE_DIR}/resources/debian/changelog" "${CMAKE_SOURCE_DIR}/resources/man/heatfuel.1"
                     "${HEATFUEL_BATCH_MAN_PAGE}")
  get_filename_component(doc_name "${doc}" NAME)
  set(compressed "${HEATFUEL_DEBIAN_DIR}/${doc_name}.gz")
  add_custom_command(
    OUTPUT "${compressed}"
    COMMAND gzip -9n -c "${doc}" > "${compressed}"
    DEPENDS "${doc}"
    COMMENT "Compressing ${doc_name}"
    VERBATIM)
  list(APPEND HEATFUEL_COMPRESSED_DOCS "${compressed}")
endforeach()
add_custom_target(heatfuel_package_docs ALL DEPENDS ${HEATFUEL_COMPRESSED_DOCS})
if(TARGET heatfuel_man_pages)
  add_dependencies(heatfuel_package_docs heatfuel_man_pages)
endif()

set(HEATFUEL_DOC_DIR "${CMAKE_INSTALL_DATADIR}/doc/heatfuel")
install(FILES "${HEATFUEL_DEBIAN_DIR}/copyright" "${HEATFUEL_DEBIAN_DIR}/changelog.gz"
        DESTINATION "${HEATFUEL_DOC_DIR}")
install(FILES "${HEATFUEL_DEBIAN_DIR}/heatfuel-batch.1.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
if(HEATFUEL_BUILD_GUI)
  install(FILES "${HEATFUEL_DEBIAN_DIR}/heatfuel.1.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
  install(FILES "${CMAKE_SOURCE_DIR}/resources/heatfuel.metainfo.xml"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo" RENAME "io.github.heatfuel.heatfuel.metainfo.xml")
endif()

include(CPack)
