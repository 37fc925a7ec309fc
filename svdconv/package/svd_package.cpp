// Writing a package through cereal's binary archive into a temporary file that replaces the
// target once complete, and reading it back through BinaryInputArchive.
#include "package/svd_package.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <ostream>

#include <ext/stdio_filebuf.h>
#include <fcntl.h>
#include <unistd.h>

#include "package/binary_input_archive.h"
#include "package/cereal_config.h"

namespace {

// A new file in the target's directory, created exclusively with the permissions a plainly
// created file gets; removed on destruction unless it was moved onto the target. Its short name
// does not grow with the target's, so a target name near the length limit still works.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::string& target) {
        static const std::string process = std::to_string(getpid());
        const std::filesystem::path directory = std::filesystem::path(target).parent_path();
        for (unsigned attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
            std::string name = (directory / (".svdconv-" + process + "-" + std::to_string(attempt) + ".tmp")).string();
            fd_ = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd_ >= 0) {
                path_ = std::move(name);
            } else if (errno != EEXIST) {
                break;
            }
        }
    }
    ~TemporaryFile() {
        if (fd_ >= 0) {
            close(fd_);
        }
        if (!path_.empty()) {
            remove(path_.c_str());
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // The open descriptor, handed over to the caller; -1 when no file could be created.
    int releaseDescriptor() {
        int fd = fd_;
        fd_ = -1;
        return fd;
    }

    bool moveTo(const std::string& target) {
        if (path_.empty() || rename(path_.c_str(), target.c_str()) != 0) {
            return false;
        }
        path_.clear();
        return true;
    }

private:
    int fd_ = -1;
    std::string path_;
};

}  // namespace

void SVDPackage::serializeToFile(const std::string& path) {
    TemporaryFile temporary(path);
    {
        // A binary file stream on the descriptor already open, which it closes. Without a file
        // it accepts nothing, and the first value written fails with cereal's "Failed to write
        // ..." message.
        __gnu_cxx::stdio_filebuf<char> file(temporary.releaseDescriptor(), std::ios::out | std::ios::binary);
        std::ostream stream(&file);
        cereal::BinaryOutputArchive archive(stream);
        archive(*this);
        if (!file.close()) {
            throw cereal::Exception("Failed to write " + path);
        }
    }
    if (!temporary.moveTo(path)) {
        throw cereal::Exception("Failed to write " + path);
    }
}

void SVDPackage::serializeFromFile(const std::string& path) {
    BinaryInputArchive archive(path);
    archive(*this);
}
