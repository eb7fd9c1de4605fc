# The menu entry of programs installed in a bin folder. Every session's PATH holds /usr/bin and
# /usr/local/bin, so there the entry names Plovik alone; anywhere else (make install
# PREFIX=/opt/plovik) a desktop would hide the entry or fail to start it, so its Exec and TryExec
# give the program's full path, written as the Desktop Entry Specification asks: % doubled in
# Exec, whose argument is quoted where it holds more than letters, digits and -/._+,:@=, with
# \ " ` $ escaped; then the backslashes of either key doubled as in any string value.
#
# Also a script: cmake -DSOURCE=... -DDESTINATION=... -DBIN_FOLDER=... -P DesktopEntry.cmake
function(plovik_desktop_entry source destination bin_folder)
  file(READ ${source} entry)
  if(NOT bin_folder MATCHES "^/usr(/local)?/bin/*$")
    if(bin_folder MATCHES "[\n\r\t]" OR NOT bin_folder MATCHES "^/")
      message(FATAL_ERROR "no menu entry can name a program in \"${bin_folder}\"")
    endif()
    string(REGEX REPLACE "/+$" "" folder "${bin_folder}")
    set(program "${folder}/Plovik")
    string(REPLACE "%" "%%" exec "${program}")
    if(NOT program MATCHES "^[-A-Za-z0-9/._+,:@=]+$")
      string(REGEX REPLACE "([\\\\\"`$])" "\\\\\\1" quoted "${exec}")
      string(REPLACE "\\" "\\\\" exec "\"${quoted}\"")
    endif()
    string(REPLACE "\\" "\\\\" try_exec "${program}")
    string(REPLACE "\nTryExec=Plovik\n" "\nTryExec=${try_exec}\n" entry "${entry}")
    string(REPLACE "\nExec=Plovik\n" "\nExec=${exec}\n" entry "${entry}")
  endif()
  file(CONFIGURE OUTPUT ${destination} CONTENT "${entry}" @ONLY)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  plovik_desktop_entry("${SOURCE}" "${DESTINATION}" "${BIN_FOLDER}")
endif()
