// resview --gallery over a resource folder and over the union file packed from it: a card and a
// picture for every image and vector, the union's entries read in place to the same pictures,
// and the failures that leave a card saying why.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "resview_inputs.h"
#include "support/png_pixels.h"

namespace fs = std::filesystem;

namespace {

constexpr const char kHostileName[] = "<img src=x onerror=alert(1)>.svg";
constexpr const char kLossySvg[] = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><text>lost</text>)"
                                   R"(<rect width="10" height="10" fill="red"/></svg>)";

std::string readText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The card of `name` (its escaped form) in the page: from its <figure to the next.
std::string cardOf(const std::string& page, const std::string& escapedName) {
    const size_t at = page.find("data-name=\"" + escapedName + "\"");
    if (at == std::string::npos) return {};
    return page.substr(at, page.find("<figure", at) - at);
}

// The picture a card shows, relative to the page; empty without one.
std::string pictureOf(const std::string& card) {
    const size_t at = card.find("<img src=\"");
    return at == std::string::npos ? std::string() : card.substr(at + 10, card.find('"', at + 10) - at - 10);
}

class Gallery : public ::testing::Test {
protected:
    Gallery() {
        writeInputs(dir_);
        for (const char* name : {"icon.svg", "drawable.xml", "animated.xml", "image.qim", "empty.svg"}) {
            fs::create_directories(dir_.path() / "res/sub");
            fs::rename(dir_.path() / name,
                       dir_.path() / "res" / (std::string(name) == "image.qim" ? "sub" : ".") / name);
        }
        RgbaImage image{kQimWidth, kQimHeight, std::vector<uint8_t>(kQimWidth * kQimHeight * 4, 200)};
        writePngRgba(dir_.file("res/sub/image.png"), image);
        dir_.write("res/lossy.svg", std::string(kLossySvg));
        dir_.write(std::string("res/") + kHostileName, std::string(kIconSvg));
        dir_.write("res/layout.xml", std::string("<LinearLayout/>"));
        dir_.write("res/notes.txt", std::string("not a picture"));
        dir_.write("res/manifest.json", std::string(R"({"package": "com.example.gallery"})"));
    }

    ProgramRun gallery(const std::string& input, const std::string& out) {
        return resview({input, "--gallery", out}, dir_.path().string());
    }

    TempDir dir_;
};

// Shown: every image and vector; not: the layout (no drawable), notes and the manifest.
const char* const kShown[] = {"&lt;img src=x onerror=alert(1)&gt;.svg",
                              "animated.xml",
                              "drawable.xml",
                              "empty.svg",
                              "icon.svg",
                              "lossy.svg",
                              "sub/image.png",
                              "sub/image.qim"};

TEST_F(Gallery, DirectoryCardsPicturesSizesAndWarnings) {
    const ProgramRun run = gallery("res", "gallery");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::string page = readText(dir_.file("gallery/index.html"));
    size_t figures = 0;
    for (size_t at = page.find("<figure"); at != std::string::npos; at = page.find("<figure", at + 1))
        ++figures;
    EXPECT_EQ(figures, std::size(kShown));
    for (const char* name : kShown) {
        const std::string card = cardOf(page, name);
        ASSERT_FALSE(card.empty()) << name;
        const std::string picture = pictureOf(card);
        EXPECT_TRUE(fs::is_regular_file(dir_.path() / "gallery" / picture)) << name << ": " << picture;
    }
    EXPECT_EQ(page.find(kHostileName), std::string::npos);
    EXPECT_EQ(page.find("layout.xml"), std::string::npos);
    EXPECT_EQ(page.find("notes.txt"), std::string::npos);

    // Animated vectors become animated WebP pictures, other vectors PNG pictures of their size.
    EXPECT_EQ(fs::path(pictureOf(cardOf(page, "animated.xml"))).extension(), ".webp");
    const std::string icon = cardOf(page, "icon.svg");
    EXPECT_NE(icon.find("20 &times; 10 px"), std::string::npos) << icon;
    const std::optional<RgbaImage> drawn = readPngRgba(dir_.file("gallery/" + pictureOf(icon)));
    ASSERT_TRUE(drawn);
    EXPECT_EQ(drawn->width, 20u);
    EXPECT_EQ(drawn->height, 10u);
    // A PNG image is copied as it is, and paired with the .qim it compiles into.
    const std::string png = cardOf(page, "sub/image.png");
    EXPECT_EQ(readText(dir_.file("gallery/" + pictureOf(png))), readText(dir_.file("res/sub/image.png")));
    const auto pngBytes = std::to_string(fs::file_size(dir_.file("res/sub/image.png")));
    const auto qimBytes = std::to_string(fs::file_size(dir_.file("res/sub/image.qim")));
    EXPECT_NE(png.find(pngBytes + " bytes; compiled image.qim: " + qimBytes + " bytes"), std::string::npos) << png;
    EXPECT_NE(cardOf(page, "sub/image.qim").find(qimBytes + " bytes; source image.png: " + pngBytes + " bytes"),
              std::string::npos);
    // What conversion loses is told as svdconv tells it.
    EXPECT_NE(cardOf(page, "lossy.svg").find("lost in conversion: &lt;text&gt; x1"), std::string::npos);
}

