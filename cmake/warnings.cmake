# Project-wide warning and sanitizer flags, applied per target.
function(heatfuel_target_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(HEATFUEL_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  target_compile_definitions(${target} PRIVATE QT_NO_CAST_FROM_ASCII QT_NO_NARROWING_CONVERSIONS_IN_CONNECT)
endfunction()

# Sanitizers apply to everything built here (engine, programs, tests, fuzz targets), so that a
# finding in the engine shows wherever the engine is driven from. GCC and Clang take the same flags;
# with Clang the C++ parts of the UBSan runtime come in only when linking with clang++, which CMake
# does for C++ targets.
if(HEATFUEL_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# The fuzz targets need the engine compiled with libFuzzer's coverage instrumentation (without its
# main()), or the fuzzer would see only its own harness.
if(HEATFUEL_BUILD_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "HEATFUEL_BUILD_FUZZ needs clang++ (libFuzzer); use the \"fuzz\" preset")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
