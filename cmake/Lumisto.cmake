# Precompiled headers. Every file of the program and its tests reads the same
# Qt headers; they are compiled once per flavour (Qt Gui, or Qt Gui with
# Widgets) into a small host library and reused by every target of that
# flavour, which the compiler allows only when their flags match: the hosts
# take the project's flags, and QtTest stays out of them, as its headers read
# the definitions that differ per test folder. GCC only: the fuzz build's
# clang keeps compiling the headers itself.
option(LUMISTO_PCH "Precompile the Qt headers shared by every target (GCC)" ON)
set(LUMISTO_PCH_ACTIVE OFF)
if(LUMISTO_PCH AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(LUMISTO_PCH_ACTIVE ON)
endif()
set(LUMISTO_PCH_GUI
  <QtCore/QtCore>
  <QtGui/QColor> <QtGui/QFont> <QtGui/QFontMetrics> <QtGui/QGuiApplication> <QtGui/QImage>
  <QtGui/QImageReader> <QtGui/QImageWriter> <QtGui/QKeyEvent> <QtGui/QMouseEvent> <QtGui/QPainter>
  <QtGui/QAction> <QtGui/QPainterPath> <QtGui/QPdfWriter> <QtGui/QPixmap> <QtGui/QScreen> <QtGui/QTransform>)
set(LUMISTO_PCH_WIDGETS ${LUMISTO_PCH_GUI}
  <QtWidgets/QApplication> <QtWidgets/QCheckBox> <QtWidgets/QComboBox>
  <QtWidgets/QDialog> <QtWidgets/QHeaderView> <QtWidgets/QLabel> <QtWidgets/QLineEdit>
  <QtWidgets/QListWidget> <QtWidgets/QMenu> <QtWidgets/QMessageBox> <QtWidgets/QPushButton>
  <QtWidgets/QScrollArea> <QtWidgets/QScrollBar> <QtWidgets/QStyledItemDelegate>
  <QtWidgets/QToolButton> <QtWidgets/QVBoxLayout> <QtWidgets/QWidget>)
if(LUMISTO_PCH_ACTIVE)
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/lumisto_pch_host.cpp
       CONTENT "// Holds the precompiled Qt headers the other targets reuse.\n")
  foreach(flavour GUI WIDGETS)
    string(TOLOWER ${flavour} name)
    add_library(lumisto_pch_${name} STATIC ${CMAKE_BINARY_DIR}/lumisto_pch_host.cpp)
    target_precompile_headers(lumisto_pch_${name} PRIVATE ${LUMISTO_PCH_${flavour}})
  endforeach()
  target_link_libraries(lumisto_pch_gui PRIVATE Qt6::Gui)
  target_link_libraries(lumisto_pch_widgets PRIVATE Qt6::Widgets)
endif()

# lumisto_precompile(<target> GUI|WIDGETS): the target reads the flavour's
# precompiled headers.
function(lumisto_precompile target flavour)
  if(LUMISTO_PCH_ACTIVE AND NOT flavour STREQUAL "NONE")
    string(TOLOWER ${flavour} name)
    target_precompile_headers(${target} REUSE_FROM lumisto_pch_${name})
  endif()
endfunction()

# The flavour a target needs: WIDGETS when one of the libraries it links
# brings Qt Widgets, GUI when one brings Qt Gui, else NONE (no precompiled
# headers: the Gui host's headers would not match a target without Qt Gui).
function(lumisto_pch_flavour result)
  set(flavour NONE)
  set(seen)
  set(queue ${ARGN})
  while(queue)
    list(POP_FRONT queue item)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
    if(item IN_LIST seen OR NOT TARGET ${item})
      continue()
    endif()
    list(APPEND seen ${item})
    if(item STREQUAL "Qt6::Widgets")
      set(flavour WIDGETS)
      break()
    elseif(item STREQUAL "Qt6::Gui")
      set(flavour GUI)
    endif()
    get_target_property(libs ${item} INTERFACE_LINK_LIBRARIES)
    if(libs)
      list(APPEND queue ${libs})
    endif()
  endwhile()
  set(${result} ${flavour} PARENT_SCOPE)
endfunction()

# lumisto_add_test(NAME <name> [PRINTS] SOURCES <files...> LIBS <targets...>)
# Builds one QtTest program and registers it with CTest. Tests run headless
# and find their data through LUMISTO_TEST_DATA_DIR, never the working folder.
# A test that PRINTS gets the cups-pdf test queue: ctest starts a CUPS
# scheduler for it (the Cups fixture of tests/CMakeLists.txt) and runs no two
# such tests at once, as they share the queue and its output folder.
set(LUMISTO_TEST_PRINTER KalenderPDF CACHE STRING "The cups-pdf queue the printing tests print on")
# A test program's own code only drives and checks: compiled at -O1 without
# debug information it builds in half the time, while the code under test
# keeps the build's flags. (The precompiled headers, built with the build's
# flags, still serve it: GCC takes them without debug information.)
option(LUMISTO_LIGHT_TESTS "Compile the test programs' own code at -O1 without debug information" ON)
function(lumisto_add_test)
  cmake_parse_arguments(T "PRINTS" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  set_target_properties(${T_NAME} PROPERTIES AUTOMOC ON)
  target_link_libraries(${T_NAME} PRIVATE Qt6::Test ${T_LIBS})
  if(LUMISTO_LIGHT_TESTS)
    target_compile_options(${T_NAME} PRIVATE -O1 -g0)
  endif()
  lumisto_pch_flavour(flavour ${T_LIBS})
  lumisto_precompile(${T_NAME} ${flavour})
  # A test includes its own moc output, so the collected moc file is nearly
  # always empty; reading the precompiled headers would be its whole cost.
  set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${T_NAME}_autogen/mocs_compilation.cpp
                              TARGET_DIRECTORY ${T_NAME} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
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
    # The printing tests run one after another; started first, their chain
    # runs beside the others instead of after them. (ctest orders by COST
    # until it has timings of its own.)
    set_tests_properties(${T_NAME} PROPERTIES FIXTURES_REQUIRED Cups RESOURCE_LOCK cups COST 1000)
  endif()
endfunction()
