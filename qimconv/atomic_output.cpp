// Temporary-file-then-rename output.
#include "atomic_output.h"

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A short hidden name in the target's directory: appending to the target's own name could
// pass the file system's name length limit.
std::string temporaryName(const std::string& target)
{
    const std::size_t slash = target.find_last_of('/');
    const std::string directory = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    return directory + ".qimconv-XXXXXX";
}

}  // namespace

AtomicOutput::AtomicOutput(std::string target) : target_(std::move(target)), temp_(temporaryName(target_))
{
    const int fd = mkstemp(temp_.data());
    if (fd < 0) {
        temp_.clear();
        return;
    }
    // mkstemp creates the file private to the user; give it the mode a plain fopen would.
    static const mode_t mask = [] {
        const mode_t current = umask(0);
        umask(current);
        return current;
    }();
    fchmod(fd, 0666 & ~mask);
    file_ = fdopen(fd, "wb");
    if (file_ == nullptr) {
        close(fd);
        std::remove(temp_.c_str());
        temp_.clear();
    }
}

AtomicOutput::~AtomicOutput()
{
    if (file_ != nullptr)
        std::fclose(file_);
    if (!temp_.empty())
        std::remove(temp_.c_str());
}

bool AtomicOutput::commit(bool writeFailed)
{
    if (file_ == nullptr)
        return false;
    bool ok = !writeFailed && std::fflush(file_) == 0 && !std::ferror(file_);
    ok = std::fclose(file_) == 0 && ok;
    file_ = nullptr;
    if (ok && std::rename(temp_.c_str(), target_.c_str()) == 0) {
        temp_.clear();
        return true;
    }
    return false;
}
