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

set(faults "")
foreach(path IN LISTS known_files)
  set(layer "${layer_of_${path}}")
  file(STRINGS "${SOURCE_ROOT}/${path}" includes REGEX "^#include \"[^\"]+\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${line}")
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
  message(FATAL_ERROR "Includes against the direction of the layers:\n  ${text}")
endif()
file(WRITE "${STAMP}" "ok\n")
