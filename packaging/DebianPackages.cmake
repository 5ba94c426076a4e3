# Three Debian packages from one build: the program and one package per engine, so that a
# person may install the 25-bit engine alone where the 128-bit one may not go.
#   cmake --build build && (cd build && cpack -G DEB)
set(QUARDA_PACKAGE_DIR ${CMAKE_CURRENT_LIST_DIR})
set(QUARDA_DOC_FILES ${QUARDA_PACKAGE_DIR}/debian/copyright)

# Debian wants the changelog compressed with the same bytes every time (no name, no time).
set(QUARDA_CHANGELOG_GZ ${PROJECT_BINARY_DIR}/packaging/changelog.Debian.gz)
add_custom_command(OUTPUT ${QUARDA_CHANGELOG_GZ}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/packaging
  COMMAND gzip -9n -c ${QUARDA_PACKAGE_DIR}/debian/changelog > ${QUARDA_CHANGELOG_GZ}
  DEPENDS ${QUARDA_PACKAGE_DIR}/debian/changelog
  COMMENT "Compressing the Debian changelog")
add_custom_target(quarda_package_changelog ALL DEPENDS ${QUARDA_CHANGELOG_GZ})

# Each package carries its own copyright and changelog under share/doc/<package>.
foreach(component program engine128 engine25)
  if(component STREQUAL "program")
    set(package pelora-quarda)
  else()
    set(package pelora-quarda-${component})
  endif()
  install(FILES ${QUARDA_PACKAGE_DIR}/debian/copyright ${QUARDA_CHANGELOG_GZ}
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component})
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pelora-quarda)
set(CPACK_PACKAGE_VENDOR "Lumenforge")
set(CPACK_PACKAGE_CONTACT "Lumenforge <support@lumenforge.example>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
if(QUARDA_TEST_HOOKS)
  # Packages of a test build must never pass for a release.
  set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION}+testhooks)
endif()
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_PREFIX /usr)
# Install rules that name the prefix (the desktop entry's program path) see /usr, not the
# staging folder.
set(CPACK_SET_DESTDIR ON)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL program gui cli data engine128 engine25)
# The programs (gui, cli) and the share/ files (data) are install components of their own; the
# program's package holds them all.
foreach(component PROGRAM GUI CLI DATA)
  set(CPACK_COMPONENT_${component}_GROUP program)
endforeach()
set(CPACK_COMPONENTS_GROUPING ONE_PER_GROUP)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SOURCE pelora-quarda)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.lumenforge.example/quarda/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

set(CPACK_DEBIAN_PROGRAM_PACKAGE_NAME pelora-quarda)
set(CPACK_DEBIAN_PROGRAM_PACKAGE_SECTION utils)
# Without Tahoma every start shows a message about it, and the icons are pictures that Qt reads
# through a plugin (so no library link names it); the others make the program look and sound
# as meant.
set(CPACK_DEBIAN_PROGRAM_PACKAGE_DEPENDS "fonts-wine, libqt6svg6")
# One line: a field of the control file may not run on to a second.
set(CPACK_DEBIAN_PROGRAM_PACKAGE_RECOMMENDS "pelora-quarda-engine128, pelora-quarda-engine25, fonts-liberation, \
shared-mime-info, desktop-file-utils, xdg-utils, qt6-wayland")
set(CPACK_DEBIAN_PROGRAM_PACKAGE_SUGGESTS "sound-theme-freedesktop, python3-nautilus")
set(CPACK_COMPONENT_PROGRAM_DESCRIPTION "encrypt and decrypt files and clipboard text under a password
Pelora.Quarda encrypts files in place and text on the clipboard under a
password, decrypts them again, converts 128-bit files to 25-bit copies and
tells whether a file is encrypted. It opens encrypted files from the file
manager and offers encrypt and decrypt entries in its menus.

This package holds the program, the command-line tool quarda, the desktop
entry, the file type and the manual. The cipher engines come in their own
packages: pelora-quarda-engine128 and pelora-quarda-engine25.")

# The engines' dependencies come from packaging/EngineDepends.cmake, so CPack adds no ldconfig.
set(CPACK_DEBIAN_ENGINE128_PACKAGE_SHLIBDEPS OFF)
set(CPACK_DEBIAN_ENGINE25_PACKAGE_SHLIBDEPS OFF)
set(CPACK_QUARDA_ENGINE_DIR "${PROJECT_BINARY_DIR}/${QUARDA_ENGINE_SUBDIR}")
set(CPACK_PROJECT_CONFIG_FILE "${QUARDA_PACKAGE_DIR}/EngineDepends.cmake")

set(CPACK_DEBIAN_ENGINE128_PACKAGE_NAME pelora-quarda-engine128)
set(CPACK_DEBIAN_ENGINE128_PACKAGE_SECTION libs)
set(CPACK_COMPONENT_ENGINE128_DESCRIPTION "128-bit cipher engine for Pelora.Quarda
AES-128-GCM with a key derived from the password by Argon2id. Files it
encrypts get the extension .Quarda128.

The engine registers itself on installation; Pelora.Quarda finds it with no
further step.")

set(CPACK_DEBIAN_ENGINE25_PACKAGE_NAME pelora-quarda-engine25)
set(CPACK_DEBIAN_ENGINE25_PACKAGE_SECTION libs)
set(CPACK_COMPONENT_ENGINE25_DESCRIPTION "25-bit export cipher engine for Pelora.Quarda
A deliberately weak engine whose key has only 25 secret bits, for files that
must cross export restrictions. Its key can be searched in minutes: use it
only where the 128-bit engine may not go. Files it encrypts get the
extension .Quarda25.

The engine registers itself on installation; Pelora.Quarda finds it with no
further step.")

include(CPack)
