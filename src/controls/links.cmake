# The banner and the two clickable labels of the windows.
set(_links ${CMAKE_CURRENT_LIST_DIR})
add_library(quarda_controls STATIC
  ${_links}/MulDiv.h
  ${_links}/NetGradient.h ${_links}/NetGradient.cpp
  ${_links}/HyperLabel.h ${_links}/HyperLabel.cpp
  ${_links}/UrlLabel.h ${_links}/UrlLabel.cpp
)
target_include_directories(quarda_controls PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(quarda_controls PUBLIC quarda_platform Qt6::Widgets)
unset(_links)
