// The PNG output: read back through libpng, its pixels are the canvas's with straight alpha; a
// failed write leaves no file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "cairo_canvas.h"
#include "pixel_probes.h"
#include "png_output.h"
#include "support/png_pixels.h"
#include "support/temp_dir.h"

namespace {

// The left three columns get red at alpha 128 and the top right 3x2 block gets opaque green, so
// the bottom right block stays unpainted.
TEST(PngOutput, HalfTransparentRedReadsBackWithStraightAlpha) {
    CairoCanvas canvas(6, 4);
    canvas.drawRect(fillStyle({255, 0, 0, 128}), 0, 0, 3, 4);
    canvas.drawRect(fillStyle({0, 255, 0, 255}), 3, 0, 3, 2);
    TempDir dir;
    const std::string target = dir.file("picture.png");
    ASSERT_EQ(writePng(target, canvas.pixels()), std::nullopt);

    const std::optional<RgbaImage> read = readPngRgba(target);
    ASSERT_TRUE(read.has_value());
    const RgbaPicture image{read->width, read->height, read->rgba};
    ASSERT_EQ(image.width, 6u);
    ASSERT_EQ(image.height, 4u);
    const Rgba red = pixelAt(image, 1, 1);
    EXPECT_EQ(red[0], 255);
    EXPECT_EQ(red[1], 0);
    EXPECT_EQ(red[2], 0);
    // The colour channels must come back at the full 255 rather than scaled by alpha, which shows
    // the file holds straight alpha; only alpha is allowed to be off by one.
    EXPECT_NEAR(red[3], 128, 1);
    EXPECT_EQ(pixelAt(image, 4, 1), (Rgba{0, 255, 0, 255}));
    // Row 3 lies below the green block, which covers rows 0 and 1, so this pixel was never painted
    // and reads back as all zeros.
    EXPECT_EQ(pixelAt(image, 4, 3), (Rgba{0, 0, 0, 0}));
    // The whole buffer matches byte for byte, so canvas.pixels() already gives the same
    // straight-alpha bytes that the file holds.
    EXPECT_EQ(image.rgba, canvas.pixels().rgba);
}

// The folder "missing" does not exist, so the write fails. The reason carries the system's
// message, and the empty directory shows that no partial or temporary file was left behind.
TEST(PngOutput, AFailedWriteGivesTheReasonAndLeavesNoFile) {
    TempDir dir;
    const std::string inMissingFolder = dir.file("missing/picture.png");
    const std::optional<std::string> error = writePng(inMissingFolder, CairoCanvas(4, 4).pixels());
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find("No such file"), std::string::npos) << *error;
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// At a width of 40000, the canvas gives back width 0 and no bytes. writePng must refuse that
// rather than write an empty PNG.
TEST(PngOutput, ASurfaceTooLargeForCairoGivesAnEmptyPictureThatIsRefused) {
    CairoCanvas canvas(40000, 2);
    canvas.drawRect(fillStyle(), 0, 0, 10, 2);
    const RgbaPicture picture = canvas.pixels();
    EXPECT_EQ(picture.width, 0u);
    EXPECT_TRUE(picture.rgba.empty());
    TempDir dir;
    EXPECT_TRUE(writePng(dir.file("picture.png"), picture).has_value());
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// A 4x4 picture needs 64 bytes, so 10 bytes are refused. A width of 0 is refused as well. Either
// way, the earlier "old" file is left untouched and no second file appears.
TEST(PngOutput, PixelsNotMatchingTheSizeAreRefusedAndTheTargetKept) {
    TempDir dir;
    const std::string target = dir.write("picture.png", std::string("old"));
    EXPECT_TRUE(writePng(target, RgbaPicture{4, 4, std::vector<uint8_t>(10)}).has_value());
    EXPECT_TRUE(writePng(target, RgbaPicture{0, 4, {}}).has_value());
    std::ifstream in(target);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

}  // namespace
