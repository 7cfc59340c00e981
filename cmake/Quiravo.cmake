# Build helpers shared by every folder: warnings, plug-in libraries, tests, benchmarks.

function(qv_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
endfunction()

# A plug-in: a module named exactly <name>.so in bin/, exporting only its C entries
# (mark them with QV_EXPORT, see filters/framework/qv_export.h).
function(qv_add_plugin name)
  add_library(${name} MODULE ${ARGN})
  set_target_properties(${name} PROPERTIES
    PREFIX "" SUFFIX ".so"
    C_VISIBILITY_PRESET hidden CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON
    LIBRARY_OUTPUT_DIRECTORY ${QV_BIN_DIR})
  target_link_options(${name} PRIVATE -Wl,--no-undefined)
  qv_warnings(${name})
endfunction()

# A GoogleTest executable registered with CTest test by test. Tests run with the build's
# bin/ directory in QV_BIN_DIR so they can load the real plug-ins.
function(qv_add_test name)
  # SERIAL: the test's cases drive modal file dialogs and must not run beside each other.
  cmake_parse_arguments(T "SERIAL" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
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
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QV_BIN_DIR=${QV_BIN_DIR}" RUN_SERIAL ${serial})
endfunction()

# A Google Benchmark executable in build/bench/ (run by hand or by bench/run_all.sh).
function(qv_add_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  target_compile_definitions(${name} PRIVATE QV_BIN_DIR="${QV_BIN_DIR}" QV_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endfunction()
