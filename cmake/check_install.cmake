# Installs the build BUILD_DIR into the empty folder PREFIX and fails unless
# exactly the program, its manual page and the demo files arrive there, each
# as it is in the sources, and the installed program runs.
#
#   BINDIR, MANDIR, DEMODIR  where they belong, relative to PREFIX
#   MAN_PAGE, DEMO_SOURCE    the manual page and the demo folder of the sources
#   VERSION                  the version the program must report
cmake_minimum_required(VERSION 3.20)
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${result}):\n${output}")
endif()

# Installed path -> the source it must equal (the program has none).
set(expected "${BINDIR}/vlx" "${MANDIR}/man1/vlx.1")
set(source_of_${MANDIR}/man1/vlx.1 "${MAN_PAGE}")
file(GLOB demo_files RELATIVE "${DEMO_SOURCE}" "${DEMO_SOURCE}/*")
if(NOT demo_files)
  message(FATAL_ERROR "no demo files in ${DEMO_SOURCE}")
endif()
foreach(name IN LISTS demo_files)
  list(APPEND expected "${DEMODIR}/${name}")
  set(source_of_${DEMODIR}/${name} "${DEMO_SOURCE}/${name}")
endforeach()

file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE "${PREFIX}" "${PREFIX}/*")
set(faults "")
foreach(path IN LISTS expected)
  if(NOT path IN_LIST installed)
    string(APPEND faults "  missing: ${path}\n")
  elseif(DEFINED source_of_${path})
    execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${PREFIX}/${path}" "${source_of_${path}}"
                    RESULT_VARIABLE differs)
    if(NOT differs EQUAL 0)
      string(APPEND faults "  differs from ${source_of_${path}}: ${path}\n")
    endif()
  endif()
endforeach()
foreach(path IN LISTS installed)
  if(NOT path IN_LIST expected)
    string(APPEND faults "  not meant to be installed: ${path}\n")
  endif()
endforeach()
if(faults)
  message(FATAL_ERROR "The installation in ${PREFIX} is not as it should be:\n${faults}")
endif()

execute_process(COMMAND "${PREFIX}/${BINDIR}/vlx" --version
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 0 OR NOT output STREQUAL "Veltrano Analyse V${VERSION}\n")
  message(FATAL_ERROR "The installed program does not run as it should: status ${result}, "
                      "output \"${output}\" ${errors}")
endif()
message(STATUS "Installed in ${PREFIX}: ${expected}")