// A gallery kept inside the folder it shows is left out of the next one.
TEST_F(Gallery, ItsOwnFolderIsNotShownAgain) {
    ASSERT_EQ(gallery("res", "res/gallery").status, 0);
    const std::string first = readText(dir_.file("res/gallery/index.html"));
    ASSERT_EQ(gallery("res", "res/gallery").status, 0);
    EXPECT_EQ(readText(dir_.file("res/gallery/index.html")), first);
    EXPECT_EQ(first.find("gallery/pictures"), std::string::npos);
}

// The union is read in place: nothing is extracted beside it, and each entry gives the picture
// its file gives.
TEST_F(Gallery, UnionFileEntriesDrawnFromMemory) {
    ASSERT_EQ(runProgram(RESMERGE_EXE, {"-c", "res"}, dir_.path().string()).status, 0);
    const std::vector<std::string> before = filesBelow(dir_.file("res"));
    ASSERT_EQ(gallery("res", "from-folder").status, 0);
    const ProgramRun run = gallery("res/com.example.gallery.mox", "from-union");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(filesBelow(dir_.file("res")), before);

    const std::string folderPage = readText(dir_.file("from-folder/index.html"));
    const std::string unionPage = readText(dir_.file("from-union/index.html"));
    for (const char* name : kShown) {
        const std::string folderCard = cardOf(folderPage, name);
        const std::string unionCard = cardOf(unionPage, name);
        EXPECT_EQ(unionCard, folderCard) << name;
        EXPECT_EQ(readText(dir_.file("from-union/" + pictureOf(unionCard))),
                  readText(dir_.file("from-folder/" + pictureOf(folderCard))))
            << name;
    }
}

// A file that cannot be drawn keeps its card, with the reason, and fails the run; an input that
// is neither a folder nor a union file writes no page.
TEST_F(Gallery, FailuresAreShownAndReported) {
    const std::string damaged = dir_.write("res/damaged.svd", std::vector<uint8_t>{3, 0, 0, 0, 1, 2});
    ProgramRun run = gallery("res", "gallery");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.rfind("resview: res/damaged.svd: damaged package: ", 0), 0u) << run.err;
    const std::string card = cardOf(readText(dir_.file("gallery/index.html")), "damaged.svd");
    EXPECT_EQ(pictureOf(card), "");
    EXPECT_NE(card.find("not drawn: damaged package"), std::string::npos) << card;

    // Empty entries of a union file fail as empty files do.
    for (const char* empty : {"blank.svg", "blank.xml", "blank.svd", "blank.qim"}) {
        dir_.write(std::string("res/") + empty, std::string());
    }
    ASSERT_EQ(runProgram(RESMERGE_EXE, {"-c", "res"}, dir_.path().string()).status, 0);
    run = gallery("res/com.example.gallery.mox", "union");
    EXPECT_EQ(run.status, 1);
    const std::string unionPage = readText(dir_.file("union/index.html"));
    for (const char* empty : {"blank.svg", "blank.svd", "blank.qim"}) {
        EXPECT_NE(cardOf(unionPage, empty).find("not drawn: "), std::string::npos) << empty;
    }

    for (const char* input : {"res/lossy.svg", "res/notes.mox", "missing"}) {
        dir_.write("res/notes.mox", std::string("not a union file"));
        run = gallery(input, std::string("none-") + fs::path(input).filename().string());
        EXPECT_EQ(run.status, 1) << input;
        EXPECT_EQ(run.err.rfind(std::string("resview: ") + input + ": ", 0), 0u) << run.err;
        EXPECT_FALSE(fs::exists(dir_.path() / (std::string("none-") + fs::path(input).filename().string())));
    }
}

TEST_F(Gallery, OptionsThatChooseOtherOutputsAreRefused) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{"res", "--gallery", "g", "-o", "x"},
                                                 std::vector<std::string>{"res", "--gallery", "g", "--frames", "3"},
                                                 std::vector<std::string>{"res", "--gallery", "g", "--time", "3"},
                                                 std::vector<std::string>{"res", "res/lossy.svg", "--gallery", "g"},
                                                 std::vector<std::string>{"res", "--gallery", ""}}) {
        const ProgramRun run = resview(args, dir_.path().string());
        EXPECT_EQ(run.status, 2) << args[3];
        EXPECT_FALSE(fs::exists(dir_.file("g")));
    }
}

}  // namespace
