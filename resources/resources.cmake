# The program's pictures, compiled in; and the help and icons, installed under share/.
# Included from src/platform/desktop, whose libraries use them.
set(QUARDA_RESOURCE_DIR ${PROJECT_SOURCE_DIR}/resources)
set(QUARDA_ICON_NAMES
  app encrypt decrypt clip-encrypt clip-decrypt check convert exit hide
  application-x-quarda-encrypted)
set(QUARDA_ICON_FILES "")
foreach(icon IN LISTS QUARDA_ICON_NAMES)
  list(APPEND QUARDA_ICON_FILES ${QUARDA_RESOURCE_DIR}/icons/${icon}.svg)
endforeach()

add_library(quarda_resources STATIC
  ${QUARDA_RESOURCE_DIR}/Icons.h ${QUARDA_RESOURCE_DIR}/Icons.cpp)
target_include_directories(quarda_resources PUBLIC ${PROJECT_SOURCE_DIR})
# ":/icons/app.svg" and so on.
qt_add_resources(quarda_resources quarda_icons
  PREFIX /icons
  BASE ${QUARDA_RESOURCE_DIR}/icons
  FILES ${QUARDA_ICON_FILES})
target_link_libraries(quarda_resources PUBLIC Qt6::Gui)

# The help document beside the engines' folder layout of the build tree, so a program in bin/
# finds it as an installed one would.
set(QUARDA_HELP_SOURCE ${QUARDA_RESOURCE_DIR}/help/quarda.hlp)
set(QUARDA_HELP_BUILD ${PROJECT_BINARY_DIR}/${QUARDA_SHARE_SUBDIR}/quarda.hlp)
add_custom_command(OUTPUT ${QUARDA_HELP_BUILD}
  COMMAND ${CMAKE_COMMAND} -E copy ${QUARDA_HELP_SOURCE} ${QUARDA_HELP_BUILD}
  DEPENDS ${QUARDA_HELP_SOURCE}
  COMMENT "Copying the help document")
add_custom_target(quarda_help_document ALL DEPENDS ${QUARDA_HELP_BUILD})

install(FILES ${QUARDA_HELP_SOURCE} DESTINATION ${QUARDA_SHARE_SUBDIR} COMPONENT data)
install(FILES ${QUARDA_RESOURCE_DIR}/icons/app.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME pelora-quarda.svg
  COMPONENT data)
install(FILES ${QUARDA_RESOURCE_DIR}/icons/application-x-quarda-encrypted.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/mimetypes COMPONENT data)
# The desktop entry and the MIME package are written by the code that writes them at run time
# (src/platform/desktop/CMakeLists.txt), so their texts are in one place.
