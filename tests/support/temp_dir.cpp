// TempDir: mkdtemp on creation, recursive removal on destruction.
#include "support/temp_dir.h"

#include <stdlib.h>

#include <fstream>
#include <stdexcept>
#include <system_error>

// mkdtemp replaces the six X characters in place, so pattern ends up naming the directory it
// created; canonical then resolves any symbolic links in the temporary folder's path.
TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "restools_tests.XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
    path_ = std::filesystem::canonical(pattern);
}

TempDir::~TempDir() {
    // Errors go into ignored instead of being thrown, because a destructor must not throw.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

// An existing file is overwritten; name may contain folders, which are created first.
std::string TempDir::write(const std::string& name, const std::string& bytes) const {
    const std::filesystem::path target = path_ / name;
    std::filesystem::create_directories(target.parent_path());
    std::ofstream(target, std::ios::binary) << bytes;
    return target.string();
}

std::string TempDir::write(const std::string& name, const std::vector<uint8_t>& bytes) const {
    return write(name, std::string(bytes.begin(), bytes.end()));
}
