// Fuzz target: a union or patch file listed and extracted, as `resmerge -dump` and `resmerge -x`
// do; the extraction goes into a scratch folder emptied after every input.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "../scratch_folder.h"
#include "res_merger.h"

// resmerge logs to standard output: thousands of lines a second would only slow the run.
extern "C" int LLVMFuzzerInitialize(int*, char***) { return std::freopen("/dev/null", "w", stdout) ? 0 : 1; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input = fuzz::scratchPath("input.mox");
    const std::string output = fuzz::scratchPath("extracted");
    if (!fuzz::writeScratch(input, data, size)) {
        return 0;
    }
    ResMerger* merger = ResMerger::getInstance();
    merger->dumpFile(input.c_str());
    merger->extractRpk(input.c_str(), output.c_str());
    std::error_code ignored;
    std::filesystem::remove_all(output, ignored);
    return 0;
}
