// File helpers of resmerge: whole-file loading, range copies and compares, output streams.
#include "file_util.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "log_interface.h"

namespace {
const char* const kTag = "FileUtil";

// Returns true only when fseeko reports success; callers read nothing after a failed seek.
bool seekTo(FILE* file, long long offset) { return fseeko(file, static_cast<off_t>(offset), SEEK_SET) == 0; }

// Reads exactly size bytes at offset straight from the descriptor: no stdio buffering and no
// seek, so one system call moves a whole chunk.
bool readAt(FILE* file, long long offset, char* into, size_t size) {
    const int fd = fileno(file);
    while (size > 0) {
        ssize_t got = pread(fd, into, size, static_cast<off_t>(offset));
        // A read interrupted by a signal is retried at the same offset.
        if (got < 0 && errno == EINTR) continue;
        // A return of 0 means the file ended before size bytes arrived, so an input cut short
        // reads as a failure, like an error.
        if (got <= 0) return false;
        into += got;
        offset += got;
        size -= static_cast<size_t>(got);
    }
    return true;
}
}  // namespace

// sizeOf leaves the position at the end, which is why the read below seeks back to 0 first.
char* FileUtil::loadFilecontext(const char* path, int* length) {
    vlog_print(2, kTag, "loadFilecontext path: %s", path);
    FilePtr file = open(path, "rb");
    if (!file) {
        vlog_print(5, kTag, "error in load file: %s", path);
        return nullptr;
    }
    long long size = sizeOf(file.get());
    // length is set even when null is returned: 0 for an empty file, -1 when the size cannot be
    // told, and at most INT_MAX.
    if (length) *length = static_cast<int>(std::min<long long>(size, INT_MAX));
    if (size <= 0) return nullptr;
    // Never allocate for a size an int cannot hold: such a file is not a resource text.
    char* buffer = size < INT_MAX ? static_cast<char*>(malloc(static_cast<size_t>(size) + 1)) : nullptr;
    if (!buffer) {
        vlog_print(5, kTag, "malloc memory failed when load file content");
        return nullptr;
    }
    // The extra NUL byte lets callers treat the content as a C string, for example as parser
    // input.
    buffer[size] = '\0';
    // A failed seek leaves got at 0, which never equals a positive size, so it is reported as a
    // read failure.
    size_t got = seekTo(file.get(), 0) ? fread(buffer, 1, static_cast<size_t>(size), file.get()) : 0;
    if (got != static_cast<size_t>(size)) {
        vlog_print(5, kTag, "read file failed ret: %d, len: %lld %s", static_cast<int>(got), size, path);
        free(buffer);
        return nullptr;
    }
    return buffer;
}

FilePtr FileUtil::open(const char* path, const char* mode) { return FilePtr(fopen(path, mode)); }

// Only an output that was opened but neither committed nor already reported reaches this message.
MoxOutput::~MoxOutput() {
    if (!settled_) fprintf(stderr, "resmerge: cannot write %s\n", target_.c_str());
}

FILE* MoxOutput::open(const std::string& target, size_t bufferSize) {
    target_ = target;
    FILE* stream = out_.open(target) ? out_.stream(bufferSize) : nullptr;
    if (!stream) fprintf(stderr, "resmerge: cannot create %s: %s\n", target.c_str(), strerror(errno));
    // A failed open was already reported, so it is marked settled; an open stream stays unsettled
    // until commit.
    settled_ = stream == nullptr;
    return stream;
}

bool MoxOutput::commit() {
    // Settled before the commit, so a failed commit gives only its own message and the destructor
    // adds none.
    settled_ = true;
    if (out_.commit()) return true;
    fprintf(stderr, "resmerge: cannot complete %s: %s\n", target_.c_str(), strerror(errno));
    return false;
}

// fflush pushes stdio's buffered bytes to the descriptor, and lseek then reads the descriptor's
// position. That position also counts bytes copy_file_range appended, which stdio's own position
// misses.
long long FileUtil::tell(FILE* out) {
    if (fflush(out) != 0) return -1;
    return static_cast<long long>(lseek(fileno(out), 0, SEEK_CUR));
}

long long FileUtil::sizeOf(FILE* file) {
    if (fseeko(file, 0, SEEK_END) != 0) return -1;
    return static_cast<long long>(ftello(file));
}

