# The shell's file commands (move, copy, delete, shortcuts) and the change-notification thread.
find_package(Threads REQUIRED)
add_library(quarda_shell_commands STATIC
  ${CMAKE_CURRENT_LIST_DIR}/FileCommands.h ${CMAKE_CURRENT_LIST_DIR}/FileCommands.cpp
)
target_include_directories(quarda_shell_commands PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(quarda_shell_commands PUBLIC quarda_shellops quarda_platform)

add_library(quarda_shell_notify STATIC
  ${CMAKE_CURRENT_LIST_DIR}/InotifyTree.h ${CMAKE_CURRENT_LIST_DIR}/InotifyTree.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ChangeNotifyThread.h ${CMAKE_CURRENT_LIST_DIR}/ChangeNotifyThread.cpp
)
target_include_directories(quarda_shell_notify PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(quarda_shell_notify PUBLIC Qt6::Core Threads::Threads)
