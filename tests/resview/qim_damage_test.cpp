// Damaged .qim files: each is refused with a reason, never decoded into something else and
// never a crash. The files start as real converter output and are damaged in memory.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "support/png_pixels.h"
#include "qim_decoder.h"
#include "qim_samples.h"
#include "support/temp_dir.h"

namespace {

// Offsets in a converter's file: the magic, HEAD (chunk header, then version, width, height,
// format, compress flag), then EXTD for colour tables, then DATA.
constexpr std::size_t kWidthAt = 21;
constexpr std::size_t kHeightAt = 25;
constexpr std::size_t kFormatAt = 29;
constexpr std::size_t kCompressAt = 30;
constexpr std::size_t kHeadMarkAt = 12;
constexpr std::size_t kDataLengthAt = 40;  // formats without EXTD
constexpr std::size_t kDataAt = 44;        // formats without EXTD
constexpr std::size_t kExtdWidthAt = 44;   // colour tables
constexpr std::size_t kTableCountAt = 64;  // colour tables
constexpr std::size_t kTablePaletteAt = 68;

void setU32(std::vector<uint8_t>& bytes, std::size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = uint8_t(value >> (24 - 8 * i));
}

uint32_t getU32(const std::vector<uint8_t>& bytes, std::size_t at) {
    return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
}

// The converter's file for image under settings.
std::vector<uint8_t> qimBytes(const RgbaImage& image, const QimSettings& settings) {
    const TempDir dir;
    const std::string png = dir.file("image.png");
    const std::string qim = dir.file("image.qim");
    if (!writePngRgba(png, image)) ADD_FAILURE() << "cannot write " << png;
    const std::string failure = convertPng(png, qim, settings);
    if (!failure.empty()) ADD_FAILURE() << failure;
    std::ifstream in(qim, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct Damage {
    const char* name;
    QimSettings settings;
    void (*apply)(std::vector<uint8_t>& bytes);
    const char* reason;  // part of the error text
};

const Damage kDamages[] = {
    {"WrongMagic", {2}, [](std::vector<uint8_t>& b) { b[1] = 'X'; }, "bad magic"},
    {"BadChunkMark", {2}, [](std::vector<uint8_t>& b) { b[kHeadMarkAt + 3] ^= 1; }, "chunk mark"},
    {"UnknownFormat4", {2}, [](std::vector<uint8_t>& b) { b[kFormatAt] = 4; }, "format code 4"},
    {"UnknownFormat8", {2}, [](std::vector<uint8_t>& b) { b[kFormatAt] = 8; }, "format code 8"},
    {"UnknownCompressFlag", {2}, [](std::vector<uint8_t>& b) { b[kCompressAt] = 2; }, "compress flag"},
    {"ZeroWidth", {2}, [](std::vector<uint8_t>& b) { setU32(b, kWidthAt, 0); }, "empty image"},
    // 60,000 x 60,000 pixels in a file of a few hundred bytes: refused before any allocation.
    {"HugeClaimedSize",
     {2},
     [](std::vector<uint8_t>& b) {
         setU32(b, kWidthAt, 60000);
         setU32(b, kHeightAt, 60000);
     },
     "remaining bytes can hold"},
    {"HugeClaimedSizeCompressed",
     {1, true},
     [](std::vector<uint8_t>& b) {
         setU32(b, kWidthAt, 60000);
         setU32(b, kHeightAt, 60000);
     },
     "remaining bytes can hold"},
    {"RawDataLongerThanHead",
     {2},
     [](std::vector<uint8_t>& b) { setU32(b, kWidthAt, getU32(b, kWidthAt) - 1); },
     "the pixel data holds"},
    {"CompressedCountDisagrees",
     {3, true},
     [](std::vector<uint8_t>& b) { setU32(b, kDataAt, getU32(b, kDataAt) + 3); },
     "claims"},
    // Level marker 7 in the block's first byte: no such FastLZ level.
    {"BadFastLzBlock", {2, true}, [](std::vector<uint8_t>& b) { b[kDataAt + 4] = 0xE0; }, "damaged FastLZ block"},
    {"ExtdDisagrees", {0}, [](std::vector<uint8_t>& b) { setU32(b, kExtdWidthAt, 48); }, "EXTD"},
    {"PaletteTooLarge", {0}, [](std::vector<uint8_t>& b) { setU32(b, kTableCountAt, 257); }, "entries"},
    {"IndexBeyondPalette",
     {0},
     [](std::vector<uint8_t>& b) { b[kTablePaletteAt + 4 * getU32(b, kTableCountAt)] = 200; },
     "beyond the colour table"},
    {"QoiSizeDisagrees", {1}, [](std::vector<uint8_t>& b) { b[kDataAt + 7] ^= 1; }, "the QOI stream is"},
    {"QoiMagicWrong", {1}, [](std::vector<uint8_t>& b) { b[kDataAt] = 'x'; }, "QOI stream has a bad magic"},
    // The last operation before the end marker taken out: the stream is one operation short.
    {"QoiOperationMissing",
     {1},
     [](std::vector<uint8_t>& b) {
         b.erase(b.end() - 12 - 8 - 1);
         setU32(b, kDataLengthAt, getU32(b, kDataLengthAt) - 1);
     },
     "does not decode to"},
    {"QoiEndMarkerDamaged", {1}, [](std::vector<uint8_t>& b) { b[b.size() - 13] = 2; }, "end marker"},
    {"BytesAfterEnd", {2}, [](std::vector<uint8_t>& b) { b.push_back(0); }, "follow the ENDI"},
};

class QimDamage : public ::testing::TestWithParam<Damage> {};

TEST_P(QimDamage, IsRefusedWithItsReason) {
    std::vector<uint8_t> bytes = qimBytes(fewColours(), GetParam().settings);
    ASSERT_TRUE(decodeQim(bytes.data(), bytes.size()).ok()) << "the undamaged file must decode";
    GetParam().apply(bytes);
    const QimDecodeResult result = decodeQim(bytes.data(), bytes.size());
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.error.find(GetParam().reason), std::string::npos) << result.error;
    EXPECT_TRUE(result.picture.rgba.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, QimDamage, ::testing::ValuesIn(kDamages), [](const auto& info) {
    return std::string(info.param.name);
});

// A file cut anywhere is refused: every prefix of the file, in every format.
class QimTruncation : public ::testing::TestWithParam<QimSettings> {};

TEST_P(QimTruncation, EveryPrefixIsRefused) {
    for (const RgbaImage& image : {fewColours(), manyColours()}) {
        const std::vector<uint8_t> bytes = qimBytes(image, GetParam());
        for (std::size_t size = 0; size < bytes.size(); ++size) {
            // A copy of exactly that size, so a read beyond it is seen by the sanitizers.
            const std::vector<uint8_t> prefix(bytes.begin(), bytes.begin() + std::ptrdiff_t(size));
            const QimDecodeResult result = decodeQim(prefix.data(), prefix.size());
            EXPECT_FALSE(result.ok()) << image.width << " x " << image.height << " cut to " << size << " bytes";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryFormat,
                         QimTruncation,
                         ::testing::ValuesIn(everySetting()),
                         [](const ::testing::TestParamInfo<QimSettings>& info) { return settingsName(info.param); });

}  // namespace
