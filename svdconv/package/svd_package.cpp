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
#include "atomic_output.h"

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

// Passes what an archive writes on to the package file; a file that could not be made takes
// nothing.
class FileBuffer : public std::streambuf {
public:
    void setFile(AtomicOutput& file) { file_ = &file; }

protected:
    std::streamsize xsputn(const char* data, std::streamsize count) override {
        if (!file_->isOpen()) {
            return 0;
        }
        return static_cast<std::streamsize>(file_->write(data, static_cast<size_t>(count)));
    }

private:
    AtomicOutput* file_ = nullptr;
};

// The buffer, its stream, the archive over it and the block the values are gathered in, and an
// archive over the file, made once per thread and used for package after package: setting up a
// stream (its locale) and an archive (its tables) costs more than writing a small package. The
// archives keep nothing of a package but pointer tables, which records do not use.
struct PackageWriter {
    PackageBuffer buffer;
    std::ostream stream{&buffer};
    cereal::BinaryOutputArchive archive{stream};
    BlockOutputArchive::Block block;
    FileBuffer fileBuffer;
    std::ostream fileStream{&fileBuffer};
    cereal::BinaryOutputArchive fileArchive{fileStream};
};

}  // namespace

namespace {

PackageWriter& threadWriter() {
    static thread_local PackageWriter writer;
    return writer;
}

// Puts `package` into the writer's buffer.
void writeIntoBuffer(PackageWriter& writer, SVDPackage& package) {
    writer.buffer.restart();
    BlockOutputArchive blocks(writer.archive, writer.block);
    blocks(package);
    blocks.flush();
}

}  // namespace

std::vector<uint8_t> SVDPackage::serializeToBytes() {
    PackageWriter& writer = threadWriter();
    writeIntoBuffer(writer, *this);
    const PackageBuffer& buffer = writer.buffer;
    const auto* bytes = reinterpret_cast<const uint8_t*>(buffer.data());
    return std::vector<uint8_t>(bytes, bytes + buffer.size());
}

void SVDPackage::serializeToFile(const std::string& path) {
    PackageWriter& writer = threadWriter();
    AtomicOutput file(path);
    writer.fileBuffer.setFile(file);
    if (!file.isOpen()) {
        // Where no file could be made, the archive fails on the first value of the package, the
        // four-byte count of its elements, and says so in cereal's words.
        writer.fileArchive(cereal::make_size_tag(static_cast<cereal::size_type>(elements.size())));
    }
    writeIntoBuffer(writer, *this);
    const PackageBuffer& buffer = writer.buffer;
    // One write of the whole package: the archive tells a short one (a full disk) for it.
    writer.fileArchive(cereal::binary_data(buffer.data(), buffer.size()));
    if (!file.commit()) {
        throw cereal::Exception("Failed to write " + path);
    }
}

void SVDPackage::serializeFromFile(const std::string& path) {
    BinaryInputArchive archive(path);
    archive(*this);
}

void SVDPackage::serializeFromBytes(const uint8_t* data, size_t size) {
    BinaryInputArchive archive(data, size);
    archive(*this);
}
