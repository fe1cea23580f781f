# Texts compiled into the engine. Each is embedded as a byte array by a build step, so the static
# library needs no resource initialisation and the file is re-embedded whenever it changes.
set(HEATFUEL_EMBED_DIR ${CMAKE_BINARY_DIR}/embedded)

function(heatfuel_embed_file target input symbol)
  set(output ${HEATFUEL_EMBED_DIR}/${symbol}.cpp)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${input} -DOUTPUT=${output} -DSYMBOL=${symbol}
            -P ${CMAKE_SOURCE_DIR}/cmake/embed-file.cmake
    DEPENDS ${input} ${CMAKE_SOURCE_DIR}/cmake/embed-file.cmake
    COMMENT "Embedding ${input}"
    VERBATIM)
  target_sources(${target} PRIVATE ${output})
endfunction()

# The report document's template (UTF-8 here; the report is converted to code page 1251 when written).
heatfuel_embed_file(heatfuel_report ${CMAKE_SOURCE_DIR}/resources/report-template.html heatfuelReportTemplate)

# The engine's messages are written in Russian, the window's language; the batch tool's English is
# their translation, kept in resources/translations/heatfuel_en.ts, compiled here by lrelease and
# embedded like the texts above (messagelanguage.cpp installs it).
find_program(HEATFUEL_LRELEASE lrelease HINTS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS} REQUIRED)
set(HEATFUEL_ENGLISH_TS ${CMAKE_SOURCE_DIR}/resources/translations/heatfuel_en.ts)
set(HEATFUEL_ENGLISH_QM ${CMAKE_BINARY_DIR}/translations/heatfuel_en.qm)
add_custom_command(
  OUTPUT ${HEATFUEL_ENGLISH_QM}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/translations
  COMMAND ${HEATFUEL_LRELEASE} -silent ${HEATFUEL_ENGLISH_TS} -qm ${HEATFUEL_ENGLISH_QM}
  DEPENDS ${HEATFUEL_ENGLISH_TS}
  COMMENT "Compiling the English messages"
  VERBATIM)
heatfuel_embed_file(heatfuel_calc ${HEATFUEL_ENGLISH_QM} heatfuelEnglishMessages)

# After a message is added or changed in the code: `cmake --build build --target
# heatfuel_update_translations`, then translate what it marks unfinished in the .ts file.
find_program(HEATFUEL_LUPDATE lupdate HINTS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS})
if(HEATFUEL_LUPDATE)
  add_custom_target(heatfuel_update_translations
    COMMAND ${HEATFUEL_LUPDATE} -locations none -no-obsolete src/calc src/catalog src/report src/panels
            src/batch -ts ${HEATFUEL_ENGLISH_TS}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    COMMENT "Collecting the messages to translate into ${HEATFUEL_ENGLISH_TS}"
    VERBATIM)
endif()
