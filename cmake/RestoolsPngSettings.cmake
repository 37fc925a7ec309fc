# Run by restools_add_resources at build time (cmake -P): for each image of IMAGES (paths relative
# to the resource folder, joined by "|"), writes STAMP_DIR/IMAGE.settings with what CONFIG, the
# png-config.json beside it, says about it, rewriting a stamp only when that changes.
#
# A stamp holds the image's own entry and the "global" one of each setting as written: a stamp
# may change without the settings qimconv applies changing (1 written as 1.0), which only runs
# qimconv once more, but it cannot stay the same while they change.
file(READ "${CONFIG}" config)
string(JSON valid ERROR_VARIABLE invalid TYPE "${config}")
string(REPLACE "|" ";" images "${IMAGES}")
foreach(image IN LISTS images)
  get_filename_component(name "${image}" NAME)
  if(invalid OR NOT valid STREQUAL "OBJECT")
    # qimconv ignores a file that is not valid JSON as a whole.
    set(text "not a JSON object\n")
  else()
    set(text "")
    foreach(setting compress format tiled)
      foreach(key "${name}" global)
        string(JSON value ERROR_VARIABLE missing GET "${config}" ${setting} "${key}")
        if(missing)
          set(value "-")
        endif()
        string(APPEND text "${setting} ${key}: ${value}\n")
      endforeach()
    endforeach()
  endif()
  set(stamp "${STAMP_DIR}/${image}.settings")
  set(old "")
  if(EXISTS "${stamp}")
    file(READ "${stamp}" old)
  endif()
  if(NOT old STREQUAL text)
    file(WRITE "${stamp}" "${text}")
  endif()
endforeach()
