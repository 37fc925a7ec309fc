// ProgressLine: one self-updating line on standard error for runs over many files ("3 of 120
// files done, now icon.png"), shown only when standard error is a terminal.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

class ProgressLine {
public:
    // `program` starts the line. Shown only when `fd` is a terminal: logs and pipes get nothing.
    explicit ProgressLine(std::string_view program, int fd = 2);
    // Clears the line, so that the shell prompt or the next message starts on a clean line.
    ~ProgressLine() { clear(); }
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    bool active() const { return active_; }
    void setTotal(size_t total) { total_ = total; }
    // `done` files of the total are finished and `current` is next. Redrawn at most every 50 ms
    // (the first call always): a terminal fed a line per file slows down a run over thousands.
    void show(size_t done, std::string_view current);
    // Wipes the line before anything else is printed on standard error.
    void clear();

private:
    int fd_;
    bool active_;
    bool shown_ = false;
    size_t total_ = 0;
    std::string program_;
    std::string text_;
    std::chrono::steady_clock::time_point lastDrawn_;
};
