// A temporary folder for fuzz targets whose code under test reads or writes files by path: one
// per process, removed with its contents when the process exits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fuzz {

inline const std::string& scratchFolder() {
    static const std::string folder = [] {
        char pattern[] = "/tmp/restools_fuzz_XXXXXX";
        if (!mkdtemp(pattern)) {
            abort();
        }
        return std::string(pattern);
    }();
    static const bool removedAtExit = atexit([] {
                                          std::error_code ignored;
                                          std::filesystem::remove_all(scratchFolder(), ignored);
                                      }) == 0;
    (void)removedAtExit;
    return folder;
}

inline std::string scratchPath(const std::string& name) { return scratchFolder() + "/" + name; }

using FilePtr = std::unique_ptr<FILE, int (*)(FILE*)>;

inline bool writeScratch(const std::string& path, const uint8_t* data, size_t size) {
    FilePtr file(fopen(path.c_str(), "wb"), &fclose);
    return file && fwrite(data, 1, size, file.get()) == size && fclose(file.release()) == 0;
}

// The whole file; empty when it cannot be read.
inline std::vector<uint8_t> readScratch(const std::string& path) {
    std::vector<uint8_t> bytes;
    FilePtr file(fopen(path.c_str(), "rb"), &fclose);
    uint8_t block[65536];
    size_t got;
    while (file && (got = fread(block, 1, sizeof block, file.get())) > 0) {
        bytes.insert(bytes.end(), block, block + got);
    }
    return bytes;
}

}  // namespace fuzz
