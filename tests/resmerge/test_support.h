// Helpers of the resmerge suites: a temporary directory, file writing and reading, a run of
// the program with its log lines, and golden union and patch files built byte by byte.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

using Bytes = std::string;

class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

void writeFile(const std::string& path, const Bytes& bytes);  // creates parent directories
Bytes readFile(const std::string& path);
bool exists(const std::string& path);
// Every regular file under root, relative path to contents.
std::vector<std::pair<std::string, Bytes>> listTree(const std::string& root);

struct RunResult {
  int status = -1;
  std::vector<std::string> lines;  // log lines with the time stamp and its space cut off
  bool stampsValid = true;         // every line started with "[mm-dd HH:MM:SS] "
};
// Runs the program in directory dir with the given arguments (each quoted for the shell).
RunResult runResmerge(const std::string& dir, const std::vector<std::string>& args);
bool hasLine(const RunResult& run, const std::string& line);

// Golden files written straight from the format: little-endian fields, 176-byte heads.
struct Entry {
  std::string path;
  Bytes bytes;
};
Bytes le32(int32_t value);
Bytes headBytes(const std::string& magic, int32_t tableSize, int32_t totalSize,
                const std::string& package, int32_t count);
Bytes goldenUnion(const std::string& package, const std::vector<Entry>& entries);
// lost entries carry only their old length.
Bytes goldenPatch(const std::string& package, const std::vector<std::pair<std::string, int32_t>>& lost,
                  const std::vector<Entry>& add, const std::vector<Entry>& modify);
