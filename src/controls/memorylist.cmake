# The remembered-entries list.
add_library(quarda_memorylist STATIC
  ${CMAKE_CURRENT_LIST_DIR}/MemoryListBox.h ${CMAKE_CURRENT_LIST_DIR}/MemoryListBox.cpp
)
target_link_libraries(quarda_memorylist PUBLIC quarda_platform Qt6::Widgets)
