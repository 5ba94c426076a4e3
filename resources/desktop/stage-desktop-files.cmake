# Run at install time: writes the desktop entry and the file-manager menus for the program under
# the install prefix, each with the program's path quoted as its format wants it.
# Expects QUARDA_INSTALL_BINDIR and QUARDA_STAGE_FILES, a list of "template|staged|switch".
set(quarda_program "${CMAKE_INSTALL_PREFIX}/${QUARDA_INSTALL_BINDIR}/pelora-quarda")
set(QUARDA_DESKTOP_EXEC "${quarda_program}")
# Reserved characters of an Exec argument make it quoted; inside the quotes a backslash, double
# quote, dollar and backtick get a backslash, and backslashes are doubled once more for the
# string-value rule. A percent sign is doubled for the field-code rule.
string(REGEX MATCH "[] \t\"'\\\\><~|&;$*?#()`[]" reserved "${quarda_program}")
if(reserved)
  set(escaped "")
  string(LENGTH "${quarda_program}" length)
  math(EXPR last "${length} - 1")
  foreach(i RANGE ${last})
    string(SUBSTRING "${quarda_program}" ${i} 1 c)
    if(c STREQUAL "\\")
      string(APPEND escaped "\\\\\\\\")
    elseif(c STREQUAL "\"" OR c STREQUAL "$" OR c STREQUAL "`")
      string(APPEND escaped "\\\\${c}")
    else()
      string(APPEND escaped "${c}")
    endif()
  endforeach()
  set(QUARDA_DESKTOP_EXEC "\"${escaped}\"")
endif()
string(REPLACE "%" "%%" QUARDA_DESKTOP_EXEC "${QUARDA_DESKTOP_EXEC}")

# A shell word (Thunar, Nemo and the Nautilus scripts parse their commands as a shell does): in
# single quotes, a quote inside as '\''.
string(REPLACE "'" "'\\''" quoted "${quarda_program}")
set(QUARDA_SHELL_PROGRAM "'${quoted}'")
# In a key file value a backslash is written twice; in XML text & and < are entities.
string(REPLACE "\\" "\\\\" QUARDA_KEYFILE_SHELL_PROGRAM "${QUARDA_SHELL_PROGRAM}")
string(REPLACE "&" "&amp;" QUARDA_XML_SHELL_PROGRAM "${QUARDA_SHELL_PROGRAM}")
string(REPLACE "<" "&lt;" QUARDA_XML_SHELL_PROGRAM "${QUARDA_XML_SHELL_PROGRAM}")
string(REPLACE ">" "&gt;" QUARDA_XML_SHELL_PROGRAM "${QUARDA_XML_SHELL_PROGRAM}")

foreach(entry IN LISTS QUARDA_STAGE_FILES)
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 template)
  list(GET parts 1 staged)
  list(GET parts 2 QUARDA_SWITCH)
  configure_file("${template}" "${staged}" @ONLY)
endforeach()
