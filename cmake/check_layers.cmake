# Fails when a file of the program includes a header of a layer above its
# own. Run at build time with LAYER_MAP naming a file of "path layer" lines
# (every source and header of src/) and STAMP the file written on success.
#
# The layers, lowest first, and what each may include besides itself:
#   base      -
#   platform  base
#   ui        base platform
#   domain    base              (no screen: usable by any front end)
#   app       everything
#
# An include is found as the compiler finds it: in quotes beside the
# including file first, then from src/; in angle brackets from src/. A file
# of src/ is always written by its path from src/ and in quotes
# ("ui/screen.h"), so that the include says which layer it reaches; any
# other spelling that reaches a file of src/ is refused as well.
file(STRINGS "${LAYER_MAP}" entries)
set(known_files "")
foreach(entry IN LISTS entries)
  string(REPLACE " " ";" parts "${entry}")
  list(GET parts 0 path)
  list(GET parts 1 layer)
  set("layer_of_${path}" "${layer}")
  list(APPEND known_files "${path}")
endforeach()

set(allowed_base "base")
set(allowed_platform "base;platform")
set(allowed_ui "base;platform;ui")
set(allowed_domain "base;domain")
set(allowed_app "base;platform;ui;domain;app")

# The file of src/ that an include reaches, relative to src/, or "" when it
# reaches none (a header of the system or a library).
function(resolve_include including written angle result)
  set(candidates "${written}")
  if(NOT angle)
    cmake_path(GET including PARENT_PATH folder)
    cmake_path(APPEND folder "${written}" OUTPUT_VARIABLE beside)
    list(PREPEND candidates "${beside}")
  endif()
  foreach(candidate IN LISTS candidates)
    cmake_path(NORMAL_PATH candidate)
    if(NOT candidate MATCHES "^\\.\\./" AND EXISTS "${SOURCE_ROOT}/${candidate}"
       AND NOT IS_DIRECTORY "${SOURCE_ROOT}/${candidate}")
      set(${result} "${candidate}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${result} "" PARENT_SCOPE)
endfunction()

set(include_pattern "^[ \t]*#[ \t]*include[ \t]*([\"<])([^\">]+)[\">]")
set(faults "")
foreach(path IN LISTS known_files)
  set(layer "${layer_of_${path}}")
  file(STRINGS "${SOURCE_ROOT}/${path}" includes REGEX "${include_pattern}")
  foreach(line IN LISTS includes)
    string(REGEX MATCH "${include_pattern}" unused "${line}")
    set(written "${CMAKE_MATCH_2}")
    set(angle OFF)
    set(shown "\"${written}\"")
    if(CMAKE_MATCH_1 STREQUAL "<")
      set(angle ON)
      set(shown "<${written}>")
    endif()
    resolve_include("${path}" "${written}" ${angle} header)
    if(header STREQUAL "")
      continue()
    endif()
    if(angle OR NOT header STREQUAL written)
      list(APPEND faults "${path} includes ${shown}, which is ${header}: write it as \"${header}\"")
    endif()
    if(NOT DEFINED "layer_of_${header}")
      continue()
    endif()
    set(target_layer "${layer_of_${header}}")
    list(FIND allowed_${layer} "${target_layer}" found)
    if(found EQUAL -1)
      list(APPEND faults "${path} (${layer}) includes ${header} (${target_layer})")
    endif()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Includes against the layers or not written from src/:\n  ${text}")
endif()
file(WRITE "${STAMP}" "ok\n")
