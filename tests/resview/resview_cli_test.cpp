// The resview command line as a table of runs: where pictures go and how large they are, each
// failure as one line naming its file while the other inputs still render, no partial file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "resview_inputs.h"
#include "support/png_pixels.h"
#include "support/test_names.h"

namespace fs = std::filesystem;

namespace {

// A PNG the row expects to find after the run, its path relative to the temporary folder and its
// size as readPngRgba reports it.
struct Picture {
    std::string path;
    uint32_t width;
    uint32_t height;
};

// One run of the table, made in a fresh folder filled by writeCliInputs. errorFiles must match
// standard error line for line: an empty list means standard error must be empty.
struct CliCase {
    const char* name;
    std::vector<std::string> args;
    int status;
    std::vector<Picture> pictures;        // written, of this size
    std::vector<std::string> absent;      // not written
    std::vector<std::string> errorFiles;  // one stderr line each, in this order
};

// Besides the common inputs: a resource folder with sub-folders, a damaged package, a folder
// where a file stands in the way of a sub-folder the pictures need, and a folder whose inputs
// alternate between failing late (drawn, then blocked in "mixout") and failing at once (damaged),
// so that lines printed as inputs finish, not in input order, would come out of order.
void writeCliInputs(const TempDir& dir) {
    writeInputs(dir);
    dir.write("tree/a/icon2.svg", kIconSvg);
    dir.write("tree/b/c/drawable2.xml", kDrawableXml);
    dir.write("tree/layout.xml", "<LinearLayout/>");
    dir.write("tree/notes.txt", "not a picture");
    // These bytes are written again as each early input in mixed/, so those inputs are refused the
    // same way as damaged.svd.
    dir.write("damaged.svd", std::vector<uint8_t>{3, 0, 0, 0, 1, 2});
    // A file named a stands where the picture of tree/a/icon2.svg needs a folder, so only that
    // picture fails while b/c/drawable2.png is still written.
    dir.write("blocked/a", "a file where the folder a/ would go");
    // For a, c, e and g, a file mixout/<letter> blocks the folder that mixed/<letter>/x.png would
    // go in, so these inputs fail only when their picture is written.
    for (const char* late : {"a", "c", "e", "g"}) {
        dir.write(std::string("mixed/") + late + "/x.svg", kIconSvg);
        dir.write(std::string("mixout/") + late, "a file where a folder would go");
    }
    // The early inputs interleave with the late ones by name, which gives the expected order a,
    // b.svd, c, d.svd and so on in LinesComeInInputOrder. Write failures name the output path;
    // read failures name the input.
    for (const char* early : {"b", "d", "f", "h"}) {
        dir.write(std::string("mixed/") + early + ".svd", std::vector<uint8_t>{3, 0, 0, 0, 1, 2});
    }
}

// Worked sizes: with --size 40, icon 20 x 10 becomes 40 x 20 and drawable 24 x 12 becomes 40 x 20.
// With --frames 4, animated.xml (8 x 8) becomes a strip of 32 x 8. With --frames 3 --size 24 it
// becomes 72 x 24, while still inputs stay one picture. With --frames 3000 --size 16, the strip
// would be 48000 pixels wide, so only animated.xml fails and icon.png is still written.
const CliCase kCliCases[] = {
    {"DefaultOutputBesideTheInput", {"icon.svg"}, 0, {{"icon.png", 20, 10}}, {}, {}},
    {"OutputNamesThePicture", {"icon.svg", "-o", "named.png"}, 0, {{"named.png", 20, 10}}, {"icon.png"}, {}},
    {"OutputIntoAnExistingDirectory", {"drawable.xml", "-o", "tree"}, 0, {{"tree/drawable.png", 24, 12}}, {}, {}},
    {"QimKeepsItsPixelSize", {"image.qim"}, 0, {{"image.png", kQimWidth, kQimHeight}}, {}, {}},
    {"DocumentWithoutSizeIs100By100", {"empty.svg"}, 0, {{"empty.png", 100, 100}}, {}, {}},
    {"SeveralInputsIntoADirectory",
     {"icon.svg", "drawable.xml", "image.qim", "-o", "out"},
     0,
     {{"out/icon.png", 20, 10}, {"out/drawable.png", 24, 12}, {"out/image.png", kQimWidth, kQimHeight}},
     {"icon.png"},
     {}},
    {"SeveralInputsBesideThemselves",
     {"icon.svg", "image.qim"},
     0,
     {{"icon.png", 20, 10}, {"image.png", kQimWidth, kQimHeight}},
     {},
     {}},
    {"DirectoryKeepsItsSubFolders",
     {"tree", "-o", "out/new"},
     0,
     {{"out/new/a/icon2.png", 20, 10}, {"out/new/b/c/drawable2.png", 24, 12}},
     {"out/new/layout.png", "out/new/notes.png", "tree/a/icon2.png"},
     {}},
    {"DirectoryBesideItsFiles",
     {"tree"},
     0,
     {{"tree/a/icon2.png", 20, 10}, {"tree/b/c/drawable2.png", 24, 12}},
     {"tree/layout.png", "tree/notes.png"},
     {}},
    {"SizeFitsTheLargerSideKeepingTheAspectRatio",
     {"--size", "40", "icon.svg", "drawable.xml", "image.qim", "-o", "out"},
     0,
     {{"out/icon.png", 40, 20}, {"out/drawable.png", 40, 20}, {"out/image.png", 40, 24}},
     {},
     {}},
    {"SizeRoundsAndKeepsAtLeastOnePixel", {"--size=3", "image.qim"}, 0, {{"image.png", 3, 2}}, {}, {}},
    {"WidthAndHeightSetBoth",
     {"--width", "9", "--height", "30", "icon.svg", "image.qim", "-o", "out"},
     0,
     {{"out/icon.png", 9, 30}, {"out/image.png", 9, 30}},
     {},
     {}},
    {"FailuresAreReportedAndTheOtherInputsStillRender",
     {"icon.svg", "tree/notes.txt", "damaged.svd", "missing.svg", "drawable.xml", "-o", "out"},
     1,
     {{"out/icon.png", 20, 10}, {"out/drawable.png", 24, 12}},
     {"out/notes.png", "out/damaged.png", "out/missing.png"},
     {"tree/notes.txt", "damaged.svd", "missing.svg"}},
    {"LinesComeInInputOrder",
     {"--size", "2000", "mixed", "-o", "mixout"},
     1,
     {},
     {},
     {"mixout/a/x.png",
      "mixed/b.svd",
      "mixout/c/x.png",
      "mixed/d.svd",
      "mixout/e/x.png",
      "mixed/f.svd",
      "mixout/g/x.png",
      "mixed/h.svd"}},
    {"NamedXmlThatIsNoDrawableFails", {"tree/layout.xml"}, 1, {}, {"tree/layout.png"}, {"tree/layout.xml"}},
    {"RefusesToOverwriteTheInput", {"icon.svg", "-o", "icon.svg"}, 1, {}, {"icon.png"}, {"icon.svg"}},
    {"UnwritableOutputFailsThatPictureOnly",
     {"tree", "-o", "blocked"},
     1,
     {{"blocked/b/c/drawable2.png", 24, 12}},
     {},
     {"blocked/a/icon2.png"}},
    {"OutputDirectoryThatCannotBeMade", {"icon.svg", "image.qim", "-o", "icon.svg/out"}, 1, {}, {}, {"icon.svg/out"}},
    {"FramesMakeAFilmStripOfOneRow", {"--frames", "4", "animated.xml"}, 0, {{"animated.png", 32, 8}}, {}, {}},
    {"FramesOfOneFrameAreOnePicture", {"--frames=1", "animated.xml"}, 0, {{"animated.png", 8, 8}}, {}, {}},
    {"FramesLeaveWhatDoesNotMoveOnePicture",
     {"--frames", "3", "--size", "24", "icon.svg", "drawable.xml", "animated.xml", "image.qim", "-o", "out"},
     0,
     {{"out/icon.png", 24, 12}, {"out/drawable.png", 24, 12}, {"out/animated.png", 72, 24}, {"out/image.png", 24, 14}},
     {},
     {}},
    {"TimeDrawsOneMoment", {"--time", "150.5", "animated.xml", "icon.svg"}, 0, {{"animated.png", 8, 8}}, {}, {}},
    {"FilmStripWiderThanCairoFails",
     {"--frames", "3000", "--size", "16", "animated.xml", "icon.svg", "-o", "out"},
     1,
     {{"out/icon.png", 16, 8}},
     {"out/animated.png"},
     {"animated.xml"}},
    {"WebPNamesTheAnimation", {"animated.xml", "-o", "animated.webp"}, 0, {}, {"animated.png"}, {}},
};

// Each row of kCliCases runs as its own test, named by the row's name.
class ResviewCli : public ::testing::TestWithParam<CliCase> {};

TEST_P(ResviewCli, WritesWhereAndWhatItShould) {
    const CliCase& row = GetParam();
    // A fresh folder for every row, so that files left by one row cannot satisfy another.
    TempDir dir;
    writeCliInputs(dir);
    const ProgramRun run = resview(row.args, dir.path().string());
    EXPECT_EQ(run.status, row.status) << run.err;
    // No row writes to standard output: only the help does.
    EXPECT_EQ(run.out, "");

    // getline yields no empty line after a final newline, so a line that ends properly does not
    // count as an extra line.
    std::vector<std::string> lines;
    std::istringstream errors(run.err);
    for (std::string line; std::getline(errors, line);)
        lines.push_back(line);
    // ASSERT rather than EXPECT, so the loop below never indexes past errorFiles.
    ASSERT_EQ(lines.size(), row.errorFiles.size()) << run.err;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string prefix = "resview: " + row.errorFiles[i] + ": ";
        // rfind(prefix, 0) == 0 is a starts-with test.
        EXPECT_EQ(lines[i].rfind(prefix, 0), 0u) << lines[i];
        EXPECT_GT(lines[i].size(), prefix.size()) << "a reason follows";
    }

