// ProgressLine: one self-updating line on standard error for runs over many files ("3 of 120
// files done, now icon.png"), shown only when standard error is a terminal.
#pragma once

#include <chrono>
#include <cstddef>
#include <iostream>
#include <streambuf>
#include <string>
#include <string_view>

class ProgressLine {
public:
    // `program` starts the line. Shown only when `fd` is a terminal: logs and pipes get nothing.
    // While it is, whatever is written to `messages` (standard error's stream, which shares the
    // terminal) first wipes the line, so that a message never starts behind the progress text.
    explicit ProgressLine(std::string_view program, int fd = 2, std::ostream& messages = std::cerr);
    // Clears the line, so that the shell prompt or the next message starts on a clean line.
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    bool active() const { return active_; }
    void setTotal(size_t total) { total_ = total; }
    // `done` files of the total are finished and `current` is next. Redrawn at most every 50 ms
    // (the first call always): a terminal fed a line per file slows down a run over thousands.
    void show(size_t done, std::string_view current);
    void clear();

private:
    // Passes everything on to the stream's own buffer, after wiping the line.
    class WipingBuffer : public std::streambuf {
    public:
        WipingBuffer(ProgressLine& line, std::streambuf* target) : line_(line), target_(target) {}
        std::streambuf* target() const { return target_; }

    protected:
        int overflow(int c) override;
        std::streamsize xsputn(const char* text, std::streamsize count) override;
        int sync() override { return target_->pubsync(); }

    private:
        ProgressLine& line_;
        std::streambuf* target_;
    };

    int fd_;
    bool active_;
    bool shown_ = false;
    size_t total_ = 0;
    std::string program_;
    std::string text_;
    std::chrono::steady_clock::time_point lastDrawn_;
    std::ostream& messages_;
    WipingBuffer wiping_;
};
