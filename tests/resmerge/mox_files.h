// Helpers of the resmerge suites: file writing and reading, and golden union and patch files
// built byte by byte.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

using Bytes = std::string;

void writeFile(const std::string& path, const Bytes& bytes);  // creates parent directories
Bytes readFile(const std::string& path);
bool exists(const std::string& path);
// Every regular file under root, relative path to contents.
std::vector<std::pair<std::string, Bytes>> listTree(const std::string& root);

// Golden files written straight from the format: little-endian fields, 176-byte heads.
struct Entry {
    std::string path;
    Bytes bytes;
};
Bytes le32(int32_t value);
Bytes headBytes(
    const std::string& magic, int32_t tableSize, int32_t totalSize, const std::string& package, int32_t count);
Bytes goldenUnion(const std::string& package, const std::vector<Entry>& entries);
// lost entries carry only their old length.
Bytes goldenPatch(const std::string& package,
                  const std::vector<std::pair<std::string, int32_t>>& lost,
                  const std::vector<Entry>& add,
                  const std::vector<Entry>& modify);
