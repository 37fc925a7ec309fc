# restools_add_resources(): an application's resource folder converted at build time, one build
# step per file, and packed into its union file.
#
#   restools_add_resources(TARGET name RESOURCES dir OUTPUT dir [FILTER glob...])
#
# Every file under RESOURCES (only those matching a FILTER glob, relative to RESOURCES, when given)
# gets its own step writing under OUTPUT at the same relative path:
#   - a PNG image, not a nine-patch "*.9.png": qimconv into NAME.qim, with the settings of the
#     png-config.json beside it, and run again when that file changes what applies to the image;
#   - an SVG document: svdconv into NAME.svd;
#   - an XML vector drawable or animated vector (root element "vector" or "animated-vector", read
#     when CMake runs): svdconv into NAME.asvd, run again when any resource file its references
#     lead to changes (svdconv writes them into a dependency file);
#   - anything else (other XML, manifest.json, strings, nine-patch images, ...): copied.
# Then one step, `resmerge -c OUTPUT`, packs OUTPUT into OUTPUT/PACKAGE.mox (PACKAGE: the
# "package" of RESOURCES/manifest.json). The target `name` (built by default) depends on that file;
# its property RESTOOLS_UNION_FILE holds the path.
#
# The programs: RESTOOLS_QIMCONV_EXECUTABLE, RESTOOLS_SVDCONV_EXECUTABLE and
# RESTOOLS_RESMERGE_EXECUTABLE when set (the package's config sets them), else targets of those
# names in the same build (a source checkout added with add_subdirectory), else found on the PATH.
# A new version of a program runs every step of that program again.
#
# Resource files added or removed make CMake run again before the build (the folder is listed with
# CONFIGURE_DEPENDS); outputs whose source is gone are then deleted, so the union holds only what
# the folder holds.
include_guard(GLOBAL)
if(CMAKE_VERSION VERSION_LESS 3.20)
  message(FATAL_ERROR "restools_add_resources needs CMake 3.20 or later (dependency files of custom commands)")
endif()

set(_RESTOOLS_MODULE_DIR "${CMAKE_CURRENT_LIST_DIR}")

# The command that runs `program`, and what a step must depend on so that it runs again when the
# program changes.
function(_restools_program program command_var depends_var)
  string(TOUPPER "${program}" upper)
  if(RESTOOLS_${upper}_EXECUTABLE)
    set(command "${RESTOOLS_${upper}_EXECUTABLE}")
    set(depends "${RESTOOLS_${upper}_EXECUTABLE}")
  elseif(TARGET ${program})
    set(command ${program})
    set(depends ${program})
  else()
    find_program(RESTOOLS_${upper}_EXECUTABLE ${program} REQUIRED)
    set(command "${RESTOOLS_${upper}_EXECUTABLE}")
    set(depends "${RESTOOLS_${upper}_EXECUTABLE}")
  endif()
  set(${command_var} "${command}" PARENT_SCOPE)
  set(${depends_var} "${depends}" PARENT_SCOPE)
endfunction()

