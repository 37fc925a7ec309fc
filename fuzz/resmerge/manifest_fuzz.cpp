// Fuzz target: manifest.json read for its package name, as packing a folder does.
#include <cstddef>
#include <cstdint>
#include <string>

#include "../scratch_folder.h"
#include "res_merger.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string manifest = fuzz::scratchPath("manifest.json");
    if (!fuzz::writeScratch(manifest, data, size)) {
        return 0;
    }
    std::string packageName = "unchanged";
    ResMerger::getInstance()->pickPackageName(manifest.c_str(), packageName);
    return 0;
}
