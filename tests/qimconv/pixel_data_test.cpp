// Pixel payloads: 4 by 4 tiles of padded 32-bit pixels and of index planes, FastLZ blocks with
// their size prefix and level, and the tiling function on every element size.
#include <gtest/gtest.h>

#include <qoi.h>

#include <cstdlib>
#include <memory>

#include "qim_conversion.h"
#include "qim_factor.h"

namespace {

// Offset of element (x, y) in a plane of alignedWidth columns stored in 4 by 4 tiles:
// bands of four rows, tiles left to right, each tile row by row.
std::size_t tiledOffset(uint32_t x, uint32_t y, uint32_t alignedWidth) {
    // Worked example: (5, 6) with 16 columns gives (6/4)·16·4 + (5/4)·16 + (6%4)·4 + 5%4 = 64 + 16
    // + 8 + 1 = 89.
    return std::size_t(y / 4) * alignedWidth * 4 + (x / 4) * 16 + (y % 4) * 4 + x % 4;
}

class TiledPixels : public QimFileTest, public ::testing::WithParamInterface<uint32_t> {};

TEST_P(TiledPixels, AreQoiEncodedPaddedToSixteenColumnsInFourByFourTiles) {
    const uint32_t width = GetParam();
    const TestImage image = distinctColours(width, 4, width * 4);
    const QimImage qim = convert(image, {1, false, true});
    ASSERT_EQ(qim.format, 7);
    ASSERT_EQ(qim.qoiWidth, 16u);
    ASSERT_EQ(qim.qoiHeight, 4u);
    EXPECT_EQ(qim.width, width);

    qoi_desc desc;
    // qoi_decode returns malloc'd memory, so the unique_ptr frees it with std::free; 4 channels
    // are requested.
    std::unique_ptr<uint8_t, decltype(&std::free)> tiled(
        static_cast<uint8_t*>(qoi_decode(qim.body.data(), int(qim.body.size()), &desc, 4)), &std::free);
    ASSERT_TRUE(tiled);
    for (uint32_t y = 0; y < 4; ++y) {
        for (uint32_t x = 0; x < 16; ++x) {
            const uint8_t* got = &tiled.get()[tiledOffset(x, y, 16) * 4];
            // The bytes are read back into a word with got[3] as the top byte, in the same layout
            // as image.at; padding columns must hold 0.
            const uint32_t word = uint32_t(got[3]) << 24 | got[2] << 16 | got[1] << 8 | got[0];
            EXPECT_EQ(word, x < width ? image.at(x, y) : 0u) << "pixel " << x << ", " << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Widths,
                         TiledPixels,
                         ::testing::Values(8u, 16u),
                         [](const ::testing::TestParamInfo<uint32_t>& info) {
                             return "Width" + std::to_string(info.param);
                         });

TEST_F(QimFileTest, TiledIndexPlaneOfFiveByFiveIsSixteenByEight) {
    const TestImage image = distinctColours(5, 5, 25);
    const QimImage qim = convert(image, {6, false, false});
    // The width is padded to 16 and extdHeight stays at 5, but the plane holds 16 × 8 = 128 bytes
    // because tiling needs whole bands of four rows.
    EXPECT_EQ(qim.extdWidth, 16u);
    EXPECT_EQ(qim.extdHeight, 5u);
    ASSERT_EQ(qim.plane.size(), 128u);
    std::vector<uint8_t> expected(128, 0);
    for (uint32_t y = 0; y < 5; ++y)
        for (uint32_t x = 0; x < 5; ++x)
            expected[tiledOffset(x, y, 16)] = uint8_t(y * 5 + x);
    EXPECT_EQ(qim.plane, expected);
}

struct CompressionCase {
    uint32_t side;
    std::vector<uint8_t> sizePrefix;
    uint8_t level;
};

class RawCompression : public QimFileTest, public ::testing::WithParamInterface<CompressionCase> {};

TEST_P(RawCompression, PrefixesTheSizeAndPicksTheLevelBySize) {
    const CompressionCase& c = GetParam();
    const TestImage image = distinctColours(c.side, c.side, 1000);
    // Format 2 with compression has three chunks, and the pixel block is chunks[1].
    const QimImage qim = convert(image, {2, true, false});
    ASSERT_EQ(qim.chunks.size(), 3u);
    const std::vector<uint8_t>& payload = qim.chunks[1].payload;
    ASSERT_GT(payload.size(), 4u);
    // The prefix is the uncompressed size as four big-endian bytes: 100·100·4 = 40000 = 0x9C40,
    // and 200·200·4 = 160000 = 0x27100.
    EXPECT_EQ(std::vector<uint8_t>(payload.begin(), payload.begin() + 4), c.sizePrefix);
    // The test expects level 1 for the smaller block and level 2 for the larger.
    EXPECT_EQ(qim.blockLevel, c.level);
    EXPECT_EQ(qim.pixels, image.bgra);
}

INSTANTIATE_TEST_SUITE_P(Sizes,
                         RawCompression,
                         ::testing::Values(CompressionCase{100, {0x00, 0x00, 0x9C, 0x40}, 1},
                                           CompressionCase{200, {0x00, 0x02, 0x71, 0x00}, 2}),
                         [](const ::testing::TestParamInfo<CompressionCase>& info) {
                             return "Side" + std::to_string(info.param.side);
                         });

struct TilingCase {
    uint8_t type;
    uint32_t elementSize;
};

class Linear2Tiled : public ::testing::TestWithParam<TilingCase> {};

TEST_P(Linear2Tiled, MovesWholeElementsIntoTiles) {
    const TilingCase& c = GetParam();
    const uint32_t width = 8, height = 8;
    std::vector<uint8_t> rows(width * height * c.elementSize);
    // i·7 + 1, wrapped to a byte, gives neighbouring bytes different values, so a misplaced byte
    // is detected; 0xEE marks destination bytes that were never written.
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i] = uint8_t(i * 7 + 1);
    std::vector<uint8_t> tiled(rows.size(), 0xEE);
    linear2Tiled(rows.data(), tiled.data(), c.type, width, height);
    // untile reverses the tiling for the given element size; getting back the rows means each
    // element moved intact.
    EXPECT_EQ(untile(tiled, width, height, c.elementSize), rows);
}

TEST_P(Linear2Tiled, DropsPartialTilesAndWritesNothingBelowFour) {
    const TilingCase& c = GetParam();
    std::vector<uint8_t> rows(6 * 5 * c.elementSize, 0x11);
    std::vector<uint8_t> tiled(rows.size(), 0xEE);
    linear2Tiled(rows.data(), tiled.data(), c.type, 6, 5);
    // A 6 by 5 input holds one full 4 by 4 tile; only that tile is written, and the partial
    // columns and rows are dropped.
    const std::size_t oneTile = 16 * c.elementSize;
    EXPECT_EQ(std::vector<uint8_t>(tiled.begin(), tiled.begin() + oneTile), std::vector<uint8_t>(oneTile, 0x11));
    EXPECT_EQ(std::vector<uint8_t>(tiled.begin() + oneTile, tiled.end()),
              std::vector<uint8_t>(tiled.size() - oneTile, 0xEE));

    std::vector<uint8_t> untouched(rows.size(), 0xEE);
    // With a width or height of 3 there is no full tile, so nothing may be written.
    linear2Tiled(rows.data(), untouched.data(), c.type, 3, 10);
    linear2Tiled(rows.data(), untouched.data(), c.type, 10, 3);
    EXPECT_EQ(untouched, std::vector<uint8_t>(rows.size(), 0xEE));
}

// Each pair is a type code and the element size, in bytes, that the test expects linear2Tiled to
// move for it.
INSTANTIATE_TEST_SUITE_P(ElementSizes,
                         Linear2Tiled,
                         ::testing::Values(TilingCase{0, 1},
                                           TilingCase{5, 1},
                                           TilingCase{2, 3},
                                           TilingCase{3, 2},
                                           TilingCase{4, 2},
                                           TilingCase{1, 4},
                                           TilingCase{9, 4}),
                         [](const ::testing::TestParamInfo<TilingCase>& info) {
                             return "Type" + std::to_string(info.param.type) + "Element" +
                                    std::to_string(info.param.elementSize);
                         });

}  // namespace
