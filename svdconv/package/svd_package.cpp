// Writing a package: laid out in memory as cereal's binary archive would write it and from there,
// in one write, into a file that takes the target's name once complete; reading it back through
// BinaryInputArchive.
#include "package/svd_package.h"

#include <string>
#include <vector>

#include "package/binary_input_archive.h"
#include "package/cereal_config.h"
#include "package/package_output_archive.h"
#include "package/package_output_file.h"

namespace {

// Lays the package out at the start of `buffer` and returns its size. Every serialize function
// inside is inlined: they hand each value to its own small function, and the calls cost more
// than the copies.
[[gnu::flatten]] size_t layOut(SVDPackage& package, std::vector<char>& buffer) {
    PackageOutputArchive archive(buffer);
    archive(package);
    return archive.size();
}

// cereal's words for a write that stopped short.
cereal::Exception shortWrite(size_t requested, size_t written) {
    return cereal::Exception("Failed to write " + std::to_string(requested) + " bytes to output stream! Wrote " +
                             std::to_string(written));
}

}  // namespace

void SVDPackage::serializeToFile(const std::string& path) {
    // Made once per thread and used for package after package, so that it is allocated once.
    static thread_local std::vector<char> buffer(64 * 1024);
    PackageOutputFile file(path);
    if (!file.isOpen()) {
        // Where no file could be made, cereal's archive over a stream on it fails on the first
        // value of the package: the four-byte count of its elements.
        throw shortWrite(sizeof(cereal::size_type), 0);
    }
    const size_t size = layOut(*this, buffer);
    // A short write (a full disk) is told for the one write of the package.
    const size_t written = file.write(buffer.data(), size);
    if (written != size) {
        throw shortWrite(size, written);
    }
    if (!file.commit()) {
        throw cereal::Exception("Failed to write " + path);
    }
}

void SVDPackage::serializeFromFile(const std::string& path) {
    BinaryInputArchive archive(path);
    archive(*this);
}
