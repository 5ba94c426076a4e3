# Run at install time: writes the desktop entry for the program under the install prefix.
# Expects QUARDA_DESKTOP_TEMPLATE, QUARDA_DESKTOP_STAGED and QUARDA_INSTALL_BINDIR.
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
configure_file("${QUARDA_DESKTOP_TEMPLATE}" "${QUARDA_DESKTOP_STAGED}" @ONLY)
