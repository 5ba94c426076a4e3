# The program's pictures, compiled in; and the files the desktop reads, installed under share/
# (install component data).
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

# The manual pages of the program and its clipboard keeper, compressed as Debian wants them (no
# name or time in the header).
set(QUARDA_MANUALS)
foreach(page pelora-quarda quarda-clipboard-keeper)
  set(compressed ${CMAKE_CURRENT_BINARY_DIR}/man/${page}.1.gz)
  add_custom_command(OUTPUT ${compressed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/man
    COMMAND gzip -9n -c ${QUARDA_RESOURCE_DIR}/man/${page}.1 > ${compressed}
    DEPENDS ${QUARDA_RESOURCE_DIR}/man/${page}.1
    COMMENT "Compressing the manual page of ${page}")
  list(APPEND QUARDA_MANUALS ${compressed})
endforeach()
add_custom_target(quarda_program_manual ALL DEPENDS ${QUARDA_MANUALS})
install(FILES ${QUARDA_MANUALS} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT data)
install(FILES ${QUARDA_RESOURCE_DIR}/icons/app.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME pelora-quarda.svg COMPONENT data)
install(FILES ${QUARDA_RESOURCE_DIR}/icons/application-x-quarda-encrypted.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/mimetypes COMPONENT data)
install(FILES ${QUARDA_RESOURCE_DIR}/mime/pelora-quarda.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages COMPONENT data)
# What software centres show of the program.
install(FILES ${QUARDA_RESOURCE_DIR}/metainfo/example.lumenforge.PeloraQuarda.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT data)

# The desktop entry and the file-manager menus name the program where it is installed, which is
# known only at install time (cmake --install --prefix): they are written then, from templates.
# Each menu starts the program as the file association does: "/ENCRYPT" or "/DECRYPT" and the
# file's path as one argument, however odd its characters.
set(QUARDA_STAGE_DIR ${CMAKE_CURRENT_BINARY_DIR}/install)
set(QUARDA_MENU_DIR ${QUARDA_RESOURCE_DIR}/menus)
set(QUARDA_NAUTILUS_ENCRYPT "Encrypt with Pelora.Quarda")
set(QUARDA_NAUTILUS_DECRYPT "Decrypt with Pelora.Quarda")
set(QUARDA_STAGE_FILES
  "${QUARDA_RESOURCE_DIR}/desktop/pelora-quarda.desktop.in|${QUARDA_STAGE_DIR}/applications/pelora-quarda.desktop|-"
  "${QUARDA_MENU_DIR}/file-manager-encrypt.desktop.in|${QUARDA_STAGE_DIR}/file-manager/pelora-quarda-encrypt.desktop|-"
  "${QUARDA_MENU_DIR}/file-manager-decrypt.desktop.in|${QUARDA_STAGE_DIR}/file-manager/pelora-quarda-decrypt.desktop|-"
  "${QUARDA_MENU_DIR}/nautilus-extension.py.in|${QUARDA_STAGE_DIR}/nautilus/pelora-quarda.py|-"
  "${QUARDA_MENU_DIR}/dolphin-encrypt.desktop.in|${QUARDA_STAGE_DIR}/servicemenus/pelora-quarda-encrypt.desktop|-"
  "${QUARDA_MENU_DIR}/dolphin-decrypt.desktop.in|${QUARDA_STAGE_DIR}/servicemenus/pelora-quarda-decrypt.desktop|-"
  "${QUARDA_MENU_DIR}/pelora-quarda-encrypt.nemo_action.in|${QUARDA_STAGE_DIR}/nemo/pelora-quarda-encrypt.nemo_action|-"
  "${QUARDA_MENU_DIR}/pelora-quarda-decrypt.nemo_action.in|${QUARDA_STAGE_DIR}/nemo/pelora-quarda-decrypt.nemo_action|-"
  "${QUARDA_MENU_DIR}/thunar-uca.xml.in|${QUARDA_STAGE_DIR}/thunar/uca.xml|-"
  "${QUARDA_MENU_DIR}/nautilus-script.sh.in|${QUARDA_STAGE_DIR}/nautilus/${QUARDA_NAUTILUS_ENCRYPT}|/ENCRYPT"
  "${QUARDA_MENU_DIR}/nautilus-script.sh.in|${QUARDA_STAGE_DIR}/nautilus/${QUARDA_NAUTILUS_DECRYPT}|/DECRYPT")
install(CODE "
  set(QUARDA_STAGE_FILES \"${QUARDA_STAGE_FILES}\")
  set(QUARDA_INSTALL_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
  set(QUARDA_EXEC_ARGUMENT_TOOL \"$<TARGET_FILE:quarda_exec_argument>\")
" COMPONENT data)
install(SCRIPT ${QUARDA_RESOURCE_DIR}/desktop/stage-desktop-files.cmake COMPONENT data)
# The program's entry is the default of its own type only: encrypting is offered in the file
# managers' action menus below, never through "Open With", where an entry for every file would
# make it the default of types that have none.
install(FILES ${QUARDA_STAGE_DIR}/applications/pelora-quarda.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT data)
# Dolphin (KDE Frameworks 5.85 and later) and Nemo read these folders of every data directory.
install(FILES ${QUARDA_STAGE_DIR}/servicemenus/pelora-quarda-encrypt.desktop
              ${QUARDA_STAGE_DIR}/servicemenus/pelora-quarda-decrypt.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/kio/servicemenus COMPONENT data)
install(FILES ${QUARDA_STAGE_DIR}/nemo/pelora-quarda-encrypt.nemo_action
              ${QUARDA_STAGE_DIR}/nemo/pelora-quarda-decrypt.nemo_action
  DESTINATION ${CMAKE_INSTALL_DATADIR}/nemo/actions COMPONENT data)
# PCManFM-Qt and Caja (with caja-actions) read the freedesktop file-manager actions.
install(FILES ${QUARDA_STAGE_DIR}/file-manager/pelora-quarda-encrypt.desktop
              ${QUARDA_STAGE_DIR}/file-manager/pelora-quarda-decrypt.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/file-manager/actions COMPONENT data)
# GNOME Files loads the extensions of nautilus-python (Debian: python3-nautilus).
install(FILES ${QUARDA_STAGE_DIR}/nautilus/pelora-quarda.py
  DESTINATION ${CMAKE_INSTALL_DATADIR}/nautilus-python/extensions COMPONENT data)
# Thunar and Nautilus read their actions and scripts from the user's own folders only: these are
# templates a person copies or links there (the README says how).
install(FILES ${QUARDA_STAGE_DIR}/thunar/uca.xml DESTINATION ${QUARDA_SHARE_SUBDIR}/thunar COMPONENT data)
install(PROGRAMS "${QUARDA_STAGE_DIR}/nautilus/${QUARDA_NAUTILUS_ENCRYPT}"
                 "${QUARDA_STAGE_DIR}/nautilus/${QUARDA_NAUTILUS_DECRYPT}"
  DESTINATION ${QUARDA_SHARE_SUBDIR}/nautilus-scripts COMPONENT data)

# Straight installs (no DESTDIR, as a package build would use) refresh the desktop's caches.
install(CODE "
  if(\"\$ENV{DESTDIR}\" STREQUAL \"\")
    find_program(QUARDA_UPDATE_MIME update-mime-database)
    if(QUARDA_UPDATE_MIME)
      execute_process(COMMAND \${QUARDA_UPDATE_MIME} \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/mime\"
                      OUTPUT_QUIET ERROR_QUIET)
    endif()
  endif()
" COMPONENT data)