    for (const Picture& picture : row.pictures) {
        // The optional is empty when the file is missing or is not a readable PNG.
        const std::optional<RgbaImage> image = readPngRgba(dir.file(picture.path));
        ASSERT_TRUE(image) << picture.path;
        EXPECT_EQ(image->width, picture.width) << picture.path;
        EXPECT_EQ(image->height, picture.height) << picture.path;
    }
    for (const std::string& path : row.absent) {
        EXPECT_FALSE(fs::exists(dir.file(path))) << path;
    }
    // No partial picture under a temporary name, and the inputs as they were.
    for (const std::string& file : filesBelow(dir.path().string())) {
        // A name beginning with a dot is taken as a picture left under a temporary name.
        EXPECT_NE(fs::path(file).filename().string().front(), '.') << file;
    }
    std::ifstream icon(dir.file("icon.svg"));
    // The rows that target icon.svg itself, or a folder below it, must leave its text unchanged.
    EXPECT_EQ((std::stringstream() << icon.rdbuf()).str(), kIconSvg);
}

// gtest needs these names to be unique identifiers, which each row's name must be.
INSTANTIATE_TEST_SUITE_P(Runs, ResviewCli, ::testing::ValuesIn(kCliCases), [](const auto& info) {
    return std::string(info.param.name);
});

