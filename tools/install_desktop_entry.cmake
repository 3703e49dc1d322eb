# Installs the menu entry with the command's absolute path in Exec (a freshly installed
# ~/.local/bin is not on PATH until the next login), then refreshes the desktop and icon caches
# when their tools exist, so that the program is in the menu and in "Open with" at once.
#   cmake -DENTRY=<source .desktop> -DPREFIX=<install prefix> -DDESTDIR=<staging or empty>
#         -P install_desktop_entry.cmake
if(NOT ENTRY OR NOT PREFIX)
  message(FATAL_ERROR "install_desktop_entry.cmake needs -DENTRY=... and -DPREFIX=...")
endif()
set(command "${PREFIX}/bin/tagwrighter")
# The desktop entry's quoting rules: an argument with a reserved character goes in double
# quotes, inside which " ` $ and \ are escaped with a backslash (and every backslash is doubled
# once more as the value is a string).
if(command MATCHES "[ \t\n\"'\\\\><~|&;$*?#()`]")
  string(REPLACE "\\" "\\\\\\\\" quoted "${command}")
  string(REPLACE "\"" "\\\\\"" quoted "${quoted}")
  string(REPLACE "`" "\\\\`" quoted "${quoted}")
  string(REPLACE "$" "\\\\$" quoted "${quoted}")
  set(command "\"${quoted}\"")
endif()
file(READ "${ENTRY}" text)
string(REGEX REPLACE "\nExec=tagwrighter " "\nExec=${command} " text "${text}")
set(apps "${DESTDIR}${PREFIX}/share/applications")
file(MAKE_DIRECTORY "${apps}")
file(WRITE "${apps}/tagwrighter.desktop" "${text}")
message(STATUS "Installing: ${apps}/tagwrighter.desktop")

# A staged install (DESTDIR) leaves the caches to the package's own scripts.
if(NOT DESTDIR)
  find_program(UPDATE_DESKTOP_DATABASE update-desktop-database)
  if(UPDATE_DESKTOP_DATABASE)
    execute_process(COMMAND "${UPDATE_DESKTOP_DATABASE}" -q "${apps}")
  endif()
  find_program(GTK_UPDATE_ICON_CACHE gtk-update-icon-cache)
  if(GTK_UPDATE_ICON_CACHE AND EXISTS "${PREFIX}/share/icons/hicolor")
    execute_process(COMMAND "${GTK_UPDATE_ICON_CACHE}" -q -f -t "${PREFIX}/share/icons/hicolor")
  endif()
endif()
