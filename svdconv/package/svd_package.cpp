// Writing a package through cereal's binary archive into a temporary file that replaces the
// target once complete, and reading it back through BinaryInputArchive.
#include "package/svd_package.h"

#include <cstdio>
#include <fstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "package/binary_input_archive.h"
#include "package/cereal_config.h"

namespace {

// The permissions a plainly created file gets, so that a renamed temporary file looks like one.
mode_t plainFileMode() {
    static const mode_t mode = [] {
        mode_t mask = umask(0);
        umask(mask);
        return static_cast<mode_t>(0666 & ~mask);
    }();
    return mode;
}

// A uniquely named file beside the target; removed on destruction unless moved onto the target.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::string& target) {
        std::string name = target + ".XXXXXX";
        int fd = mkstemp(name.data());
        if (fd >= 0) {
            fchmod(fd, plainFileMode());
            close(fd);
            path_ = name;
        }
    }
    ~TemporaryFile() {
        if (!path_.empty()) {
            remove(path_.c_str());
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // Empty when no file could be created; a stream opened on it then accepts no bytes.
    const std::string& path() const { return path_; }

    bool moveTo(const std::string& target) {
        if (path_.empty() || rename(path_.c_str(), target.c_str()) != 0) {
            return false;
        }
        path_.clear();
        return true;
    }

private:
    std::string path_;
};

}  // namespace

void SVDPackage::serializeToFile(const std::string& path) {
    TemporaryFile temporary(path);
    {
        std::ofstream stream(temporary.path(), std::ios::binary | std::ios::trunc);
        // A stream that could not be opened accepts nothing, and the first value written fails
        // with cereal's "Failed to write ..." message.
        cereal::BinaryOutputArchive archive(stream);
        archive(*this);
        stream.close();
        if (!stream) {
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
