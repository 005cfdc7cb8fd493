# Copies the run-time files beside the program (cmake -DSOURCE=<checkout> -DDEST=<build folder> -P).
# The program saves its settings into the two preference files beside it, so a saved one is kept
# through the copy unless the shipped file changed since it was last copied: a rebuild keeps what the
# user chose, and a changed shipped file still reaches the build.
cmake_minimum_required(VERSION 3.21)
set(saved OrvellePreferences.iqu OrvelleUserPreferences.iqu)
set(kept)
foreach(name IN LISTS saved)
  set(target ${DEST}/Orvelle/${name})
  set(last ${DEST}/shipped-preferences/${name})  # the shipped file as it was last copied
  if(EXISTS ${target} AND EXISTS ${last} AND EXISTS ${SOURCE}/resources/Orvelle/${name})
    file(SHA256 ${SOURCE}/resources/Orvelle/${name} now)
    file(SHA256 ${last} before)
    if(now STREQUAL before)
      file(RENAME ${target} ${target}.kept)
      list(APPEND kept ${name})
    endif()
  endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_directory ${SOURCE}/resources ${DEST} COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_directory ${SOURCE}/styles ${DEST}/styles COMMAND_ERROR_IS_FATAL ANY)
foreach(name IN LISTS saved)
  if(name IN_LIST kept)
    file(RENAME ${DEST}/Orvelle/${name}.kept ${DEST}/Orvelle/${name})
  elseif(EXISTS ${SOURCE}/resources/Orvelle/${name})
    file(MAKE_DIRECTORY ${DEST}/shipped-preferences)
    file(COPY_FILE ${SOURCE}/resources/Orvelle/${name} ${DEST}/shipped-preferences/${name})
  endif()
endforeach()
