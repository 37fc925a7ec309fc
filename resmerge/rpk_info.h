// Records of the union and patch formats: the 176-byte head (also the patch list head) and the
// entry record, with their little-endian readers and writers.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

constexpr int kRpkHeadSize = 176;
constexpr int kRpkItemFixedSize = 12;         // path length, offset and length fields
constexpr int64_t kMaxEntrySize = 0x1400000;  // entries must be smaller than this
constexpr size_t kMaxPackageLength = 99;
constexpr char kUnionMagic[16] = "zarn union file";
constexpr char kPatchMagic[17] = "zarn union patch";  // fills the 16-byte field, no terminator

struct RpkHeadInfo {
    char magic[16] = {};
    char reserved[48] = {};
    int32_t tableSize = 0;
    int32_t totalSize = 0;
    char packageName[100] = {};
    int32_t count = 0;

    void clear() { *this = RpkHeadInfo(); }
    // The name as text, never reading past the field even when it lacks its terminator.
    std::string package() const;
    void setPackage(const std::string& name);  // cut to 99 bytes
    bool isUnion() const;
    bool isPatch() const;
};

struct RpkItemInfo {
    int32_t pathLength = 0;
    std::string path;  // pathLength bytes as stored, at most 511
    int32_t offset = 0;
    int32_t length = 0;
};

// Entry lists own their records by value.
using RpkItemList = std::vector<RpkItemInfo>;

// Which field of an entry record failed to transfer.
enum class ItemField { none, pathLength, path, offset, length };

bool writeRpkHead(FILE* file, const RpkHeadInfo& head);
bool readRpkHead(FILE* file, RpkHeadInfo& head);
bool writeInt32(FILE* file, int32_t value);
ItemField writeRpkItem(FILE* file, const RpkItemInfo& item);
// A path length that is negative or does not fit the 512-byte path field fails as the path.
ItemField readRpkItem(FILE* file, RpkItemInfo& item);
// Whether `count` entry records can lie in `bytes` bytes of a file, each taking at least its fixed
// fields: a larger count is damage, refused before anything is read or allocated for it.
inline bool countFits(int32_t count, long long bytes) {
    return count >= 0 && bytes >= 0 && count <= bytes / kRpkItemFixedSize;
}
