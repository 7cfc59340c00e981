# Build helpers shared by every folder: warnings, plug-in libraries, tests, benchmarks.

function(qv_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
endfunction()

# A plug-in: a module named exactly <name>.so in bin/, exporting only its C entries
# (mark them with QV_EXPORT, see plugin_api/qv_export.h). Every plug-in defined outside
# tests/ is installed into the library folder; the test modules stay in the build tree.
function(qv_add_plugin name)
  add_library(${name} MODULE ${ARGN})
  set_target_properties(${name} PROPERTIES
    PREFIX "" SUFFIX ".so"
    C_VISIBILITY_PRESET hidden CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON
    LIBRARY_OUTPUT_DIRECTORY ${QV_BIN_DIR})
  target_link_options(${name} PRIVATE -Wl,--no-undefined)
  target_link_libraries(${name} PRIVATE qv_plugin_api)
  qv_warnings(${name})
  cmake_path(IS_PREFIX QV_TESTS_SOURCE_DIR ${CMAKE_CURRENT_SOURCE_DIR} in_tests)
  if(NOT in_tests)
    # Loaded, never linked against: no execute bit, as for any private module.
    install(TARGETS ${name} LIBRARY DESTINATION ${QV_INSTALL_LIBDIR}
            PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  endif()
endfunction()

# Records a plug-in of the program (test modules under tests/ are left out) as one of a kind,
# READERS or WRITERS; tests/common/built_plugins.cmake turns the records into the header the
# per-plug-in test suites run over.
function(qv_record_plugin kind name)
  cmake_path(IS_PREFIX QV_TESTS_SOURCE_DIR ${CMAKE_CURRENT_SOURCE_DIR} in_tests)
  if(NOT in_tests)
    set_property(GLOBAL APPEND PROPERTY QV_BUILT_${kind} ${name})
  endif()
endfunction()

# Every test requires this fixture: a first test records the user's settings and a last one
# checks that the suite left them as they were (tests/CMakeLists.txt).
set(QV_USER_SETTINGS_FIXTURE qv_user_settings)

# A GoogleTest executable (its own main, or GoogleTest's) registered with CTest test by test.
# Tests run with the build's bin/ directory in QV_BIN_DIR so they can load the real plug-ins,
# and each process with configuration and runtime directories of its own.
# SERIAL: the test's cases drive modal file dialogs and must not run beside each other.
function(qv_discover_tests name)
  cmake_parse_arguments(T "SERIAL" "" "" ${ARGN})
  target_link_libraries(${name} PRIVATE qv_private_user_dirs qv_plugin_api)
  target_include_directories(${name} PRIVATE ${QV_GENERATED_DIR} ${QV_TESTS_SOURCE_DIR}/common)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    QV_BIN_DIR="${QV_BIN_DIR}" QV_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    QV_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data")
  qv_warnings(${name})
  set(serial FALSE)
  if(T_SERIAL)
    set(serial TRUE)
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QV_BIN_DIR=${QV_BIN_DIR}" RUN_SERIAL ${serial}
               FIXTURES_REQUIRED ${QV_USER_SETTINGS_FIXTURE})
endfunction()

# Registers the cases of a test executable once more for each device pixel ratio given, run
# with QT_SCALE_FACTOR set to it (the name of each case ends in "@<factor>").
function(qv_discover_tests_at_scales name)
  foreach(factor IN LISTS ARGN)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST TEST_SUFFIX "@${factor}"
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QV_BIN_DIR=${QV_BIN_DIR};QT_SCALE_FACTOR=${factor}"
                 FIXTURES_REQUIRED ${QV_USER_SETTINGS_FIXTURE})
  endforeach()
endfunction()

# A GoogleTest executable with GoogleTest's main.
function(qv_add_test name)
  cmake_parse_arguments(T "SERIAL" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  if(T_SERIAL)
    qv_discover_tests(${name} SERIAL)
  else()
    qv_discover_tests(${name})
  endif()
endfunction()

# A Google Benchmark executable in build/bench/ (run by hand; docs/benchmarks.md).
function(qv_add_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} qv_plugin_api benchmark::benchmark
                        benchmark::benchmark_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  target_compile_definitions(${name} PRIVATE QV_BIN_DIR="${QV_BIN_DIR}" QV_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endfunction()
