# The helpers the shell controls share: item list arithmetic, folder access, icons, commands,
# text helpers, the module's start-up, and the file-drop readers.
add_library(quarda_shell_globals STATIC
  ${CMAKE_CURRENT_LIST_DIR}/EnumGlobals.h ${CMAKE_CURRENT_LIST_DIR}/EnumGlobals.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OleGlobals.h ${CMAKE_CURRENT_LIST_DIR}/OleGlobals.cpp
)
target_link_libraries(quarda_shell_globals PUBLIC quarda_shell_namespace)
