# The drop target and drop source of the shell controls, over the helpers above.
target_sources(quarda_shell_globals PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DropTarget.h ${CMAKE_CURRENT_LIST_DIR}/DropTarget.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DropSource.h ${CMAKE_CURRENT_LIST_DIR}/DropSource.cpp
)
