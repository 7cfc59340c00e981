# The export frame shared by the writer libraries (wrmsf, wraln, wrssq).
add_library(qv_export_frame STATIC ${CMAKE_CURRENT_LIST_DIR}/export_frame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/export_names.cpp
  ${CMAKE_CURRENT_LIST_DIR}/safe_replace.cpp
  ${CMAKE_CURRENT_LIST_DIR}/export_report.cpp
  ${CMAKE_CURRENT_LIST_DIR}/writable_letters.cpp
  ${CMAKE_CURRENT_LIST_DIR}/padded_rows.cpp)
target_include_directories(qv_export_frame PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(qv_export_frame PUBLIC qv_filter_message)
set_target_properties(qv_export_frame PROPERTIES AUTOMOC OFF
  CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
qv_warnings(qv_export_frame)

# An export filter plug-in on the frame: exports only its own C entries. It links no Qt; its
# messages come from filterui.so, built with it.
function(qv_add_export_filter name)
  qv_add_plugin(${name} ${ARGN})
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  add_dependencies(${name} filterui)
  target_compile_definitions(${name} PRIVATE QV_EXPORT_FILTER_LIBRARY)
  # The letter loops of the writers are worth vectorising.
  target_compile_options(${name} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-O3>)
  target_link_libraries(${name} PRIVATE qv_export_frame)
  # Symbols of the static helpers (message boxes, frame) stay inside the library.
  target_link_options(${name} PRIVATE -Wl,--exclude-libs,ALL)
  qv_record_plugin(WRITERS ${name})
endfunction()