// Uses fstat rather than a seek to the end, so the stream's position is not moved. Example: at
// position 100 in a 1000-byte file it returns 900.
long long FileUtil::remaining(FILE* file) {
    struct stat status;
    const long long position = static_cast<long long>(ftello(file));
    if (position < 0 || fstat(fileno(file), &status) != 0) return -1;
    return static_cast<long long>(status.st_size) - position;
}

bool SourceFile::open(const char* path) {
    file = FileUtil::open(path, "rb");
    struct stat status;
    // size becomes -1 when the open or fstat fails, so holds() then rejects every range.
    size = file && fstat(fileno(file.get()), &status) == 0 ? static_cast<long long>(status.st_size) : -1;
    return file != nullptr;
}

char* CopyBuffer::data(size_t index) {
    // Each of the two chunks is allocated on first use and reused afterwards.
    if (bytes_[index].empty()) bytes_[index].resize(kChunk);
    return bytes_[index].data();
}

CopyStatus FileUtil::copyRange(FILE* in, long long offset, long long length, FILE* out, CopyBuffer& buffer) {
    if (length <= 0) return CopyStatus::ok;
    if (offset < 0) return CopyStatus::readFailed;
    // Buffered stdio bytes must reach the file before the kernel appends at the descriptor's
    // position, or they would land after the copied range.
    if (fflush(out) != 0) return CopyStatus::writeFailed;
    // The kernel copies between the two files without a pass through user memory, at the
    // descriptor's position (stdio's own idea of the position is left stale: see tell()). Where
    // the files do not allow it, or on an error the loop below can tell apart, bytes go through
    // the buffer.
    while (length > 0) {
        off_t from = static_cast<off_t>(offset);
        // The input offset goes through the local from, so the input descriptor's own offset is
        // untouched. The null output offset makes the kernel write at the output descriptor's
        // position and advance it.
        ssize_t done = copy_file_range(fileno(in), &from, fileno(out), nullptr, static_cast<size_t>(length), 0);
        if (done < 0 && errno == EINTR) continue;
        // Out-of-space and size-limit errors are reported as write failures with no buffered
        // retry.
        if (done < 0 && (errno == ENOSPC || errno == EDQUOT || errno == EFBIG)) return CopyStatus::writeFailed;
        // A return of 0 or any other error hands the rest to the buffered loop. That loop reports
        // readFailed if the input really ends early.
        if (done <= 0) break;
        offset += done;
        length -= done;
    }
    // The buffer is only touched when bytes remain, so a full kernel copy allocates nothing.
    char* chunk = length > 0 ? buffer.data() : nullptr;
    while (length > 0) {
        // Moves at most one chunk per step. Example: 2.5 MiB left gives steps of 1 MiB, 1 MiB and
        // 0.5 MiB.
        size_t step = static_cast<size_t>(std::min<long long>(length, CopyBuffer::kChunk));
        if (!readAt(in, offset, chunk, step)) return CopyStatus::readFailed;
        if (fwrite(chunk, 1, step, out) != step) return CopyStatus::writeFailed;
        offset += static_cast<long long>(step);
        length -= static_cast<long long>(step);
    }
    return CopyStatus::ok;
}

CompareStatus FileUtil::compareRanges(
    FILE* a, long long offsetA, FILE* b, long long offsetB, long long length, CopyBuffer& buffer) {
    if (length <= 0) return CompareStatus::same;
    if (offsetA < 0 || offsetB < 0) return CompareStatus::readFailed;
    // Chunks 0 and 1 are separate, so both ranges are held at once for memcmp.
    char* chunkA = buffer.data(0);
    char* chunkB = buffer.data(1);
    while (length > 0) {
        size_t step = static_cast<size_t>(std::min<long long>(length, CopyBuffer::kChunk));
        if (!readAt(a, offsetA, chunkA, step) || !readAt(b, offsetB, chunkB, step)) return CompareStatus::readFailed;
        // Stops at the first differing chunk. Example: over 3 MiB with a difference at 1.5 MiB, it
        // returns after reading 2 MiB from each file.
        if (memcmp(chunkA, chunkB, step) != 0) return CompareStatus::differ;
        offsetA += static_cast<long long>(step);
        offsetB += static_cast<long long>(step);
        length -= static_cast<long long>(step);
    }
    return CompareStatus::same;
}
