# lumisto_add_test(NAME <name> [PRINTS] SOURCES <files...> LIBS <targets...>)
# Builds one QtTest program and registers it with CTest. Tests run headless
# and find their data through LUMISTO_TEST_DATA_DIR, never the working folder.
# A test that PRINTS gets the cups-pdf test queue: ctest starts a CUPS
# scheduler for it (the Cups fixture of tests/CMakeLists.txt) and runs no two
# such tests at once, as they share the queue and its output folder.
set(LUMISTO_TEST_PRINTER KalenderPDF CACHE STRING "The cups-pdf queue the printing tests print on")
function(lumisto_add_test)
  cmake_parse_arguments(T "PRINTS" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  set_target_properties(${T_NAME} PROPERTIES AUTOMOC ON)
  target_link_libraries(${T_NAME} PRIVATE Qt6::Test ${T_LIBS})
  target_include_directories(${T_NAME} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
  target_compile_definitions(${T_NAME} PRIVATE
    LUMISTO_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data"
    LUMISTO_BINARY_DIR="${CMAKE_BINARY_DIR}")
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  set_tests_properties(${T_NAME} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8"
    TIMEOUT 900)
  if(T_PRINTS)
    set_property(TEST ${T_NAME} APPEND PROPERTY ENVIRONMENT "LUMISTO_TEST_PRINTER=${LUMISTO_TEST_PRINTER}")
    set_tests_properties(${T_NAME} PROPERTIES FIXTURES_REQUIRED Cups RESOURCE_LOCK cups)
  endif()
endfunction()
