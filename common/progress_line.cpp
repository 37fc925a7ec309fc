// ProgressLine: the line is redrawn in place with a carriage return and "erase to end of line", cut
// to the terminal's width so that it never wraps (a wrapped line cannot be redrawn in place).
#include "progress_line.h"

#include <algorithm>

#include <sys/ioctl.h>
#include <unistd.h>

namespace {

constexpr auto kRedrawInterval = std::chrono::milliseconds(50);
constexpr const char kEraseLine[] = "\r\033[K";
constexpr size_t kDefaultWidth = 80;

void writeAll(int fd, const std::string& text) {
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n <= 0) return;  // a progress line is not worth failing a run over
        written += size_t(n);
    }
}

size_t terminalWidth(int fd) {
    winsize size{};
    return ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 ? size.ws_col : kDefaultWidth;
}

}  // namespace

ProgressLine::ProgressLine(std::string_view program, int fd, std::ostream& messages)
    : fd_(fd), active_(isatty(fd) == 1), program_(program), messages_(messages), wiping_(*this, messages.rdbuf()) {
    if (active_) messages_.rdbuf(&wiping_);
}

ProgressLine::~ProgressLine() {
    if (active_) messages_.rdbuf(wiping_.target());
    clear();
}

void ProgressLine::show(size_t done, std::string_view current) {
    if (!active_) return;
    const auto now = std::chrono::steady_clock::now();
    if (shown_ && now - lastDrawn_ < kRedrawInterval) return;
    lastDrawn_ = now;
    shown_ = true;

    std::string line = program_ + ": " + std::to_string(done) + " of " + std::to_string(total_) + " files done, now ";
    // The last column stays free: some terminals wrap when it is written.
    const size_t width = terminalWidth(fd_) - 1;
    if (line.size() + current.size() > width) {
        // The end of a long path says most: keep it, marked as cut.
        const size_t room = width > line.size() + 3 ? width - line.size() - 3 : 0;
        line += "...";
        current = current.substr(current.size() - std::min(room, current.size()));
    }
    line += current;
    if (line.size() > width) line.resize(width);
    text_ = kEraseLine;
    text_ += line;
    writeAll(fd_, text_);
}

void ProgressLine::clear() {
    if (!shown_) return;
    shown_ = false;
    writeAll(fd_, kEraseLine);
}

int ProgressLine::WipingBuffer::overflow(int c) {
    line_.clear();
    return traits_type::eq_int_type(c, traits_type::eof()) ? traits_type::not_eof(c) : target_->sputc(char(c));
}

std::streamsize ProgressLine::WipingBuffer::xsputn(const char* text, std::streamsize count) {
    line_.clear();
    return target_->sputn(text, count);
}
