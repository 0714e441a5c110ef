# Included before the libraries when LUMISTO_FUZZ is on: every library the
# fuzz targets link is built with coverage for libFuzzer and with the address
# and undefined-behaviour sanitizers, which stop at the first finding.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "LUMISTO_FUZZ needs clang (CXX=clang++-14): libFuzzer is part of clang")
endif()
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                    -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)
