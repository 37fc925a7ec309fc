// TempDir: a fresh directory under the system's temporary folder for one test, removed with
// everything in it when the test is done.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // Canonical path of the directory, so it can be compared with paths a program prints.
    const std::filesystem::path& path() const { return path_; }
    // Full path of an entry inside the directory.
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    // Writes an entry (parent folders are created) and returns its full path.
    std::string write(const std::string& name, const std::string& bytes) const;
    std::string write(const std::string& name, const std::vector<uint8_t>& bytes) const;

private:
    std::filesystem::path path_;
};
