# The main window and the windows around it, and the program itself.
set(_mainwin ${CMAKE_CURRENT_LIST_DIR})
add_library(quarda_app_main STATIC
  ${_mainwin}/Contact.h
  ${_mainwin}/ProgramBody.h ${_mainwin}/ProgramBody.cpp
  ${_mainwin}/QuardaMain.h ${_mainwin}/QuardaMain.cpp
  ${_mainwin}/MainLayout.cpp ${_mainwin}/HiddenMode.cpp
  ${_mainwin}/options.h ${_mainwin}/options.cpp
  ${_mainwin}/warning.h ${_mainwin}/warning.cpp
  ${_mainwin}/About.h ${_mainwin}/About.cpp
  ${_mainwin}/hidebastio.h ${_mainwin}/hidebastio.cpp
  ${_mainwin}/BrowserPlaceholder.h ${_mainwin}/BrowserPlaceholder.cpp
  ${_mainwin}/EncryptView.h ${_mainwin}/DecryptView.h
)
target_link_libraries(quarda_app_main PUBLIC
  quarda_app_operations quarda_controls quarda_core quarda_platform_gui Qt6::Widgets)
target_compile_definitions(quarda_app_main PRIVATE QUARDA_VERSION="${PROJECT_VERSION}")
# The desktop services and the integration steps, where they are built.
if(TARGET quarda_integration)
  target_link_libraries(quarda_app_main PUBLIC quarda_integration)
  target_compile_definitions(quarda_app_main PRIVATE QUARDA_HAVE_INTEGRATION=1)
endif()
if(TARGET quarda_desktop)
  target_link_libraries(quarda_app_main PUBLIC quarda_desktop)
  target_compile_definitions(quarda_app_main PRIVATE QUARDA_HAVE_DESKTOP=1)
endif()
if(TARGET quarda_resources)
  target_link_libraries(quarda_app_main PUBLIC quarda_resources)
endif()

add_executable(pelora-quarda ${_mainwin}/main.cpp)
target_link_libraries(pelora-quarda PRIVATE quarda_app_main)
install(TARGETS pelora-quarda RUNTIME DESTINATION bin)
unset(_mainwin)
