# The reader framework shared by the six import filters, and the helper that builds one.
add_library(qv_reader_framework STATIC
  ${CMAKE_CURRENT_LIST_DIR}/line_reader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_tools.cpp
  ${CMAKE_CURRENT_LIST_DIR}/import_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/block_format.cpp
  ${CMAKE_CURRENT_LIST_DIR}/header_format.cpp
  ${CMAKE_CURRENT_LIST_DIR}/parsed_format.cpp)
target_include_directories(qv_reader_framework PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(qv_reader_framework PUBLIC qv_filter_message PRIVATE qv_large_block)
set_target_properties(qv_reader_framework PROPERTIES AUTOMOC OFF
  CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
qv_warnings(qv_reader_framework)
# The letter loops (gathering, counting, gap rewriting) are written to be vectorised.
target_compile_options(qv_reader_framework PRIVATE -O3)

set(QV_READER_ENTRIES ${CMAKE_CURRENT_LIST_DIR}/import_entries.cpp CACHE INTERNAL "")

# An import filter library <name>.so from its format hooks and the shared entries. It links
# no Qt; its list dialog and messages come from filterui.so, built with it.
function(qv_add_reader name)
  qv_add_plugin(${name} ${ARGN} ${QV_READER_ENTRIES})
  target_link_libraries(${name} PRIVATE qv_reader_framework)
  target_compile_options(${name} PRIVATE -O3)
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  add_dependencies(${name} filterui)
  qv_record_plugin(READERS ${name})
endfunction()
