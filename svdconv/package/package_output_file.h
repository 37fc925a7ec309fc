// PackageOutputFile: the file a package is written into, which takes the target's name only
// once it is complete, so that the target never holds part of a package.
#pragma once

#include <cstddef>
#include <string>

class PackageOutputFile {
public:
    // Opens a new file in the target's directory: unnamed where the file system allows it,
    // otherwise under a short temporary name. Check isOpen().
    explicit PackageOutputFile(std::string target);
    // Closes the file; an unnamed one vanishes, a named one is removed unless committed.
    ~PackageOutputFile();
    PackageOutputFile(const PackageOutputFile&) = delete;
    PackageOutputFile& operator=(const PackageOutputFile&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    // Writes all `size` bytes; returns how many were written before an error.
    size_t write(const char* data, size_t size);
    // Gives the complete file the target's name, replacing whatever file had it. False when
    // that fails; the target is then as it was.
    bool commit();

private:
    std::string target_;
    std::string temporary_;  // the temporary name, when the file has one
    int fd_ = -1;
};
