// Little-endian serialisation of the union and patch heads and entry records.
#include "rpk_info.h"

#include <cstring>

#include "data_link_base.h"

namespace {
// Writes the least significant byte first: 0x01020304 becomes 04 03 02 01. Shifting the unsigned
// copy keeps negative values well defined.
void putInt32(unsigned char* out, int32_t value) {
    uint32_t bits = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<unsigned char>(bits >> (8 * i));
}

// The inverse of putInt32: bytes FF FF FF FF give -1.
int32_t getInt32(const unsigned char* in) {
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i)
        bits |= static_cast<uint32_t>(in[i]) << (8 * i);
    return static_cast<int32_t>(bits);
}

bool readInt32(FILE* file, int32_t& value) {
    unsigned char bytes[4];
    if (fread(bytes, 1, 4, file) != 4) return false;
    value = getInt32(bytes);
    return true;
}
}  // namespace

// strnlen stops at the 100-byte field's end.
std::string RpkHeadInfo::package() const { return std::string(packageName, strnlen(packageName, sizeof packageName)); }

// The field is zeroed first, so every byte after the name is zero. At most 99 bytes are copied,
// leaving byte 99 zero.
void RpkHeadInfo::setPackage(const std::string& name) {
    memset(packageName, 0, sizeof packageName);
    memcpy(packageName, name.data(), std::min(name.size(), kMaxPackageLength));
}

bool RpkHeadInfo::isUnion() const { return memcmp(magic, kUnionMagic, sizeof magic) == 0; }

// A patch head needs the 16-byte patch magic and an empty first reserved byte.
bool RpkHeadInfo::isPatch() const { return memcmp(magic, kPatchMagic, sizeof magic) == 0 && reserved[0] == '\0'; }

// Layout: magic at 0–15, reserved at 16–63, tableSize at 64, totalSize at 68, name at 72–171,
// count at 172–175, for 176 bytes written in one fwrite.
bool writeRpkHead(FILE* file, const RpkHeadInfo& head) {
    unsigned char bytes[kRpkHeadSize];
    memcpy(bytes, head.magic, 16);
    memcpy(bytes + 16, head.reserved, 48);
    putInt32(bytes + 64, head.tableSize);
    putInt32(bytes + 68, head.totalSize);
    memcpy(bytes + 72, head.packageName, 100);
    putInt32(bytes + 172, head.count);
    return fwrite(bytes, 1, sizeof bytes, file) == sizeof bytes;
}

// Only the byte count is checked. The magic, name and count are left for callers to judge.
bool readRpkHead(FILE* file, RpkHeadInfo& head) {
    unsigned char bytes[kRpkHeadSize];
    if (fread(bytes, 1, sizeof bytes, file) != sizeof bytes) return false;
    memcpy(head.magic, bytes, 16);
    memcpy(head.reserved, bytes + 16, 48);
    head.tableSize = getInt32(bytes + 64);
    head.totalSize = getInt32(bytes + 68);
    memcpy(head.packageName, bytes + 72, 100);
    head.count = getInt32(bytes + 172);
    return true;
}

bool writeInt32(FILE* file, int32_t value) {
    unsigned char bytes[4];
    putInt32(bytes, value);
    return fwrite(bytes, 1, 4, file) == 4;
}

// Fields are written in record order: path length, path bytes, offset, length. The first one that
// fails is returned.
ItemField writeRpkItem(FILE* file, const RpkItemInfo& item) {
    if (!writeInt32(file, item.pathLength)) return ItemField::pathLength;
    if (fwrite(item.path.data(), 1, item.path.size(), file) != item.path.size()) return ItemField::path;
    if (!writeInt32(file, item.offset)) return ItemField::offset;
    if (!writeInt32(file, item.length)) return ItemField::length;
    return ItemField::none;
}

ItemField readRpkItem(FILE* file, RpkItemInfo& item) {
    if (!readInt32(file, item.pathLength)) return ItemField::pathLength;
    // The bound is checked before the resize, so a damaged length cannot cause a huge allocation.
    if (item.pathLength < 0 || static_cast<size_t>(item.pathLength) > kMaxPathLength) return ItemField::path;
    item.path.resize(static_cast<size_t>(item.pathLength));
    if (fread(&item.path[0], 1, item.path.size(), file) != item.path.size()) return ItemField::path;
    if (!readInt32(file, item.offset)) return ItemField::offset;
    if (!readInt32(file, item.length)) return ItemField::length;
    return ItemField::none;
}
