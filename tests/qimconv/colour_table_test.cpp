// Colour tables: indices in order of first appearance, the padded index plane, alpha-only
// tables, the 256-entry limit and the distinct-colour count.
#include <gtest/gtest.h>

#include "qim_conversion.h"
#include "qim_factor.h"

namespace {

// Colours are written as 0xAARRGGBB words; the DATA payload below stores each one as the bytes B,
// G, R, A, so kRed becomes 00 00 FF FF.
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kGreen = 0xFF00FF00;
constexpr uint32_t kBlue = 0xFF0000FF;

TEST_F(QimFileTest, TwoByTwoImageGetsPaletteInFirstAppearanceOrderAndPaddedRows) {
    TestImage image(2, 2);
    image.set(0, 0, kRed);
    image.set(1, 0, kBlue);
    image.set(0, 1, kRed);
    image.set(1, 1, kGreen);
    // Format 0 is the untiled colour table, with compression and tiling both off.
    const QimImage qim = convert(image, {0, false, false});
    // The count is asserted first so that indexing chunks[2] below stays in range.
    ASSERT_EQ(qim.chunks.size(), 4u);
    // The payload starts with the entry count as four big-endian bytes, followed by the entries in
    // first-appearance order: red at (0,0) is 0, blue at (1,0) is 1 and green at (1,1) is 2.
    std::vector<uint8_t> expected = {0,
                                     0,
                                     0,
                                     3,  // entry count
                                     0x00,
                                     0x00,
                                     0xFF,
                                     0xFF,  // red as B, G, R, A
                                     0xFF,
                                     0x00,
                                     0x00,
                                     0xFF,  // blue
                                     0x00,
                                     0xFF,
                                     0x00,
                                     0xFF};  // green
    // Each index row is padded with zeros to 16 columns, so the 2-pixel row 0 holds indices 0 and
    // 1, row 1 holds 0 and 2, and the rest of each row is zero.
    const std::vector<uint8_t> row0 = {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const std::vector<uint8_t> row1 = {0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    expected.insert(expected.end(), row0.begin(), row0.end());
    expected.insert(expected.end(), row1.begin(), row1.end());
    EXPECT_EQ(qim.chunks[2].tag, "DATA");
    EXPECT_EQ(qim.chunks[2].payload, expected);
}

// In format 5 only alpha counts, and the colour bits of each entry are zero; all three opaque
// colours collapse into the single entry 0xFF000000.
TEST_F(QimFileTest, AlphaOnlyTableMergesColoursWithTheSameAlpha) {
    TestImage image(3, 2, kRed);
    image.set(1, 0, kGreen);
    image.set(2, 1, kBlue);
    QimImage qim = convert(image, {5, false, false});
    EXPECT_EQ(qim.palette, std::vector<uint32_t>{0xFF000000});
    // The image is 3 by 2 and each row is padded to 16 indices, so the plane has 2 × 16 = 32
    // bytes, all of them index 0.
    EXPECT_EQ(qim.plane, std::vector<uint8_t>(32, 0));

    // The pixel at (0,1) is reached after all of row 0, so its alpha 0x40 takes the second index.
    image.set(0, 1, 0x40FF0000);
    qim = convert(image, {5, false, false});
    EXPECT_EQ(qim.palette, (std::vector<uint32_t>{0xFF000000, 0x40000000}));
    EXPECT_EQ(qim.pixels, expectedPixels(image.bgra, 5));
}

// Alpha is part of the key, so alphas 0xFF and 0xFE give two entries even though the colour bits
// match.
TEST_F(QimFileTest, ColoursDifferingOnlyInAlphaAreDistinct) {
    TestImage image(2, 1, 0xFF112233);
    image.set(1, 0, 0xFE112233);
    const QimImage qim = convert(image, {0, false, false});
    EXPECT_EQ(qim.palette, (std::vector<uint32_t>{0xFF112233, 0xFE112233}));
}

// Exactly 256 distinct colours is still within the table's limit, so DATA is present and the
// pixels read back unchanged.
TEST_F(QimFileTest, TiledTableHoldsExactly256Colours) {
    const TestImage image = distinctColours(16, 16, 256);
    const QimImage qim = convert(image, {6, false, false});
    ASSERT_TRUE(qim.hasData);
    EXPECT_EQ(qim.palette.size(), 256u);
    EXPECT_EQ(qim.pixels, image.bgra);
}

// getColorMapSize is not capped at 256: the expected 601 counts transparent black along with the
// image's 600 colours.
TEST(QimColourCount, CountsEveryDistinctColourAndStartsAfreshAfterReset) {
    TempDir dir;
    TestImage many = distinctColours(30, 21, 600);
    many.set(0, 0, 0x00000000);  // transparent black is a colour like any other
    ASSERT_TRUE(writePngFile(dir.file("many.png"), many));
    ASSERT_TRUE(writePngFile(dir.file("few.png"), distinctColours(30, 20, 3)));
    QimFactor factor;
    // A fresh factor reports 0 before anything is decoded.
    EXPECT_EQ(factor.getColorMapSize(), 0u);
    ASSERT_TRUE(factor.decodeFromFile(dir.file("many.png")));
    EXPECT_EQ(factor.getColorMapSize(), 601u);
    // Without reset the second decode would be counted on top of the first; after reset it yields
    // only that file's 3 colours.
    factor.reset();
    EXPECT_EQ(factor.getColorMapSize(), 0u);
    ASSERT_TRUE(factor.decodeFromFile(dir.file("few.png")));
    EXPECT_EQ(factor.getColorMapSize(), 3u);
}

// colour * 7919 stays below 2^24 for every colour under 256 (255 × 7919 = 2019345), so the OR
// never touches alpha and the 256 keys are distinct; colour 5 gives 0xFF009AAB.
TEST(QimColourIndex, HandsOutIndicesInArrivalOrderUpTo256) {
    ColorIndexMap map;
    for (uint32_t colour = 0; colour < 256; ++colour)
        ASSERT_EQ(QimFactor::pushColor(&map, 0xFF000000u | colour * 7919), int(colour));
    // Pushing a colour that is already in the map returns its existing index and adds no entry.
    EXPECT_EQ(QimFactor::pushColor(&map, 0xFF000000u | 5 * 7919), 5);
    // A 257th new colour is refused with -1, and the map stays at 256.
    EXPECT_EQ(QimFactor::pushColor(&map, 0x12345678), -1);
    EXPECT_EQ(map.size(), 256u);
}

}  // namespace
