// File helpers of resmerge: whole-file loading, owned FILE handles, bounded range copies and
// outputs that only appear at their target once complete.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

struct FileCloser {
  void operator()(FILE* file) const {
    if (file) fclose(file);
  }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

// An input opened for reading with its size, so that every offset and length read from it can
// be checked against what the file really holds before it is used.
struct SourceFile {
  FilePtr file;
  long long size = -1;

  bool open(const char* path);
  bool holds(long long offset, long long length) const {
    return offset >= 0 && length >= 0 && size >= 0 && offset <= size && length <= size - offset;
  }
};

enum class CopyStatus { ok, readFailed, writeFailed };
enum class CompareStatus { same, differ, readFailed };

// Buffer for range transfers: entry bytes move in chunks of at most kChunk bytes, so memory
// stays bounded whatever the entry sizes are.
class CopyBuffer {
 public:
  static constexpr size_t kChunk = 1 << 20;
  char* data(size_t index = 0);

 private:
  std::vector<char> bytes_[2];
};

class FileUtil {
 public:
  // Whole file plus a NUL byte, released with free(); null on failure or for an empty file.
  static char* loadFilecontext(const char* path, int* length);

  static FilePtr open(const char* path, const char* mode);
  // An output that takes whole chunks: written unbuffered, one system call per chunk.
  static FilePtr createUnbuffered(const char* path);
  // Size of an open file (the position is left at its end); -1 when it cannot be told.
  static long long sizeOf(FILE* file);
  // Position of an output written front to back, also after copyRange appended to it.
  static long long tell(FILE* out);
  // Range transfers read the input by position (its stdio position is neither used nor moved)
  // and append to the output at its descriptor's position.
  static CopyStatus copyRange(FILE* in, long long offset, long long length, FILE* out,
                              CopyBuffer& buffer);
  static CompareStatus compareRanges(FILE* a, long long offsetA, FILE* b, long long offsetB,
                                     long long length, CopyBuffer& buffer);
};

// Output written to a temporary file beside the target and renamed over it by commit(); a file
// never committed is removed, so a failed run leaves the target as it was.
class AtomicFile {
 public:
  AtomicFile() = default;
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;
  ~AtomicFile();

  bool create(const std::string& target);
  FILE* get() const { return file_.get(); }
  bool commit();

 private:
  std::string target_;
  std::string temp_;
  std::vector<char> buffer_;  // stdio buffer of file_, declared first so that it outlives it
  FilePtr file_;
};
