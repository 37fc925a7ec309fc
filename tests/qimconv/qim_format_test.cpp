// The .qim container: the exact bytes of a small file, the automatic format choice, every
// explicit format read back to the image's pixels, and the formats that have no pixel data.
#include <gtest/gtest.h>

#include <filesystem>

#include "qim_conversion.h"
#include "qim_factor.h"

namespace {

// Colour words are 0xAARRGGBB, so this is opaque red.
constexpr uint32_t kRed = 0xFFFF0000;

TEST(QimGoldenFile, OneOpaqueRedPixelIsExactlyTheseHundredBytes) {
    TempDir dir;
    ASSERT_TRUE(writePngFile(dir.file("red.png"), TestImage(1, 1, kRed)));
    // Empty braces give the default settings: format 0, not compressed, not tiled.
    ASSERT_EQ(convertPng(dir.file("red.png"), dir.file("red.qim"), {}), "");
    // The whole file is compared byte for byte, so any change to the chunk layout this case
    // produces breaks the test.
    const std::vector<uint8_t> golden = {
        0xBB, 'Q',  'I',  'M',  'z',  'a',  'r',  'n',  'H',  'E',  'A',  'D',  0x00, 0x00, 0x01, 0xEF, 0x00,
        0x00, 0x00, 0x0C, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 'E',  'X',
        'T',  'D',  0x00, 0x00, 0x01, 0xEF, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00,
        0x01, 'D',  'A',  'T',  'A',  0x00, 0x00, 0x01, 0xEF, 0x00, 0x00, 0x00, 0x18, 0x00, 0x00, 0x00, 0x01,
        0x00, 0x00, 0xFF, 0xFF, 0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
        0,    0,    0,    'E',  'N',  'D',  'I',  0x00, 0x00, 0x01, 0xEF, 0x00, 0x00, 0x00, 0x00};
    EXPECT_EQ(readBytes(dir.file("red.qim")), golden);
}

// 20 x 13 pixels, so that the aligned sizes (32 x 16) differ from the true ones.
struct AutomaticCase {
    // Number of distinct colours handed to distinctColours.
    uint32_t colours;
    bool tiled;
    // Format the reader must find in HEAD.
    uint8_t expectedFormat;
};

class AutomaticFormat : public QimFileTest, public ::testing::WithParamInterface<AutomaticCase> {};

TEST_P(AutomaticFormat, FollowsTheColourCountAndTheTiledFlag) {
    const AutomaticCase& c = GetParam();
    const TestImage image = distinctColours(20, 13, c.colours);
    // Format 0 with compress off. The cases show the converter choosing the format from the colour
    // count and the tiled flag.
    const QimImage qim = convert(image, {0, false, c.tiled});
    EXPECT_EQ(qim.format, c.expectedFormat);
    EXPECT_EQ(qim.width, 20u);
    EXPECT_EQ(qim.height, 13u);
    // distinctColours makes only opaque colours, so the chosen format must give the pixels back
    // unchanged.
    EXPECT_EQ(qim.pixels, image.bgra);
    // Only the tiled QOI format states padded sizes: 20 rounds up to 32 and 13 to 16.
    if (c.expectedFormat == 7) {
        EXPECT_EQ(qim.qoiWidth, 32u);
        EXPECT_EQ(qim.qoiHeight, 16u);
    }
}

// readColourTable allows at most 256 palette entries, so 256 and 257 sit on either side of the
// switch from palette to QOI.
INSTANTIATE_TEST_SUITE_P(ColourCounts,
                         AutomaticFormat,
                         ::testing::Values(AutomaticCase{1, false, 0},
                                           AutomaticCase{256, false, 0},
                                           AutomaticCase{257, false, 1},
                                           AutomaticCase{256, true, 6},
                                           AutomaticCase{257, true, 7}),
                         [](const ::testing::TestParamInfo<AutomaticCase>& info) {
                             // Gives names such as Colours257Tiled.
                             return "Colours" + std::to_string(info.param.colours) + (info.param.tiled ? "Tiled" : "");
                         });

// Every format the converter can write, compressed or not, tiled flag on or off, on an image
// with translucent and transparent colours. The reader checks the layout each format states
// (aligned QOI sizes for 7, three bytes per pixel for 3, tiled plane for 6) and decodes it.
struct ExplicitCase {
    uint8_t format;
    bool tiled;
    // Format the file must state. The tiled flag turns 0 into 6 and 1 into 7, and leaves the
    // others as asked.
    uint8_t expectedFormat;
};

// The parameter pairs a format case with the compress flag.
class ExplicitFormat : public QimFileTest, public ::testing::WithParamInterface<std::tuple<ExplicitCase, bool>> {
protected:
    // 21 x 7 is not a multiple of 16 by 4, so the padded formats carry padding. The 40 colours
    // plus three set pixels stay well within a 256-entry palette.
    static TestImage translucentImage() {
        TestImage image = distinctColours(21, 7, 40);
        // Fully transparent, half transparent and almost transparent pixels tell apart formats
        // that drop or keep alpha.
        image.set(0, 0, 0x00000000);
        image.set(5, 3, 0x80123456);
        image.set(20, 6, 0x01FFFFFF);
        return image;
    }
};

TEST_P(ExplicitFormat, ReadsBackToTheImage) {
    const ExplicitCase& c = std::get<0>(GetParam());
    const bool compress = std::get<1>(GetParam());
    const TestImage image = translucentImage();
    const QimImage qim = convert(image, {c.format, compress, c.tiled});
    EXPECT_EQ(qim.format, c.expectedFormat);
    EXPECT_EQ(qim.compressed, compress);
    // Stops here when DATA was missing, because the pixel checks below need decoded pixels.
    ASSERT_TRUE(qim.hasData);
    // expectedPixels applies what the format loses: colour for 5, alpha for 3.
    EXPECT_EQ(qim.pixels, expectedPixels(image.bgra, qim.format));
    // Only the palette formats 0, 5 and 6 fill palette, and its order must follow first
    // appearance.
    if (!qim.palette.empty()) {
        EXPECT_TRUE(paletteInFirstAppearanceOrder(qim, image.bgra));
    }
}

// Combine crosses the 14 format cases with compress off and on, 28 tests in all.
INSTANTIATE_TEST_SUITE_P(Formats,
                         ExplicitFormat,
                         ::testing::Combine(::testing::Values(ExplicitCase{0, false, 0},
                                                              ExplicitCase{0, true, 6},
                                                              ExplicitCase{1, false, 1},
                                                              ExplicitCase{1, true, 7},
                                                              ExplicitCase{2, false, 2},
                                                              ExplicitCase{2, true, 2},
                                                              ExplicitCase{3, false, 3},
                                                              ExplicitCase{3, true, 3},
                                                              ExplicitCase{5, false, 5},
                                                              ExplicitCase{5, true, 5},
                                                              ExplicitCase{6, false, 6},
                                                              ExplicitCase{6, true, 6},
                                                              ExplicitCase{7, false, 7},
                                                              ExplicitCase{7, true, 7}),
                                            ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<ExplicitCase, bool>>& info) {
                             const ExplicitCase& c = std::get<0>(info.param);
                             // Gives names such as Format1TiledCompressed.
                             return "Format" + std::to_string(c.format) + (c.tiled ? "Tiled" : "") +
                                    (std::get<1>(info.param) ? "Compressed" : "");
                         });

TEST_F(QimFileTest, FormatThreeStoresBlueGreenRedForEachPixel) {
    TestImage image(2, 1);
    // Format 3 does not store alpha, so 0x80 is lost and only the three low bytes of each word
    // remain.
    image.set(0, 0, 0x80112233);
    image.set(1, 0, 0xFFAABBCC);
    const QimImage qim = convert(image, {3, false, false});
    // body is the stored part before it is widened to four bytes: B, G, R of the first pixel, then
    // of the second.
    EXPECT_EQ(qim.body, (std::vector<uint8_t>{0x33, 0x22, 0x11, 0xCC, 0xBB, 0xAA}));
}

TEST_F(QimFileTest, ColourTableFormatWithTooManyColoursHasNoExtdAndNoData) {
    // 257 colours cannot fit a palette, so with format 6 forced the converter writes only HEAD and
    // ENDI. The reader accepts this because EXTD and DATA are both absent.
    const QimImage qim = convert(distinctColours(20, 13, 257), {6, false, false});
    ASSERT_EQ(qim.chunks.size(), 2u);
    EXPECT_EQ(qim.chunks[0].tag, "HEAD");
    EXPECT_EQ(qim.chunks[1].tag, "ENDI");
    // HEAD still states the requested format.
    EXPECT_EQ(qim.format, 6);
}

TEST(QimRefusedFormat, FormatsWithoutPixelDataWriteNoFile) {
    TempDir dir;
    ASSERT_TRUE(writePngFile(dir.file("red.png"), TestImage(3, 2, kRed)));
    // 256 + 4 becomes 4 through the uint8_t cast, following the low-8-bit rule of QimSettings.
    for (int format : {4, 8, 255, 256 + 4}) {
        QimFactor factor;
        factor.format = uint8_t(format);
        // Decoding succeeds for each format, and only the write is refused; it must also leave no
        // partial file behind.
        ASSERT_TRUE(factor.decodeFromFile(dir.file("red.png")));
        EXPECT_FALSE(factor.encodeToFile(dir.file("red.qim"))) << "format " << format;
        EXPECT_FALSE(std::filesystem::exists(dir.file("red.qim"))) << "format " << format;
    }
}

}  // namespace
