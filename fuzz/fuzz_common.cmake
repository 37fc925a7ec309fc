# What every fuzz project shares: the clang check, the sanitizer and coverage flags, and a
# function that adds one libFuzzer target. Included by fuzz/<program>/CMakeLists.txt.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "the fuzz targets need clang (libFuzzer): set CMAKE_CXX_COMPILER=clang++")
endif()
if(NOT CMAKE_BUILD_TYPE)
  set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "Build type" FORCE)
endif()
set(CMAKE_CXX_STANDARD 17)
set(CMAKE_CXX_STANDARD_REQUIRED ON)

set(RESTOOLS_DIR ${CMAKE_CURRENT_LIST_DIR}/..)
# Undefined behaviour stops the run in the code under test too, not only in the targets: a
# report that lets the run go on would not count as a finding. The standard library's own
# checks catch an index beyond a container's size that is still within its allocation.
set(FUZZ_COMMON_FLAGS -fno-sanitize-recover=undefined -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS
  -fsanitize-ignorelist=${CMAKE_CURRENT_LIST_DIR}/sanitizer_ignore.txt)
set(FUZZ_INSTRUMENT -fsanitize=fuzzer-no-link,address,undefined ${FUZZ_COMMON_FLAGS})
set(FUZZ_FLAGS -fsanitize=fuzzer,address,undefined ${FUZZ_COMMON_FLAGS})

# Compiles a library's own sources with coverage and the sanitizers.
function(fuzz_instrument library)
  target_compile_options(${library} PRIVATE ${FUZZ_INSTRUMENT})
endfunction()

# fuzz_target(<name> <library>...): <name>.cpp as a libFuzzer program linking the libraries.
function(fuzz_target name)
  add_executable(${name} ${name}.cpp)
  target_compile_options(${name} PRIVATE ${FUZZ_FLAGS})
  target_link_options(${name} PRIVATE ${FUZZ_FLAGS})
  target_link_libraries(${name} PRIVATE ${ARGN})
endfunction()
