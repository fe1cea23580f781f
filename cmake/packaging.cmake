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
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "For a list of heated rooms at a construction site chosen from a climate catalogue of
531 settlements, heatfuel computes the maximum hourly heating, ventilation and hot-water
loads, the average hourly and annual heat, and the annual demand for natural gas and
conventional fuel by the methodology MDK 4-05.2004, and writes a Word-compatible report.

The package holds the desktop program (heatfuel) and the batch tool (heatfuel-batch),
which runs the same calculation from a project file.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Not a shared library, so dpkg-shlibdeps cannot see it: the window's pixel layout is made for a
# metric-compatible sans font with Cyrillic.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2")
# Qt's own texts (standard buttons, the file dialogs) in Russian, like the rest of the window.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")

include(CPack)
