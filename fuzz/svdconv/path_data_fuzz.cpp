// Fuzz target: path data always reads to its end and yields at most one record per character.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "values/svg_path_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    SVGPathData path(text.c_str());
    const auto commands = path.buildPathCommandSet();
    if (!commands || *path.cursor() != '\0' || commands->size() > text.size()) {
        abort();
    }
    return 0;
}
