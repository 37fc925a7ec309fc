// An unnamed file (O_TMPFILE) linked under the target's name when complete costs the file
// system less than a named temporary file renamed over the target: the directory is changed
// once instead of three times. A target that exists already is replaced through a temporary
// name and a rename, which is atomic; file systems without unnamed files, and systems where
// they cannot be named, get the named temporary file from the start.
#include "package/package_output_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Tries the short names ".svdconv-<process>-<n>.tmp" in `directory` until `make` succeeds with
// one or fails for another reason than the name being taken. Returns the name used, or "" when
// none could be made. The name does not grow with the target's, so that a target name at the
// length limit still works.
template <class Make>
std::string makeTemporaryName(const std::string& directory, Make make) {
    static const std::string process = std::to_string(getpid());
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        std::string name = directory + "/.svdconv-" + process + "-" + std::to_string(attempt) + ".tmp";
        if (make(name)) {
            return name;
        }
        if (errno != EEXIST) {
            break;
        }
    }
    return {};
}

// Gives the unnamed file open as `fd` the name `name`; fails with EEXIST when the name is taken.
// Linking a descriptor directly needs a privilege on older kernels; the link through /proc does
// not, and is used once the direct one has been refused.
bool linkUnnamed(int fd, const std::string& name) {
    static bool direct = true;
    if (direct) {
        if (linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) {
            return true;
        }
        if (errno != ENOENT && errno != EPERM) {
            return false;
        }
        direct = false;
    }
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    return linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

// Opens an unnamed file in `directory` with the permissions a plainly created file gets (0666
// less the umask); -1 when the file system has none.
int openUnnamed(const std::string& directory) {
    return open(directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
}

// Whether an unnamed file can be given a name at all: a kernel that wants a privilege for the
// direct link, on a system without /proc, leaves only named temporary files. Tried once per run
// with an empty throwaway file, before a package could be lost to it.
bool unnamedFilesCanBeNamed(const std::string& directory) {
    static int known = -1;
    if (known < 0) {
        const int fd = openUnnamed(directory);
        if (fd < 0) {
            return false;  // asked again beside the next package
        }
        const std::string name = makeTemporaryName(directory, [fd](const std::string& candidate) {
            return linkUnnamed(fd, candidate);
        });
        close(fd);
        known = name.empty() ? 0 : 1;
        if (!name.empty()) {
            unlink(name.c_str());
        }
    }
    return known == 1;
}

// The directory of `target`: "." for a bare name, "/" for a file in the root. It is written over
// the string of the previous call, which a run writing package after package into one
// directory reuses; the result is valid until the next call.
const std::string& directoryOf(const std::string& target) {
    static thread_local std::string directory;
    const char* slash = static_cast<const char*>(memrchr(target.data(), '/', target.size()));
    if (!slash) {
        directory = ".";
    } else {
        directory.assign(target, 0, std::max<size_t>(static_cast<size_t>(slash - target.data()), 1));
    }
    return directory;
}

}  // namespace

PackageOutputFile::PackageOutputFile(std::string target) : target_(std::move(target)) {
    const std::string& directory = directoryOf(target_);
    if (unnamedFilesCanBeNamed(directory)) {
        fd_ = openUnnamed(directory);
    }
    if (fd_ < 0) {
        temporary_ = makeTemporaryName(directory, [this](const std::string& name) {
            fd_ = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            return fd_ >= 0;
        });
    }
}

PackageOutputFile::~PackageOutputFile() {
    if (fd_ >= 0) {
        close(fd_);
    }
    if (!temporary_.empty()) {
        unlink(temporary_.c_str());
    }
}

size_t PackageOutputFile::write(const char* data, size_t size) {
    size_t written = 0;
    while (fd_ >= 0 && written < size) {
        const ssize_t got = ::write(fd_, data + written, size - written);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        written += static_cast<size_t>(got);
    }
    return written;
}

bool PackageOutputFile::commit() {
    if (fd_ < 0) {
        return false;
    }
    if (temporary_.empty()) {
        if (linkUnnamed(fd_, target_)) {
            return true;
        }
        if (errno != EEXIST) {
            return false;
        }
        temporary_ =
            makeTemporaryName(directoryOf(target_), [this](const std::string& name) { return linkUnnamed(fd_, name); });
        if (temporary_.empty()) {
            return false;
        }
    }
    // Close errors of a named file are write errors the target must not receive.
    const int fd = fd_;
    fd_ = -1;
    if (close(fd) != 0 || rename(temporary_.c_str(), target_.c_str()) != 0) {
        return false;
    }
    temporary_.clear();
    return true;
}
