// An output file written under a temporary name beside its target and renamed over the
// target only when complete, so a failed write never leaves a partial file behind.
#pragma once

#include <cstdio>
#include <string>

class AtomicOutput {
public:
    explicit AtomicOutput(std::string target);
    ~AtomicOutput();  // removes the temporary file unless commit() succeeded
    AtomicOutput(const AtomicOutput&) = delete;
    AtomicOutput& operator=(const AtomicOutput&) = delete;

    FILE* file() const { return file_; }  // null when the temporary file could not be created
    // Flushes, closes and renames over the target; false (and nothing at the target) on any error.
    bool commit(bool writeFailed);

private:
    std::string target_;
    std::string temp_;
    FILE* file_ = nullptr;
};
