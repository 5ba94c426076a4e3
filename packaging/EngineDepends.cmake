# Included by cpack (CPACK_PROJECT_CONFIG_FILE). The engines are private plug-ins under
# /usr/lib/pelora-quarda, not libraries others link, so their packages need no ldconfig; CPack
# adds that call to every package whose shared objects it reads for their dependencies. So it
# reads none of the engines: their dependencies are found here by the same tool, from the
# engines this build made.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
find_program(QUARDA_SHLIBDEPS dpkg-shlibdeps)
if(NOT QUARDA_SHLIBDEPS)
  message(FATAL_ERROR "dpkg-shlibdeps is needed to find the engines' dependencies")
endif()
# The tool wants the control file of a source package beside it.
set(quarda_shlibdeps_dir "${CPACK_TOPLEVEL_DIRECTORY}/engine-depends")
file(MAKE_DIRECTORY "${quarda_shlibdeps_dir}/debian")
file(WRITE "${quarda_shlibdeps_dir}/debian/control" "Source: pelora-quarda\n\nPackage: pelora-quarda\nArchitecture: any\n")
foreach(engine "ENGINE128;QuardaActiveDll.dll" "ENGINE25;Quarda25ActiveDll.dll")
  list(GET engine 0 component)
  list(GET engine 1 file)
  execute_process(COMMAND "${QUARDA_SHLIBDEPS}" -O --ignore-missing-info "${CPACK_QUARDA_ENGINE_DIR}/${file}"
    WORKING_DIRECTORY "${quarda_shlibdeps_dir}"
    OUTPUT_VARIABLE found ERROR_VARIABLE why RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT found MATCHES "shlibs:Depends=([^\n]*)")
    message(FATAL_ERROR "The dependencies of ${file} were not found: ${why}")
  endif()
  set(CPACK_DEBIAN_${component}_PACKAGE_DEPENDS "${CMAKE_MATCH_1}")
endforeach()
