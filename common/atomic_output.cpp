// An unnamed file (O_TMPFILE) linked under the target's name when complete costs the file system
// less than a named temporary file renamed over the target: the directory is changed once
// instead of three times. A target that exists already is replaced through a temporary name and
// a rename, which is atomic; file systems without unnamed files, and systems where they cannot be
// named, get the named temporary file from the start.
#include "atomic_output.h"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <random>

#include <fcntl.h>
#include <unistd.h>

#include "path_text.h"

namespace {

// Six letters and digits, different from call to call and from process to process.
std::string randomSuffix() {
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937_64 engine{std::random_device{}()};
    std::uint64_t bits = engine();
    std::string suffix(6, ' ');
    for (char& letter : suffix) {
        letter = kLetters[bits % (sizeof kLetters - 1)];
        bits /= sizeof kLetters - 1;
    }
    return suffix;
}

// Tries temporary names ".<name>.XXXXXX" beside `target` until `make` succeeds with one or fails
// for another reason than the name being taken. Returns the name used, or "" when none could be
// made. At most 64 bytes of the target's name go in, so that a target name at the file system's
// length limit still gets a temporary name.
template <class Make>
std::string makeTemporaryName(const std::string& target, Make make) {
    const std::string_view name = fileNameOf(target);
    const std::string prefix =
        target.substr(0, target.size() - name.size()) + "." + std::string(name.substr(0, 64)) + ".";
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string temporary = prefix + randomSuffix();
        if (make(temporary)) return temporary;
        if (errno != EEXIST) break;
    }
    return {};
}

// Gives the unnamed file open as `fd` the name `name`; fails with EEXIST when the name is taken.
// Linking a descriptor directly needs a privilege on older kernels; the link through /proc does
// not, and is used once the direct one has been refused.
bool linkUnnamed(int fd, const std::string& name) {
    static std::atomic<bool> direct{true};
    if (direct) {
        if (linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) return true;
        if (errno != ENOENT && errno != EPERM) return false;
        direct = false;
    }
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    return linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

// Opens an unnamed file in `directory` with the mode a plainly created file gets; -1 when the
// file system has none.
int openUnnamed(const std::string& directory) {
    return ::open(directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
}

// Whether an unnamed file can be given a name at all: a kernel that wants a privilege for the
// direct link, on a system without /proc, leaves only named temporary files. Tried once per run
// with an empty throwaway file beside the first target, before an output could be lost to it.
bool unnamedFilesCanBeNamed(const std::string& target, const std::string& directory) {
    static std::atomic<int> known{-1};
    if (known < 0) {
        const int fd = openUnnamed(directory);
        if (fd < 0) return false;  // asked again beside the next output
        const std::string name =
            makeTemporaryName(target, [fd](const std::string& candidate) { return linkUnnamed(fd, candidate); });
        close(fd);
        known = name.empty() ? 0 : 1;
        if (!name.empty()) unlink(name.c_str());
    }
    return known == 1;
}

}  // namespace

AtomicOutput::~AtomicOutput() {
    const int error = errno;
    discard();
    errno = error;
}

bool AtomicOutput::open(std::string target) {
    discard();
    target_ = std::move(target);
    // Outputs come one after another into the same directory: its path keeps its storage.
    thread_local std::string directory;
    directory.assign(directoryOf(target_));
    if (unnamedFilesCanBeNamed(target_, directory)) fd_ = openUnnamed(directory);
    if (fd_ < 0) {
        temporary_ = makeTemporaryName(target_, [this](const std::string& name) {
            // 0666 before the umask, as fopen creates files; mkstemp would make the file private.
            fd_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            return fd_ >= 0;
        });
    }
    return fd_ >= 0;
}

FILE* AtomicOutput::stream(std::size_t bufferSize) {
    if (stream_ == nullptr && fd_ >= 0) {
        stream_ = fdopen(fd_, "wb");
        if (stream_ != nullptr && bufferSize > 0) {
            buffer_.resize(bufferSize);
            setvbuf(stream_, buffer_.data(), _IOFBF, buffer_.size());
        }
    }
    return stream_;
}

std::size_t AtomicOutput::write(const void* data, std::size_t size) {
    const char* bytes = static_cast<const char*>(data);
    std::size_t written = 0;
    while (fd_ >= 0 && written < size) {
        const ssize_t got = ::write(fd_, bytes + written, size - written);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        written += std::size_t(got);
    }
    return written;
}

bool AtomicOutput::commit() {
    if (fd_ < 0) {
        errno = EBADF;
        return false;
    }
    if (stream_ != nullptr && (std::fflush(stream_) != 0 || std::ferror(stream_))) return fail();
    if (temporary_.empty()) {
        if (linkUnnamed(fd_, target_)) {
            if (closeFile()) return true;
            // The name was free a moment ago, so the file at the target is this one.
            const int error = errno;
            unlink(target_.c_str());
            errno = error;
            return false;
        }
        if (errno != EEXIST) return fail();
        temporary_ = makeTemporaryName(target_, [this](const std::string& name) { return linkUnnamed(fd_, name); });
        if (temporary_.empty()) return fail();
    }
    // Close errors of a named file are write errors the target must not receive.
    if (!closeFile() || std::rename(temporary_.c_str(), target_.c_str()) != 0) return fail();
    temporary_.clear();
    return true;
}

bool AtomicOutput::closeFile() {
    const int result = stream_ != nullptr ? std::fclose(stream_) : ::close(fd_);
    stream_ = nullptr;
    fd_ = -1;
    return result == 0;
}

void AtomicOutput::discard() {
    if (fd_ >= 0) closeFile();
    if (!temporary_.empty()) {
        unlink(temporary_.c_str());
        temporary_.clear();
    }
}

bool AtomicOutput::fail() {
    const int error = errno;
    discard();
    errno = error;
    return false;
}
