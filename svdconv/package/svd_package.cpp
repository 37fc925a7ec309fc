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
#include "package/block_output_archive.h"
#include "package/cereal_config.h"
#include "package/package_output_file.h"

namespace {

// Collects what the archive writes, so that the file gets one write instead of one per block.
class PackageBuffer : public std::streambuf {
public:
    // Empties the buffer for the next package, keeping its storage.
    void restart() { next_ = storage_.data(); }
    const char* data() const { return storage_.data(); }
    size_t size() const { return static_cast<size_t>(next_ - storage_.data()); }

protected:
    std::streamsize xsputn(const char* data, std::streamsize count) override {
        const size_t size = static_cast<size_t>(count);
        if (static_cast<size_t>(end_ - next_) < size) {
            grow(size);
        }
        if (size > 0) {
            std::memcpy(next_, data, size);
            next_ += size;
        }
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
    // Makes room for `size` more bytes.
    void grow(size_t size) {
        const size_t used = this->size();
        storage_.resize(std::max(2 * storage_.size(), used + size));
        next_ = storage_.data() + used;
        end_ = storage_.data() + storage_.size();
    }

    std::vector<char> storage_ = std::vector<char>(64 * 1024);
    char* next_ = storage_.data();
    char* end_ = next_ + storage_.size();
};

// The buffer, its stream, the archive over it and the block the values are gathered in, made
// once per thread and used for package after package: setting up a stream (its locale) and an
// archive (its tables) costs more than writing a small package. The archive keeps nothing of a
// package but pointer tables, which records do not use.
struct PackageWriter {
    PackageBuffer buffer;
    std::ostream stream{&buffer};
    cereal::BinaryOutputArchive archive{stream};
    BlockOutputArchive::Block block;
};

// cereal's words for a write that stopped short.
cereal::Exception shortWrite(size_t requested, size_t written) {
    return cereal::Exception("Failed to write " + std::to_string(requested) + " bytes to output stream! Wrote " +
                             std::to_string(written));
}

}  // namespace

void SVDPackage::serializeToFile(const std::string& path) {
    static thread_local PackageWriter writer;
    PackageOutputFile file(path);
    if (!file.isOpen()) {
        // Where no file could be made, cereal's archive over a stream on it fails on the first
        // value of the package: the four-byte count of its elements.
        throw shortWrite(sizeof(cereal::size_type), 0);
    }
    PackageBuffer& buffer = writer.buffer;
    buffer.restart();
    BlockOutputArchive blocks(writer.archive, writer.block);
    blocks(*this);
    blocks.flush();
    // A short write (a full disk) is told for the one write of the package.
    const size_t written = file.write(buffer.data(), buffer.size());
    if (written != buffer.size()) {
        throw shortWrite(buffer.size(), written);
    }
    if (!file.commit()) {
        throw cereal::Exception("Failed to write " + path);
    }
}

void SVDPackage::serializeFromFile(const std::string& path) {
    BinaryInputArchive archive(path);
    archive(*this);
}