# The name of the first element of an XML file, or "" when none is found in its first 64 KiB.
function(_restools_xml_root file out_var)
  file(READ "${file}" text LIMIT 65536)
  # Declarations, processing instructions, comments and DOCTYPE come before the root element; a
  # comment holding ">" leaves text behind, but no "<".
  string(REGEX REPLACE "<[?!][^>]*>" "" text "${text}")
  if(text MATCHES "<([A-Za-z_][A-Za-z0-9_.:-]*)")
    set(${out_var} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  else()
    set(${out_var} "" PARENT_SCOPE)
  endif()
endfunction()

function(restools_add_resources)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "TARGET;RESOURCES;OUTPUT" "FILTER")
  foreach(required TARGET RESOURCES OUTPUT)
    if(NOT arg_${required})
      message(FATAL_ERROR "restools_add_resources: ${required} is missing")
    endif()
  endforeach()
  get_filename_component(res "${arg_RESOURCES}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  get_filename_component(out "${arg_OUTPUT}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
  # Dependency files and settings stamps: kept apart, so that OUTPUT holds only what is packed.
  set(work "${CMAKE_CURRENT_BINARY_DIR}/${arg_TARGET}.restools")

  set(manifest "${res}/manifest.json")
  if(NOT EXISTS "${manifest}")
    message(FATAL_ERROR "restools_add_resources: ${manifest} is missing")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${manifest}")
  file(READ "${manifest}" manifest_text)
  string(JSON package ERROR_VARIABLE json_error GET "${manifest_text}" package)
  if(json_error OR package STREQUAL "")
    message(FATAL_ERROR "restools_add_resources: ${manifest} names no \"package\"")
  endif()
  set(union "${out}/${package}.mox")

  _restools_program(qimconv qimconv qimconv_depends)
  _restools_program(svdconv svdconv svdconv_depends)
  _restools_program(resmerge resmerge resmerge_depends)

  set(globs ${arg_FILTER})
  if(NOT globs)
    set(globs "*")
  endif()
  list(TRANSFORM globs PREPEND "${res}/")
  file(GLOB_RECURSE files LIST_DIRECTORIES false CONFIGURE_DEPENDS RELATIVE "${res}" ${globs})
  # manifest.json names the union file's package: it is always taken. Globs may overlap.
  list(APPEND files manifest.json)
  list(REMOVE_DUPLICATES files)
  list(SORT files)

  set(outputs)
  set(settings_folders)
  foreach(file IN LISTS files)
    set(source "${res}/${file}")
    get_filename_component(folder "${file}" DIRECTORY)
    string(REGEX REPLACE "\\.[^./]*$" "" stem "${file}")
    if(file MATCHES "\\.png$" AND NOT file MATCHES "\\.9\\.png$")
      set(output "${out}/${stem}.qim")
      set(depends "${source}" ${qimconv_depends})
      if(EXISTS "${res}/${folder}/png-config.json")
        list(APPEND settings_folders "${folder}")
        list(APPEND settings_images_${folder} "${file}")
        list(APPEND depends "${work}/settings/${file}.settings")
      endif()
      add_custom_command(OUTPUT "${output}"
        COMMAND ${qimconv} "${source}" "${output}"
        DEPENDS ${depends}
        COMMENT "qimconv ${file}" VERBATIM)
    elseif(file MATCHES "\\.svg$")
      set(output "${out}/${stem}.svd")
      add_custom_command(OUTPUT "${output}"
        COMMAND ${svdconv} "${source}" "${output}"
        DEPENDS "${source}" ${svdconv_depends}
        COMMENT "svdconv ${file}" VERBATIM)
    else()
      set(root "")
      if(file MATCHES "\\.xml$")
        _restools_xml_root("${source}" root)
      endif()
      if(root STREQUAL "vector" OR root STREQUAL "animated-vector")
        set(output "${out}/${stem}.asvd")
        set(depfile "${work}/deps/${stem}.d")
        file(MAKE_DIRECTORY "${work}/deps/${folder}")
        add_custom_command(OUTPUT "${output}"
          COMMAND ${svdconv} --depfile "${depfile}" "${source}" "${output}"
          DEPENDS "${source}" ${svdconv_depends}
          DEPFILE "${depfile}"
          COMMENT "svdconv ${file}" VERBATIM)
      else()
        set(output "${out}/${file}")
        add_custom_command(OUTPUT "${output}"
          COMMAND "${CMAKE_COMMAND}" -E copy "${source}" "${output}"
          DEPENDS "${source}"
          COMMENT "copy ${file}" VERBATIM)
      endif()
    endif()
    # The programs create no folders.
    get_filename_component(output_folder "${output}" DIRECTORY)
    file(MAKE_DIRECTORY "${output_folder}")
    list(APPEND outputs "${output}")
  endforeach()

  # One step per png-config.json writes a stamp per image holding the settings that apply to it,
  # touched only when they change: editing one image's entry runs qimconv on that image alone.
  list(REMOVE_DUPLICATES settings_folders)
  foreach(folder IN LISTS settings_folders)
    set(config "${res}/${folder}/png-config.json")
    set(stamps ${settings_images_${folder}})
    list(TRANSFORM stamps PREPEND "${work}/settings/")
    list(TRANSFORM stamps APPEND ".settings")
    # A list in one command argument would be split: the images travel joined by "|".
    list(JOIN settings_images_${folder} "|" images)
    add_custom_command(OUTPUT ${stamps}
      COMMAND "${CMAKE_COMMAND}" -D "CONFIG=${config}" -D "STAMP_DIR=${work}/settings" -D "IMAGES=${images}"
              -P "${_RESTOOLS_MODULE_DIR}/RestoolsPngSettings.cmake"
      DEPENDS "${config}" "${_RESTOOLS_MODULE_DIR}/RestoolsPngSettings.cmake"
      COMMENT "png-config.json of ${res}/${folder}" VERBATIM)
  endforeach()

  # Outputs of resource files that are gone would otherwise be packed with the rest. The union
  # file goes with them: a shorter list of inputs alone would not make the build pack it again.
  if(EXISTS "${out}")
    file(GLOB_RECURSE stale LIST_DIRECTORIES false "${out}/*")
    list(REMOVE_ITEM stale ${outputs})
    list(FILTER stale EXCLUDE REGEX "\\.mox$")
    if(stale)
      file(REMOVE ${stale} "${union}")
    endif()
  endif()

  add_custom_command(OUTPUT "${union}"
    COMMAND ${resmerge} -c "${out}"
    DEPENDS ${outputs} ${resmerge_depends}
    COMMENT "resmerge -c ${out}" VERBATIM)
  add_custom_target(${arg_TARGET} ALL DEPENDS "${union}")
  set_target_properties(${arg_TARGET} PROPERTIES RESTOOLS_UNION_FILE "${union}")
endfunction()
