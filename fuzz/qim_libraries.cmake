# The .qim road under test, for fuzz/qimconv and fuzz/resview: the converter (PNG decoding,
# settings, writer), the project's FastLZ codec and resview's .qim decoder, instrumented.
find_package(PNG REQUIRED)
find_package(ZLIB REQUIRED)
find_package(RapidJSON REQUIRED)
find_path(QOI_INCLUDE_DIR qoi.h REQUIRED)
# The output that appears only when complete, and the QOI reference functions.
add_subdirectory(${RESTOOLS_DIR}/common common)

add_library(fastlz_fuzzed STATIC ${RESTOOLS_DIR}/fastlz/compress.cpp ${RESTOOLS_DIR}/fastlz/decompress.cpp)
target_include_directories(fastlz_fuzzed PUBLIC ${RESTOOLS_DIR}/fastlz)
fuzz_instrument(fastlz_fuzzed)

file(GLOB QIMCONV_SOURCES CONFIGURE_DEPENDS ${RESTOOLS_DIR}/qimconv/*.cpp)
list(REMOVE_ITEM QIMCONV_SOURCES ${RESTOOLS_DIR}/qimconv/main.cpp)
add_library(qimconv_fuzzed STATIC ${QIMCONV_SOURCES})
target_include_directories(qimconv_fuzzed PUBLIC ${RESTOOLS_DIR}/qimconv PRIVATE ${RAPIDJSON_INCLUDE_DIRS})
target_link_libraries(qimconv_fuzzed PUBLIC PNG::PNG ZLIB::ZLIB fastlz_fuzzed restools_common restools_qoi)
fuzz_instrument(qimconv_fuzzed)

add_library(qim_decoder_fuzzed STATIC ${RESTOOLS_DIR}/resview/qim_decoder.cpp)
target_include_directories(qim_decoder_fuzzed PUBLIC ${RESTOOLS_DIR}/resview PRIVATE ${RESTOOLS_DIR}/qimconv)
target_link_libraries(qim_decoder_fuzzed PUBLIC restools_common PRIVATE fastlz_fuzzed restools_qoi)
fuzz_instrument(qim_decoder_fuzzed)