// A picture that cannot be written where the file system refuses it.
TEST(ResviewCliOutput, ReadOnlyDirectoryGivesOneLineAndNoFile) {
    // The check needs a directory that refuses writes, which root would not meet.
    if (geteuid() == 0) {
        GTEST_SKIP() << "run as root, which writes into read-only directories";
    }
    TempDir dir;
    writeInputs(dir);
    fs::create_directory(dir.file("locked"));
    // Read and search permission only, so no file can be created inside.
    fs::permissions(dir.file("locked"), fs::perms::owner_read | fs::perms::owner_exec);
    const ProgramRun run = resview({"icon.svg", "image.qim", "-o", "locked"}, dir.path().string());
    // Write permission comes back right after the run, before any check can end the test.
    fs::permissions(dir.file("locked"), fs::perms::owner_all);
    EXPECT_EQ(run.status, 1);
    // One line for each of the two inputs, the icon's first, so input order holds here too.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 2) << run.err;
    EXPECT_EQ(run.err.rfind("resview: locked/icon.png: ", 0), 0u) << run.err;
    // Neither a finished nor a partial picture is left behind.
    EXPECT_TRUE(fs::is_empty(dir.file("locked")));
}

TEST(ResviewCliHelp, PrintsUsageOnStandardOutput) {
    TempDir dir;
    // Both spellings print the same usage, on standard output, and succeed.
    for (const char* flag : {"--help", "-h"}) {
        const ProgramRun run = resview({flag}, dir.path().string());
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out.rfind("Usage: resview INPUT...", 0), 0u) << run.out;
        EXPECT_NE(run.out.find("--background"), std::string::npos);
        EXPECT_NE(run.out.find("--frames N"), std::string::npos);
        EXPECT_EQ(run.err, "");
    }
}

