// Loading the file image of a package, and the errors of a read.
#include "package/binary_input_archive.h"

#include <cstdio>
#include <new>

#include <sys/stat.h>

#include "package/cereal_config.h"

namespace {

struct FileCloser {
    void operator()(FILE* file) const { fclose(file); }
};

}  // namespace

BinaryInputArchive::BinaryInputArchive(const std::string& path) {
    std::unique_ptr<FILE, FileCloser> file(fopen(path.c_str(), "rb"));
    struct stat status;
    // Only regular files: a directory opens but has no size to read.
    if (!file || fstat(fileno(file.get()), &status) != 0 || !S_ISREG(status.st_mode)) {
        fail("Failed to read file");
    }
    if (fseek(file.get(), 0, SEEK_END) != 0) {
        fail("Failed to read file");
    }
    long end = ftell(file.get());
    if (end <= 0 || fseek(file.get(), 0, SEEK_SET) != 0) {
        fail("Failed to read file");
    }
    size_ = static_cast<size_t>(end);
    file_.reset(new (std::nothrow) uint8_t[size_]);
    if (!file_) {
        fail("Failed to malloc memory");  // the documented words, kept though new allocates
    }
    if (fread(file_.get(), 1, size_, file.get()) != size_) {
        file_.reset();
        fail("Failed to read file");
    }
    data_ = file_.get();
}

void BinaryInputArchive::fail(const char* message) { throw cereal::Exception(message); }
