// Writing a package through cereal's binary archive into memory and from there, in one write,
// into a file that takes the target's name once complete; reading it back through
// BinaryInputArchive.
#include "package/svd_package.h"

#include <ostream>
#include <streambuf>
#include <string>

#include "package/binary_input_archive.h"
#include "package/cereal_config.h"
#include "package/package_output_file.h"

namespace {

// Collects what the archive writes, so that the file gets one write instead of cereal's many
// small ones. Without a file it accepts nothing, and the first value written fails with
// cereal's "Failed to write ..." message, as a stream on a file that could not be created does.
class PackageBuffer : public std::streambuf {
public:
    explicit PackageBuffer(bool accepting) : accepting_(accepting) {}
    const std::string& bytes() const { return bytes_; }

protected:
    std::streamsize xsputn(const char* data, std::streamsize size) override {
        if (!accepting_) {
            return 0;
        }
        bytes_.append(data, static_cast<size_t>(size));
        return size;
    }
    int_type overflow(int_type c) override {
        if (!accepting_ || traits_type::eq_int_type(c, traits_type::eof())) {
            return traits_type::eof();
        }
        bytes_.push_back(traits_type::to_char_type(c));
        return c;
    }

private:
    bool accepting_;
    std::string bytes_;
};

}  // namespace

void SVDPackage::serializeToFile(const std::string& path) {
    PackageOutputFile file(path);
    PackageBuffer buffer(file.isOpen());
    {
        std::ostream stream(&buffer);
        cereal::BinaryOutputArchive archive(stream);
        archive(*this);
    }
    // A short write (a full disk) is told in cereal's words, for the one write of the package.
    const std::string& bytes = buffer.bytes();
    const size_t written = file.write(bytes.data(), bytes.size());
    if (written != bytes.size()) {
        throw cereal::Exception("Failed to write " + std::to_string(bytes.size()) + " bytes to output stream! Wrote " +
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
