# Copies help pages and samples to the program directory, and the default settings file only
# when none is there yet, so a user's settings survive a rebuild.
foreach(dir help samples)
  if(EXISTS ${SRC}/${dir})
    file(COPY ${SRC}/${dir} DESTINATION ${DST})
  endif()
endforeach()
if(EXISTS ${SRC}/quiravo.ini AND NOT EXISTS ${DST}/quiravo.ini)
  file(COPY ${SRC}/quiravo.ini DESTINATION ${DST})
endif()
