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
