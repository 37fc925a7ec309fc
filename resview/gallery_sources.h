// What a gallery shows: the pictures and vectors of a directory (walked with its sub-folders) or
// of a .mox union file, whose entries are read into memory in place, never extracted.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct GallerySource {
    std::string name;  // the path inside the directory or union file, with '/' separators
    uint64_t bytes = 0;
    int32_t offset = 0;  // of a union file's entry
};

// Whether a file of this name is shown: PNG images, and every kind resview draws.
bool isGalleryName(std::string_view name);

class GalleryInput {
public:
    // Lists the directory (without the folder `excluded`, when it lies inside), or the union
    // file's entry table. False, with `error` telling why, when neither can be read.
    bool open(const std::string& path, const std::string& excluded, std::string& error);

    bool isUnion() const { return union_; }
    // The shown files in path order.
    const std::vector<GallerySource>& sources() const { return sources_; }
    // Where a directory's file lies, to be read with its references to other files.
    std::string pathOf(const GallerySource& source) const;
    // The file's bytes. False, with `error` telling why, when they cannot be read.
    bool read(const GallerySource& source, std::vector<uint8_t>& bytes, std::string& error) const;

private:
    bool listDirectory(const std::string& excluded, std::string& error);
    bool listUnion(std::string& error);

    std::string path_;
    bool union_ = false;
    std::vector<GallerySource> sources_;
};
