// Writing a package through cereal's binary archive into memory and from there, in one write,
// into a file that takes the target's name once complete; reading it back through
// BinaryInputArchive.
#include "package/svd_package.h"

#include <algorithm>
#include <cstring>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "package/binary_input_archive.h"
#include "package/cereal_config.h"
#include "package/package_output_file.h"

namespace {

// Collects what the archive writes, so that the file gets one write instead of cereal's many
// small ones. The archive hands over one value at a time (mostly 1, 4 or 8 bytes), so copies of
// those sizes are fixed-size moves. Without a file it accepts nothing, and the first value
// written fails with cereal's "Failed to write ..." message, as a stream on a file that could
// not be created does.
class PackageBuffer : public std::streambuf {
public:
    // Empties the buffer for the next package, keeping its storage.
    void restart(bool accepting) {
        accepting_ = accepting;
        next_ = storage_.data();
        end_ = accepting ? next_ + storage_.size() : next_;
    }
    const char* data() const { return storage_.data(); }
    size_t size() const { return static_cast<size_t>(next_ - storage_.data()); }

protected:
    std::streamsize xsputn(const char* data, std::streamsize count) override {
        const size_t size = static_cast<size_t>(count);
        if (static_cast<size_t>(end_ - next_) < size && !grow(size)) {
            return 0;
        }
        switch (size) {
            case 0: break;  // an empty list or string, whose data may be null
            case 1: *next_ = *data; break;
            case 4: std::memcpy(next_, data, 4); break;
            case 8: std::memcpy(next_, data, 8); break;
            default: std::memcpy(next_, data, size); break;
        }
        next_ += size;
        return count;
    }
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) {
            return traits_type::eof();
        }
        const char byte = traits_type::to_char_type(c);
        return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
    }

private:
    // Makes room for `size` more bytes; false when the buffer accepts nothing.
    bool grow(size_t size) {
        if (!accepting_) {
            return false;
        }
        const size_t used = this->size();
        storage_.resize(std::max(2 * storage_.size(), used + size));
        next_ = storage_.data() + used;
        end_ = storage_.data() + storage_.size();
        return true;
    }

    std::vector<char> storage_ = std::vector<char>(64 * 1024);
    char* next_ = storage_.data();
    char* end_ = next_;
    bool accepting_ = false;
};

// The buffer, its stream and the archive over it, made once per thread and used for package
// after package: setting up a stream (its locale) and an archive (its tables) costs more than
// writing a small package. The archive keeps nothing of a package but pointer tables, which
// records do not use.
struct PackageWriter {
    PackageBuffer buffer;
    std::ostream stream{&buffer};
    cereal::BinaryOutputArchive archive{stream};
};

// Runs the archive over a package with every call inside inlined: cereal hands each value to
// its own small function, and the calls cost more than the copies.
[[gnu::flatten]] void archivePackage(cereal::BinaryOutputArchive& archive, SVDPackage& package) {
    archive(package);
}

}  // namespace

void SVDPackage::serializeToFile(const std::string& path) {
    static thread_local PackageWriter writer;
    PackageOutputFile file(path);
    PackageBuffer& buffer = writer.buffer;
    buffer.restart(file.isOpen());
    archivePackage(writer.archive, *this);
    // A short write (a full disk) is told in cereal's words, for the one write of the package.
    const size_t written = file.write(buffer.data(), buffer.size());
    if (written != buffer.size()) {
        throw cereal::Exception("Failed to write " + std::to_string(buffer.size()) + " bytes to output stream! Wrote " +
                                std::to_string(written));
    }
    if (!file.commit()) {
        throw cereal::Exception("Failed to write " + path);
    }
}

void SVDPackage::serializeFromFile(const std::string& path) {
    BinaryInputArchive archive(path);
    archive(*this);
}
