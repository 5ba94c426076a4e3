# The windows that run one operation: progress and choice, single-file dialogs, clipboard
# prompt and viewer, conversion, file-state check.
set(_opwin ${CMAKE_CURRENT_LIST_DIR})
add_library(quarda_app_operations STATIC
  ${_opwin}/op.h ${_opwin}/op.cpp
  ${_opwin}/ProgressAnimation.h ${_opwin}/ProgressAnimation.cpp
  ${_opwin}/ambigresolve.h ${_opwin}/ambigresolve.cpp
  ${_opwin}/DialogParts.h ${_opwin}/DialogParts.cpp
  ${_opwin}/PasswordText.h ${_opwin}/PasswordText.cpp
  ${_opwin}/EncryptionChoice.h ${_opwin}/EncryptionChoice.cpp
  ${_opwin}/encryptexpress.h ${_opwin}/encryptexpress.cpp
  ${_opwin}/decryptexpress.h ${_opwin}/decryptexpress.cpp
  ${_opwin}/getPassword.h ${_opwin}/getPassword.cpp
  ${_opwin}/secureMSG.h ${_opwin}/secureMSG.cpp
  ${_opwin}/ClipboardCommands.h ${_opwin}/ClipboardCommands.cpp
  ${_opwin}/exportfile.h ${_opwin}/exportfile.cpp
  ${_opwin}/FileStateCommand.h ${_opwin}/FileStateCommand.cpp
  ${_opwin}/FileOpenDialog.h ${_opwin}/FileOpenDialog.cpp
)
target_link_libraries(quarda_app_operations PUBLIC
  quarda_core quarda_clipboard quarda_clipboard_operations quarda_memorylist
  quarda_platform_gui Qt6::Widgets)
# The file operations arrive in their own target.
if(TARGET quarda_operations)
  target_link_libraries(quarda_app_operations PUBLIC quarda_operations)
endif()
unset(_opwin)
