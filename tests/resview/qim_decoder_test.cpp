// The decoder against the converter: for every format and flag, PNG files converted by
// qimconv's library decode to exactly the pixels libpng gives for them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "support/png_pixels.h"
#include "qim_decoder.h"
#include "qim_samples.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// What the stored format keeps of a pixel: the alpha table keeps alpha only, B, G, R no alpha.
std::vector<uint8_t> keptPixels(const RgbaImage& image, uint8_t storedFormat) {
    std::vector<uint8_t> kept(image.rgba);
    for (std::size_t i = 0; i < kept.size(); i += 4) {
        if (storedFormat == 5) std::fill_n(&kept[i], 3, 0);
        if (storedFormat == 3) kept[i + 3] = 0xFF;
    }
    return kept;
}

// Empty when the decoded picture of png converted with settings is right, else what is wrong.
std::string checkRoundTrip(const std::string& png, const QimSettings& settings, const TempDir& dir) {
    const std::optional<RgbaImage> reference = readPngRgba(png);
    if (!reference) return "libpng cannot read " + png;
    const std::string qim = dir.file("image.qim");
    fs::remove(qim);
    const std::string failure = convertPng(png, qim, settings);
    if (!failure.empty()) return failure;
    const QimDecodeResult result = decodeQimFile(qim);

    // A colour table of more than 256 colours is not stored: the file holds no pixels.
    if (settings.format == 6 && countColours(*reference) > 256) {
        if (result.ok() || result.error.find("too many colours") == std::string::npos)
            return "a tiled table of too many colours gives \"" + result.error + "\"";
        return "";
    }
    if (!result.ok()) return "refused: " + result.error;
    const RgbaPicture& picture = result.picture;
    if (picture.width != reference->width || picture.height != reference->height)
        return "decoded as " + std::to_string(picture.width) + " x " + std::to_string(picture.height);
    const std::vector<uint8_t> expected = keptPixels(*reference, uint8_t(settings.format));
    const auto [got, want] = std::mismatch(picture.rgba.begin(), picture.rgba.end(), expected.begin());
    if (got == picture.rgba.end()) return "";
    const std::size_t pixel = std::size_t(got - picture.rgba.begin()) / 4;
    return "first wrong pixel at " + std::to_string(pixel % picture.width) + ", " +
           std::to_string(pixel / picture.width);
}

std::vector<fs::path> corpusSample() {
    std::vector<fs::path> files;
    const fs::path root = fs::path(CORPUS_DIR) / "png";
    if (!fs::is_directory(root)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file() && entry.path().extension() == ".png") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    // Every 16th file in name order: each icon size and PngSuite colour type gets a few.
    std::vector<fs::path> sample;
    for (std::size_t i = 0; i < files.size(); i += 16)
        sample.push_back(files[i]);
    return sample;
}

class QimDecoding : public ::testing::TestWithParam<QimSettings> {
protected:
    TempDir dir;
};

TEST_P(QimDecoding, GivesThePngPixels) {
    std::vector<std::string> pngs;
    for (const char* name : {"icon.png", "ramp16.png", "shadow.png", "button.9.png"})
        pngs.push_back(std::string(FIXTURE_DIR) + "/qimconv/images/" + name);
    pngs.push_back(dir.file("many-colours.png"));
    ASSERT_TRUE(writePngRgba(pngs.back(), manyColours()));
    pngs.push_back(dir.file("few-colours.png"));
    ASSERT_TRUE(writePngRgba(pngs.back(), fewColours()));
    for (const std::string& png : pngs)
        EXPECT_EQ(checkRoundTrip(png, GetParam(), dir), "") << png;
}

TEST_P(QimDecoding, GivesThePngPixelsOfCorpusFiles) {
    const std::vector<fs::path> sample = corpusSample();
    if (sample.empty()) GTEST_SKIP() << "no PNG corpus in " << CORPUS_DIR;
    for (const fs::path& png : sample) {
        // The damaged files of the corpus are the converter's business, not the decoder's.
        if (!readPngRgba(png.string())) continue;
        EXPECT_EQ(checkRoundTrip(png.string(), GetParam(), dir), "") << png;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryFormat,
                         QimDecoding,
                         ::testing::ValuesIn(everySetting()),
                         [](const ::testing::TestParamInfo<QimSettings>& info) { return settingsName(info.param); });

TEST(QimDecodingFiles, MissingFileIsAnError) {
    const TempDir dir;
    const QimDecodeResult result = decodeQimFile(dir.file("absent.qim"));
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.error.find("cannot open"), std::string::npos) << result.error;
}

}  // namespace
