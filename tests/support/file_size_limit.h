// FileSizeLimit: a disk that fills up part way, for the life of one object: files of this process
// cannot grow past `bytes` (writes fall short instead of raising SIGXFSZ); both are restored after.
#pragma once

#include <csignal>
#include <cstddef>

#include <sys/resource.h>

class FileSizeLimit {
public:
    explicit FileSizeLimit(std::size_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        savedHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limited = saved_;
        limited.rlim_cur = bytes;
        active_ = setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, savedHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    // Whether the limit holds (a hard limit below `bytes` refuses it).
    bool active() const { return active_; }

private:
    struct rlimit saved_ {};
    void (*savedHandler_)(int) = SIG_DFL;
    bool active_ = false;
};
