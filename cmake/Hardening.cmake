# The hardening flags Debian builds its packages with, from dpkg-buildflags (every feature:
# stack protector, fortified functions, format checks, read-only relocations, immediate
# binding). Only the hardening flags are taken: optimisation and debugging stay with the build
# type. Not in sanitizer or fuzzing builds, whose instrumentation they would disturb.
option(QV_HARDENING "Build with the hardening flags of dpkg-buildflags" ON)
if(NOT QV_HARDENING OR QV_SANITIZE OR QV_FUZZ)
  return()
endif()
find_program(QV_DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT QV_DPKG_BUILDFLAGS)
  message(STATUS "dpkg-buildflags not found: built without Debian's hardening flags")
  return()
endif()
set(QV_HARDENING_FLAGS)
foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
            ${QV_DPKG_BUILDFLAGS} --get ${kind}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
  if(failed)
    continue()
  endif()
  separate_arguments(flags UNIX_COMMAND "${flags}")
  foreach(flag IN LISTS flags)
    if(flag MATCHES "^-D_FORTIFY_SOURCE")
      # Fortified functions need optimisation; a Debug build would only warn.
      add_compile_options($<$<NOT:$<CONFIG:Debug>>:${flag}>)
    elseif(flag MATCHES "^-(fstack-protector|fstack-clash-protection|fcf-protection|Wformat|Werror=format)")
      add_compile_options(${flag})
    elseif(flag MATCHES "^-Wl,-z,")
      add_link_options(${flag})
    else()
      continue()
    endif()
    list(APPEND QV_HARDENING_FLAGS ${flag})
  endforeach()
endforeach()
message(STATUS "Hardening flags from dpkg-buildflags: ${QV_HARDENING_FLAGS}")
