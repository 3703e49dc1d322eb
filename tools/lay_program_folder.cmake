# Lays the program's own files into a program folder without touching what is already there:
# the folder is the user's (settings, scripts, keyword lists, notebook), so a rebuild or a new
# install adds only what is missing. Setting.ini starts as a copy of Setting.default.ini.
#   cmake -DDATA=<source data folder> -DDEST=<program folder> -P lay_program_folder.cmake
if(NOT DATA OR NOT DEST)
  message(FATAL_ERROR "lay_program_folder.cmake needs -DDATA=... and -DDEST=...")
endif()
file(GLOB_RECURSE entries RELATIVE "${DATA}" LIST_DIRECTORIES true "${DATA}/*")
file(MAKE_DIRECTORY "${DEST}")
foreach(entry ${entries})
  if(IS_DIRECTORY "${DATA}/${entry}")
    file(MAKE_DIRECTORY "${DEST}/${entry}")
  elseif(NOT EXISTS "${DEST}/${entry}" AND NOT entry MATCHES "(^|/)\\.keep$")
    get_filename_component(folder "${DEST}/${entry}" DIRECTORY)
    file(COPY "${DATA}/${entry}" DESTINATION "${folder}")
  endif()
endforeach()
if(NOT EXISTS "${DEST}/Setting.ini" AND EXISTS "${DATA}/Setting.default.ini")
  file(COPY_FILE "${DATA}/Setting.default.ini" "${DEST}/Setting.ini")
endif()
