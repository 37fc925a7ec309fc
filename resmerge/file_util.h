// File helpers of resmerge: whole-file loading, owned FILE handles, bounded range copies and
// the outputs that only appear at their targets once complete.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "atomic_output.h"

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

// Every file resmerge writes (union, patch, rebuilt union, extracted entry) goes through an
// AtomicOutput: it appears under its name only when complete, and a failure at any point (a full
// disk, a damaged input found part way) leaves no file, cut or empty, and an earlier file at that
// name as it was. A failure is named on standard error once: "cannot create" when the file cannot
// be made, "cannot complete" when it cannot be named, "cannot write" when it is given up before.
class MoxOutput {
public:
    MoxOutput() = default;
    MoxOutput(const MoxOutput&) = delete;
    MoxOutput& operator=(const MoxOutput&) = delete;
    ~MoxOutput();

    // The output's stream, with a buffer of `bufferSize` bytes (0: stdio's own); null when the
    // file cannot be made.
    FILE* open(const std::string& target, size_t bufferSize);
    bool commit();

private:
    AtomicOutput out_;
    std::string target_;
    bool settled_ = true;  // nothing to report: not opened, committed, or already reported
};

class FileUtil {
public:
    // Whole file plus a NUL byte, released with free(); null on failure or for an empty file.
    static char* loadFilecontext(const char* path, int* length);

    static FilePtr open(const char* path, const char* mode);
    // Size of an open file (the position is left at its end); -1 when it cannot be told.
    static long long sizeOf(FILE* file);
    // Bytes from the stream's position to the end of the file; -1 when it cannot be told.
    static long long remaining(FILE* file);
    // Position of an output written front to back, also after copyRange appended to it.
    static long long tell(FILE* out);
    // Range transfers read the input by position (its stdio position is neither used nor moved)
    // and append to the output at its descriptor's position.
    static CopyStatus copyRange(FILE* in, long long offset, long long length, FILE* out, CopyBuffer& buffer);
    static CompareStatus compareRanges(
        FILE* a, long long offsetA, FILE* b, long long offsetB, long long length, CopyBuffer& buffer);
};
