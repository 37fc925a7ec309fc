// Fuzz target: a patch applied onto a fixed union, as `resmerge -apply` does. The union is packed
// once per process from a small folder; each input is the patch, and the new union goes into the
// scratch folder and is removed after every input.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "../scratch_folder.h"
#include "res_merger.h"

namespace {

// The union the patches apply to: a manifest naming the package and a few files, one of them in
// a sub-folder, as a seed patch made against the same folder would name them.
std::string fixedUnion() {
    const std::string folder = fuzz::scratchPath("base");
    std::filesystem::create_directories(folder + "/images");
    std::ofstream(folder + "/manifest.json") << R"({"package": "org.example.fuzz"})";
    std::ofstream(folder + "/a.txt") << "first file";
    std::ofstream(folder + "/images/b.bin") << std::string(300, 'b');
    if (!ResMerger::getInstance()->unionRpk(folder.c_str(), false, false)) {
        std::abort();
    }
    return folder + "/org.example.fuzz.mox";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return std::freopen("/dev/null", "w", stdout) ? 0 : 1; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string base = fixedUnion();
    const std::string patch = fuzz::scratchPath("input.patch.mox");
    const std::string output = fuzz::scratchPath("applied.mox");
    if (!fuzz::writeScratch(patch, data, size)) {
        return 0;
    }
    ResMerger::getInstance()->applyPatch(base.c_str(), patch.c_str(), output.c_str());
    std::error_code ignored;
    std::filesystem::remove(output, ignored);
    return 0;
}
