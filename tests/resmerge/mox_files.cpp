// File helpers and golden union and patch files of the resmerge suites.
#include "mox_files.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

// Parent directories are made first so callers can write nested paths directly; binary mode keeps
// every byte as given.
void writeFile(const std::string& path, const Bytes& bytes) {
    fs::path target(path);
    if (target.has_parent_path()) fs::create_directories(target.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Reads the whole file in binary mode through its stream buffer in one step.
Bytes readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

bool exists(const std::string& path) { return fs::exists(path); }

// Only regular files are listed, so empty folders do not show; sorting makes the result
// independent of directory order and directly comparable.
std::vector<std::pair<std::string, Bytes>> listTree(const std::string& root) {
    std::vector<std::pair<std::string, Bytes>> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file())
            files.emplace_back(fs::relative(entry.path(), root).string(), readFile(entry.path().string()));
    std::sort(files.begin(), files.end());
    return files;
}

// Little-endian two's complement: 600 gives bytes 0x58, 0x02, 0, 0, and -1 gives four 0xFF bytes.
Bytes le32(int32_t value) {
    uint32_t bits = static_cast<uint32_t>(value);
    Bytes out(4, '\0');
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<char>(bits >> (8 * i));
    return out;
}

// A zero-filled 176-byte head: magic at 0, table size at 64, total size at 68, package at 72 and
// count at 172; the magic must fit in 64 bytes and the package in 100 for the fields to stay
// apart.
Bytes headBytes(
    const std::string& magic, int32_t tableSize, int32_t totalSize, const std::string& package, int32_t count) {
    Bytes head(176, '\0');
    head.replace(0, magic.size(), magic);
    head.replace(64, 4, le32(tableSize));
    head.replace(68, 4, le32(totalSize));
    head.replace(72, package.size(), package);
    head.replace(172, 4, le32(count));
    return head;
}

Bytes goldenUnion(const std::string& package, const std::vector<Entry>& entries) {
    // Each record takes 12 bytes plus its path; contents is the sum of entry lengths, and the
    // total is 176 + table + contents.
    int32_t table = 0, contents = 0;
    for (const auto& e : entries) {
        table += 12 + static_cast<int32_t>(e.path.size());
        contents += static_cast<int32_t>(e.bytes.size());
    }
    Bytes out =
        headBytes("zarn union file", table, 176 + table + contents, package, static_cast<int32_t>(entries.size()));
    // Offsets are absolute from the start of the file and follow entry order; one entry "a"
    // holding "xy" gives table 13, offset 189 and total 191.
    int32_t offset = 176 + table;
    for (const auto& e : entries) {
        out += le32(static_cast<int32_t>(e.path.size())) + e.path + le32(offset) +
               le32(static_cast<int32_t>(e.bytes.size()));
        offset += static_cast<int32_t>(e.bytes.size());
    }
    for (const auto& e : entries)
        out += e.bytes;
    return out;
}

Bytes goldenPatch(const std::string& package,
                  const std::vector<std::pair<std::string, int32_t>>& lost,
                  const std::vector<Entry>& add,
                  const std::vector<Entry>& modify) {
    int32_t tables = 0, contents = 0;
    for (const auto& l : lost)
        tables += 12 + static_cast<int32_t>(l.first.size());
    for (const auto* list : {&add, &modify})
        for (const auto& e : *list) {
            tables += 12 + static_cast<int32_t>(e.path.size());
            contents += static_cast<int32_t>(e.bytes.size());
        }
    // Four heads of 176 bytes (main, lost, add, modify) take 704 bytes, so the contents begin at
    // 704 plus all record sizes.
    const int32_t s = 704 + tables;
    Bytes out = headBytes(
        "zarn union patch", 0, s + contents, package, static_cast<int32_t>(lost.size() + add.size() + modify.size()));
    out += headBytes("lost", 0, 0, "", static_cast<int32_t>(lost.size()));
    // Lost entries have no bytes: each record points at s and carries only its old length.
    for (const auto& l : lost)
        out += le32(static_cast<int32_t>(l.first.size())) + l.first + le32(s) + le32(l.second);
    // One running offset spans the add and then the modify list, matching the order in which their
    // bytes are appended below.
    int32_t offset = s;
    for (const auto& [name, list] : {std::make_pair("add", &add), std::make_pair("modify", &modify)}) {
        out += headBytes(name, 0, 0, "", static_cast<int32_t>(list->size()));
        for (const auto& e : *list) {
            out += le32(static_cast<int32_t>(e.path.size())) + e.path + le32(offset) +
                   le32(static_cast<int32_t>(e.bytes.size()));
            offset += static_cast<int32_t>(e.bytes.size());
        }
    }
    for (const auto& e : add)
        out += e.bytes;
    for (const auto& e : modify)
        out += e.bytes;
    return out;
}