struct UsageCase {
    std::vector<std::string> args;
    // Found with find, so a part of the first line is enough.
    const char* says;  // part of the first line
};

class ResviewUsageError : public ::testing::TestWithParam<UsageCase> {};

TEST_P(ResviewUsageError, IsRefusedWithStatus2BeforeAnythingIsDrawn) {
    TempDir dir;
    writeInputs(dir);
    // The listing before the run: it must be identical after, so a refused command writes nothing.
    const std::vector<std::string> before = filesBelow(dir.path().string());
    const ProgramRun run = resview(GetParam().args, dir.path().string());
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    // Without a newline, find gives npos and substr takes the whole of standard error.
    const std::string first = run.err.substr(0, run.err.find('\n'));
    EXPECT_EQ(first.rfind("resview: ", 0), 0u) << run.err;
    EXPECT_NE(first.find(GetParam().says), std::string::npos) << first;
    // The usage text follows the one-line reason somewhere in standard error.
    EXPECT_NE(run.err.find("Usage: resview"), std::string::npos);
    EXPECT_EQ(filesBelow(dir.path().string()), before);
}

// The ranges tested are --size 1 to 16384, --time 0 to 86400000 ms, --frames 1 to 3600 and --fps 1
// to 60. Worked limit: at 60 fps over 60000 ms, the movie times run from 0 to the end inclusive,
// which is 3601 frames and so above 3600.
const UsageCase kUsageCases[] = {
    {{}, "no input"},
    {{"--size"}, "--size needs a value"},
    {{"icon.svg", "--size", "0"}, "\"0\" for --size: expected a whole number from 1 to 16384"},
    {{"icon.svg", "--size", "16385"}, "\"16385\" for --size"},
    {{"icon.svg", "--size", "-4"}, "\"-4\" for --size"},
    {{"icon.svg", "--size", "4.5"}, "\"4.5\" for --size"},
    {{"icon.svg", "--size", "+4"}, "\"+4\" for --size"},
    {{"icon.svg", "--width", "99999999999999999999", "--height", "4"}, "for --width"},
    {{"icon.svg", "--width", "8"}, "--width and --height go together"},
    {{"icon.svg", "--size", "8", "--width", "8", "--height", "8"}, "exclude each other"},
    {{"icon.svg", "--size", "8", "--size", "9"}, "--size is given twice"},
    {{"icon.svg", "--background", "nocolour"}, "\"nocolour\" for --background"},
    {{"icon.svg", "--background", "#12345"}, "\"#12345\" for --background"},
    {{"icon.svg", "--background="}, "\"\" for --background"},
    {{"icon.svg", "-o"}, "-o needs a value"},
    {{"icon.svg", "--frobnicate"}, "unknown option \"--frobnicate\""},
    {{"animated.xml", "--time", "-5"}, "\"-5\" for --time: expected milliseconds from 0 to 86400000"},
    {{"animated.xml", "--time", "soon"}, "\"soon\" for --time"},
    {{"animated.xml", "--time", "86400001"}, "\"86400001\" for --time"},
    {{"animated.xml", "--time", "nan"}, "\"nan\" for --time"},
    {{"animated.xml", "--frames", "0"}, "\"0\" for --frames: expected a whole number from 1 to 3600"},
    {{"animated.xml", "--frames", "2.5"}, "\"2.5\" for --frames"},
    {{"animated.xml", "--frames", "3601"}, "\"3601\" for --frames"},
    {{"animated.xml", "--frames", "2", "--duration", "0"}, "\"0\" for --duration: expected milliseconds above 0"},
    {{"animated.xml", "--frames", "2", "--duration", "-10"}, "\"-10\" for --duration"},
    {{"animated.xml", "-o", "a.webp", "--fps", "0"}, "\"0\" for --fps: expected a whole number from 1 to 60"},
    {{"animated.xml", "-o", "a.webp", "--fps", "1000"}, "\"1000\" for --fps"},
    {{"animated.xml", "-o", "a.webp", "--fps", "60", "--duration", "60000"}, "ask for more than 3600 frames"},
    {{"animated.xml", "--time", "5", "--frames", "3"}, "--time draws one moment"},
    {{"animated.xml", "--time", "5", "-o", "a.webp"}, "--time draws one moment"},
    {{"animated.xml", "--frames", "3", "-o", "a.webp"}, "--frames draws a PNG film strip"},
    {{"animated.xml", "--duration", "300"}, "--duration needs --frames or a .webp output"},
    {{"animated.xml", "--fps", "20"}, "--fps needs a .webp output"},
    {{"animated.xml", "--frames", "3", "--fps", "20"}, "--fps needs a .webp output"},
    {{"animated.xml", "icon.svg", "-o", "a.webp"}, "an animated WebP (-o NAME.webp) is made of one input"},
    {{".", "-o", "a.webp"}, "is made of one file, not a directory"},
};

