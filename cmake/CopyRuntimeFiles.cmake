# Copies the run-time files beside the program (cmake -DSOURCE=<checkout> -DDEST=<build folder> -P).
# The program saves its settings into the two preference files beside it, so a saved one is kept
# through the copy unless the shipped file changed since it was last copied: a rebuild keeps what the
# user chose, and a changed shipped file still reaches the build.
cmake_minimum_required(VERSION 3.21)
set(saved OrvellePreferences.iqu OrvelleUserPreferences.iqu)
set(kept)
foreach(name IN LISTS saved)
  set(target ${DEST}/Orvelle/${name})
  # The shipped file as it was last copied; the program also starts on it when the user's is damaged.
  set(last ${DEST}/shipped-preferences/${name})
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
# The interface's faces, from Debian's fonts-dejavu-core and fonts-dejavu-extra (the italics; scripts/setup.sh
# installs both), with their licence: the program draws in these alone, whatever fonts the machine has.
set(dejavu /usr/share/fonts/truetype/dejavu)
set(faces DejaVuSans DejaVuSans-Bold DejaVuSans-Oblique DejaVuSans-BoldOblique DejaVuSansMono
    DejaVuSansMono-Bold DejaVuSansMono-Oblique DejaVuSansMono-BoldOblique DejaVuSerif DejaVuSerif-Bold
    DejaVuSerif-Italic DejaVuSerif-BoldItalic)
file(MAKE_DIRECTORY ${DEST}/fonts)
foreach(face IN LISTS faces)
  if(NOT EXISTS ${dejavu}/${face}.ttf)
    message(FATAL_ERROR "${dejavu}/${face}.ttf is missing: run scripts/setup.sh (fonts-dejavu-core, -extra)")
  endif()
  file(COPY_FILE ${dejavu}/${face}.ttf ${DEST}/fonts/${face}.ttf ONLY_IF_DIFFERENT)
endforeach()
file(COPY_FILE /usr/share/doc/fonts-dejavu-core/copyright ${DEST}/fonts/DejaVu-LICENSE.txt ONLY_IF_DIFFERENT)
foreach(name IN LISTS saved)
  if(name IN_LIST kept)
    file(RENAME ${DEST}/Orvelle/${name}.kept ${DEST}/Orvelle/${name})
  elseif(EXISTS ${SOURCE}/resources/Orvelle/${name})
    file(MAKE_DIRECTORY ${DEST}/shipped-preferences)
    file(COPY_FILE ${SOURCE}/resources/Orvelle/${name} ${DEST}/shipped-preferences/${name})
  endif()
endforeach()
