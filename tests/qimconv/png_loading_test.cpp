// Inputs the converter must refuse: not a PNG, a damaged header, image data damaged after a
// valid header, and an image whose pixel bytes do not fit in 32 bits. A refused input leaves
// nothing to write.
#include <gtest/gtest.h>

#include <zlib.h>

#include <filesystem>

#include "png_files.h"
#include "qim_factor.h"
#include "support/temp_dir.h"

namespace {

const std::string kSignature = "\x89PNG\r\n\x1a\n";

std::string be32(uint32_t value) { return {char(value >> 24), char(value >> 16), char(value >> 8), char(value)}; }

std::string pngChunk(const std::string& type, const std::string& data) {
    const std::string body = type + data;
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()));
    return be32(uint32_t(data.size())) + body + be32(uint32_t(crc));
}

std::string header(uint32_t width, uint32_t height, char depth, char colourType) {
    return pngChunk("IHDR", be32(width) + be32(height) + std::string{depth, colourType, 0, 0, 0});
}

// Offset of the first IDAT chunk's data in a PNG file.
std::size_t imageDataOffset(const std::string& png) { return png.find("IDAT") + 4; }

std::string validPng(const TempDir& dir) {
    const std::string path = dir.file("valid.png");
    EXPECT_TRUE(writePngFile(path, distinctColours(64, 64, 4096)));
    const std::vector<uint8_t> bytes = readBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

// Image data cut off after its zlib header: libpng accepts the header, then finds no rows.
std::string truncatedImageData(const TempDir& dir) {
    const std::string png = validPng(dir);
    return png.substr(0, imageDataOffset(png) + 40);
}

// Image data whose deflate stream is garbage, inside a chunk with a correct CRC.
std::string damagedImageData(const TempDir& dir) {
    std::string png = validPng(dir);
    const std::size_t data = imageDataOffset(png);
    const uint32_t length = uint32_t(uint8_t(png[data - 8])) << 24 | uint32_t(uint8_t(png[data - 7])) << 16 |
                            uint32_t(uint8_t(png[data - 6])) << 8 | uint8_t(png[data - 5]);
    std::string garbage = png.substr(data, length);
    for (std::size_t i = 2; i < garbage.size(); ++i)
        garbage[i] = char(0xFF - i);
    return png.substr(0, data - 8) + pngChunk("IDAT", garbage) + png.substr(data + length + 4);
}

// 65536 x 16385 grey pixels: 2^32 + 262144 bytes as B, G, R, A. The first rows are valid, so a
// converter that let the size wrap to 32 bits would write past its buffer.
std::string oversizedImage() {
    const uint32_t width = 65536, rows = 3;
    std::string raw;
    for (uint32_t r = 0; r < rows; ++r)
        raw += std::string(1 + width / 8, '\0');
    uLongf packedSize = compressBound(uLong(raw.size()));
    std::string packed(packedSize, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()),
             &packedSize,
             reinterpret_cast<const Bytef*>(raw.data()),
             uLong(raw.size()));
    packed.resize(packedSize);
    return kSignature + header(width, 16385, 1, 0) + pngChunk("IDAT", packed) + pngChunk("IEND", "");
}

struct RefusedCase {
    const char* name;
    std::string (*bytes)(const TempDir&);
};

class RefusedPng : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedPng, DecodesToNothingAndWritesNoFile) {
    TempDir dir;
    const std::string input = dir.file("input.png");
    ASSERT_TRUE(writeBytes(input, GetParam().bytes(dir)));
    QimFactor factor;
    EXPECT_FALSE(factor.decodeFromFile(input));
    EXPECT_EQ(factor.pixels(), nullptr);
    EXPECT_FALSE(factor.encodeToFile(dir.file("input.qim")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("input.qim")));
}

INSTANTIATE_TEST_SUITE_P(
    Inputs,
    RefusedPng,
    ::testing::Values(
        RefusedCase{"Empty", [](const TempDir&) { return std::string(); }},
        RefusedCase{"ThreeBytes", [](const TempDir&) { return std::string("\x89PN"); }},
        RefusedCase{"SignatureOnly", [](const TempDir&) { return kSignature; }},
        RefusedCase{"TextFile", [](const TempDir&) { return std::string("not an image at all\n"); }},
        RefusedCase{"HeaderWithBadCrc",
                    [](const TempDir&) {
                        std::string png = kSignature + header(4, 4, 8, 6) + pngChunk("IEND", "");
                        png[kSignature.size() + 20] ^= 0x55;
                        return png;
                    }},
        RefusedCase{"ZeroWidth", [](const TempDir&) { return kSignature + header(0, 4, 8, 6) + pngChunk("IEND", ""); }},
        RefusedCase{"TruncatedImageData", truncatedImageData},
        RefusedCase{"DamagedImageData", damagedImageData},
        RefusedCase{"PixelBytesBeyond32Bits", [](const TempDir&) { return oversizedImage(); }}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

TEST(RefusedPngPath, MissingFileAndDirectoryAreNotDecodable) {
    TempDir dir;
    std::filesystem::create_directory(dir.file("folder.png"));
    for (const char* name : {"missing.png", "folder.png"}) {
        QimFactor factor;
        EXPECT_FALSE(factor.decodeFromFile(dir.file(name))) << name;
    }
}

TEST(DamagedImageFixtures, AreRefusedByLibpngItself) {
    // The converter is held to libpng's verdict; make sure these fixtures really are bad.
    TempDir dir;
    for (auto make : {truncatedImageData, damagedImageData}) {
        ASSERT_TRUE(writeBytes(dir.file("bad.png"), make(dir)));
        EXPECT_FALSE(readPngFile(dir.file("bad.png")).has_value());
    }
}

}  // namespace
