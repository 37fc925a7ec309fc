// Real PNG files made elsewhere: each converts with automatic and explicit settings and reads
// back to exactly the pixels libpng gives; every corrupt one is refused without output;
// nine-patch images are left alone by the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>

#include "qim_conversion.h"
#include "qim_factor.h"
#include "support/run_program.h"

namespace fs = std::filesystem;

namespace {

const fs::path kPngCorpus = fs::path(CORPUS_DIR) / "png";

std::vector<fs::path> pngFilesBelow(const fs::path& root) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file() && entry.path().extension() == ".png") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

uint8_t expectedFormat(const QimSettings& s, std::size_t colours) {
    const uint8_t format = uint8_t(s.format);
    if (format == 0) return colours > 256 ? (s.tiled ? 7 : 1) : (s.tiled ? 6 : 0);
    return format == 1 && s.tiled ? 7 : format;
}

// Every explicit format with each compress and tiled flag.
std::vector<QimSettings> explicitMatrix() {
    std::vector<QimSettings> all;
    for (int format : {0, 1, 2, 3, 5, 6, 7})
        for (bool compress : {false, true})
            for (bool tiled : {false, true})
                all.push_back({format, compress, tiled});
    return all;
}

// What is wrong with the conversion of one file under one setting, or an empty string.
std::string checkConversion(const fs::path& png,
                            const std::optional<TestImage>& reference,
                            std::size_t colours,
                            const QimSettings& settings,
                            const std::string& out) {
    fs::remove(out);
    const std::string failure = convertPng(png.string(), out, settings);
    if (!reference) {
        if (failure.empty() || fs::exists(out)) return "converted although libpng refuses it";
        return "";
    }
    if (!failure.empty()) return failure;
    QimImage qim;
    const std::string error = readQimFile(out, qim);
    if (!error.empty()) return "unreadable: " + error;
    if (qim.width != reference->width || qim.height != reference->height) return "wrong size";
    if (qim.format != expectedFormat(settings, colours)) return "HEAD states format " + std::to_string(qim.format);
    if (qim.compressed != settings.compress) return "wrong compress flag";
    if (!qim.hasData) {
        const bool table = qim.format == 0 || qim.format == 6;
        return table && colours > 256 ? "" : "no DATA chunk";
    }
    if (qim.pixels != expectedPixels(reference->bgra, qim.format)) return "pixels differ from libpng's";
    if (!qim.palette.empty() && !paletteInFirstAppearanceOrder(qim, reference->bgra)) return "palette order";
    return "";
}

class PngCorpusFolder : public ::testing::TestWithParam<const char*> {};

// One test per folder, so that they can run in parallel: a few of libpng's hostile files make
// libpng allocate a gigabyte before it gives up, which takes most of a second each time.
TEST_P(PngCorpusFolder, EveryImageReadsBackToTheSamePixels) {
    const fs::path folder = kPngCorpus / GetParam();
    if (!fs::exists(folder)) GTEST_SKIP() << "no corpus at " << folder;
    TempDir dir;
    const std::string out = dir.file("out.qim");
    const std::vector<QimSettings> matrix = explicitMatrix();
    // The whole matrix on the varied PngSuite images; two rotating cells of it elsewhere.
    const bool wholeMatrix = std::string(GetParam()) == "pngsuite";
    std::size_t files = 0, conversions = 0, failures = 0;
    for (const fs::path& png : pngFilesBelow(folder)) {
        const std::optional<TestImage> reference = readPngFile(png.string());
        const std::size_t colours = reference ? countColours(reference->bgra) : 0;
        std::vector<QimSettings> settings = {QimSettings{}};
        if (reference && wholeMatrix) {
            settings.insert(settings.end(), matrix.begin(), matrix.end());
        } else if (reference) {
            settings.push_back(matrix[(2 * files) % matrix.size()]);
            settings.push_back(matrix[(2 * files + 1) % matrix.size()]);
        }
        for (const QimSettings& s : settings) {
            const std::string problem = checkConversion(png, reference, colours, s, out);
            ++conversions;
            if (!problem.empty() && ++failures <= 20) ADD_FAILURE() << png << " (" << describe(s) << "): " << problem;
        }
        ++files;
    }
    EXPECT_EQ(failures, 0u) << "of " << conversions << " conversions";
    EXPECT_GT(files, 0u);
}

INSTANTIATE_TEST_SUITE_P(Folders,
                         PngCorpusFolder,
                         ::testing::Values("pngsuite", "libpng-pngsuite", "libpng-testpngs", "icons", "ninepatch"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                             return name;
                         });

// Copies the PNG files below a corpus folder into target, all side by side.
void copyPngFiles(const std::vector<fs::path>& files, const fs::path& target) {
    fs::create_directories(target);
    for (const fs::path& png : files)
        fs::copy_file(png, target / png.filename());
}

std::size_t qimFilesIn(const fs::path& folder) {
    std::size_t count = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        count += entry.path().extension() == ".qim";
    return count;
}

TEST(PngCorpus, EveryCorruptImageIsRefusedWithoutOutput) {
    const fs::path bad = kPngCorpus / "pngsuite-bad";
    if (!fs::exists(bad)) GTEST_SKIP() << "no corpus at " << bad;
    TempDir dir;
    const std::vector<fs::path> files = pngFilesBelow(bad);
    ASSERT_FALSE(files.empty());
    for (const fs::path& png : files) {
        QimFactor factor;
        EXPECT_FALSE(factor.decodeFromFile(png.string())) << png;
        EXPECT_FALSE(factor.encodeToFile(dir.file("out.qim"))) << png;
    }
    EXPECT_EQ(qimFilesIn(dir.path()), 0u);

    // The program stops at the first of them in a batch and writes nothing.
    copyPngFiles(files, dir.file("bad"));
    const ProgramRun result = runProgram(QIMCONV_EXE, {"bad"}, dir.path().string());
    EXPECT_NE(result.status, 0);
    EXPECT_NE(result.err.find("]不是合法的 png 图片"), std::string::npos) << result.err;
    EXPECT_EQ(qimFilesIn(dir.file("bad")), 0u);
}

TEST(PngCorpus, NinePatchImagesAreLeftAloneByTheProgram) {
    const fs::path ninePatch = kPngCorpus / "ninepatch";
    if (!fs::exists(ninePatch)) GTEST_SKIP() << "no corpus at " << ninePatch;
    TempDir dir;
    const std::vector<fs::path> files = pngFilesBelow(ninePatch);
    ASSERT_FALSE(files.empty());
    copyPngFiles(files, dir.path());

    const ProgramRun batch = runProgram(QIMCONV_EXE, {"."}, dir.path().string());
    EXPECT_EQ(batch.status, 0) << batch.err;
    const ProgramRun single =
        runProgram(QIMCONV_EXE, {files.front().filename().string(), "x.qim"}, dir.path().string());
    EXPECT_EQ(single.status, 255);
    EXPECT_EQ(qimFilesIn(dir.path()), 0u);
}

}  // namespace
