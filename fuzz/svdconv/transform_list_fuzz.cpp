// Fuzz target: transform lists give a matrix or no value, never a null matrix.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "values/svg_transform_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto matrix = SVGTransformList(text.c_str()).buildTransform();
    if (matrix && !*matrix) {
        abort();
    }
    return 0;
}
