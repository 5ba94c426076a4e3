# Run at install time: writes the desktop entry and the file-manager menus for the program under
# the install prefix, each with the program's path quoted as its format wants it.
# Expects QUARDA_INSTALL_BINDIR, QUARDA_EXEC_ARGUMENT_TOOL and QUARDA_STAGE_FILES, a list of
# "template|staged|switch".
set(quarda_program "${CMAKE_INSTALL_PREFIX}/${QUARDA_INSTALL_BINDIR}/pelora-quarda")
# An Exec argument by the one rule of the program's own entry (quoting, string-value and
# field-code escapes), from the tool the build made.
execute_process(COMMAND "${QUARDA_EXEC_ARGUMENT_TOOL}" "${quarda_program}"
  OUTPUT_VARIABLE QUARDA_DESKTOP_EXEC ERROR_VARIABLE why RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "The desktop entry cannot name the program: ${why}")
endif()

# A shell word (Thunar, Nemo and the Nautilus scripts parse their commands as a shell does): in
# single quotes, a quote inside as '\''.
string(REPLACE "'" "'\\''" quoted "${quarda_program}")
set(QUARDA_SHELL_PROGRAM "'${quoted}'")
# In a key file value a backslash is written twice; in XML text & and < are entities.
string(REPLACE "\\" "\\\\" QUARDA_KEYFILE_SHELL_PROGRAM "${QUARDA_SHELL_PROGRAM}")
string(REPLACE "&" "&amp;" QUARDA_XML_SHELL_PROGRAM "${QUARDA_SHELL_PROGRAM}")
string(REPLACE "<" "&lt;" QUARDA_XML_SHELL_PROGRAM "${QUARDA_XML_SHELL_PROGRAM}")
string(REPLACE ">" "&gt;" QUARDA_XML_SHELL_PROGRAM "${QUARDA_XML_SHELL_PROGRAM}")

# A Python string literal: in single quotes, a backslash and a quote escaped.
string(REPLACE "\\" "\\\\" python "${quarda_program}")
string(REPLACE "'" "\\'" python "${python}")
set(QUARDA_PYTHON_PROGRAM "'${python}'")

foreach(entry IN LISTS QUARDA_STAGE_FILES)
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 template)
  list(GET parts 1 staged)
  list(GET parts 2 QUARDA_SWITCH)
  configure_file("${template}" "${staged}" @ONLY)
endforeach()
