// AtomicOutput: an output file that takes its target's name only once complete, so that the
// target never holds part of an output and a failed write leaves it as it was.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

class AtomicOutput {
public:
    AtomicOutput() = default;
    explicit AtomicOutput(std::string target) { open(std::move(target)); }
    // Discards the file unless commit() succeeded: an unnamed one vanishes, a named one is removed.
    ~AtomicOutput();
    AtomicOutput(const AtomicOutput&) = delete;
    AtomicOutput& operator=(const AtomicOutput&) = delete;

    // Makes a new file in the target's directory, with the mode a plain fopen gives a new file
    // (0666 less the umask): unnamed where the file system allows it, otherwise under a temporary
    // name ".<name>.XXXXXX" beside the target. False, with errno telling why, when none can be made.
    bool open(std::string target);
    bool isOpen() const { return fd_ >= 0; }

    // A stdio stream over the file, made on the first call with a buffer of `bufferSize` bytes (0:
    // stdio's own); null when the file is not open or no stream can be made.
    FILE* stream(std::size_t bufferSize = 0);
    // Writes all `size` bytes straight to the descriptor; returns how many were written before an
    // error.
    std::size_t write(const void* data, std::size_t size);

    // Flushes the stream and gives the complete file the target's name, replacing whatever file
    // had it. False, with errno telling why, when that fails: the file is then discarded and the
    // target is as it was.
    bool commit();

private:
    bool closeFile();
    void discard();
    bool fail();  // discards, keeping errno

    std::string target_;
    std::string temporary_;     // the file's name while it has one other than the target's
    std::vector<char> buffer_;  // the stream's buffer; the stream is closed before it goes
    FILE* stream_ = nullptr;
    int fd_ = -1;
};