// Each argument is made a name part by testNameOf, and the index is appended so that names stay
// unique. With no arguments, the name is just "0".
INSTANTIATE_TEST_SUITE_P(Arguments, ResviewUsageError, ::testing::ValuesIn(kUsageCases), [](const auto& info) {
    std::string name;
    for (const std::string& arg : info.param.args)
        name += testNameOf(arg) + "_";
    return name + std::to_string(info.index);
});

// The background under a picture that draws nothing, and under a translucent .qim pixel.
struct BackgroundCase {
    const char* colour;
    std::array<uint8_t, 4> empty;        // every pixel of empty.svg
    std::array<uint8_t, 4> translucent;  // the .qim's (255, 0, 0, 128) pixel
};

// Worked row: the pixel (255, 0, 0, 128) laid over #0000ff80 gives alpha 128 + 128 x 127/255 ≈
// 192. Red is 128 over 0.75 ≈ 170, and blue is 255 x 0.5 x 0.5 ≈ 64 over 0.75 ≈ 85. "#0008" is the
// four-digit form, whose alpha 8 reads as 0x88 = 136.
const BackgroundCase kBackgrounds[] = {
    {"white", {255, 255, 255, 255}, {255, 127, 127, 255}},
    {"#00f", {0, 0, 255, 255}, {128, 0, 127, 255}},
    {"#0000ff80", {0, 0, 255, 128}, {170, 0, 85, 192}},
    {"#0008", {0, 0, 0, 136}, {167, 0, 0, 196}},
    {"rgb(0, 0, 255)", {0, 0, 255, 255}, {128, 0, 127, 255}},
};

TEST(ResviewCliBackground, LaysThePictureOverTheColour) {
    TempDir dir;
    writeInputs(dir);
    for (const BackgroundCase& row : kBackgrounds) {
        SCOPED_TRACE(row.colour);
        const ProgramRun run = resview(
            {"--background", row.colour, "--size", "4", "empty.svg", "image.qim", "-o", "out"}, dir.path().string());
        ASSERT_EQ(run.status, 0) << run.err;
        const std::optional<RgbaImage> empty = readPngRgba(dir.file("out/empty.png"));
        const std::optional<RgbaImage> image = readPngRgba(dir.file("out/image.png"));
        ASSERT_TRUE(empty && image);
        for (size_t i = 0; i < empty->rgba.size(); i += 4) {
            ASSERT_TRUE(std::equal(row.empty.begin(), row.empty.end(), &empty->rgba[i])) << "pixel " << i / 4;
        }
        // Unscaled, so that the pixel keeps its own colour.
        ASSERT_EQ(resview({"--background", row.colour, "image.qim"}, dir.path().string()).status, 0);
        const std::optional<RgbaImage> own = readPngRgba(dir.file("image.png"));
        ASSERT_TRUE(own);
        // The first pixel of image.png is the translucent one the row's field describes.
        EXPECT_EQ((std::array<uint8_t, 4>{own->rgba[0], own->rgba[1], own->rgba[2], own->rgba[3]}), row.translucent);
    }
}

}  // namespace
