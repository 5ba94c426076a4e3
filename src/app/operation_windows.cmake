# The windows that run one operation: progress, single-file dialogs, conversion, clipboard.
add_library(quarda_app_operations STATIC
  ${CMAKE_CURRENT_LIST_DIR}/op.h ${CMAKE_CURRENT_LIST_DIR}/op.cpp
  ${CMAKE_CURRENT_LIST_DIR}/encryptexpress.h ${CMAKE_CURRENT_LIST_DIR}/encryptexpress.cpp
  ${CMAKE_CURRENT_LIST_DIR}/decryptexpress.h ${CMAKE_CURRENT_LIST_DIR}/decryptexpress.cpp
  ${CMAKE_CURRENT_LIST_DIR}/exportfile.h ${CMAKE_CURRENT_LIST_DIR}/exportfile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ClipboardCommands.h ${CMAKE_CURRENT_LIST_DIR}/ClipboardCommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FileStateCommand.h ${CMAKE_CURRENT_LIST_DIR}/FileStateCommand.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FileOpenDialog.h ${CMAKE_CURRENT_LIST_DIR}/FileOpenDialog.cpp
)
set_target_properties(quarda_app_operations PROPERTIES AUTOMOC ON)
target_link_libraries(quarda_app_operations PUBLIC quarda_core quarda_platform_gui Qt6::Widgets)
