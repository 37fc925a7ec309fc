// resview draws what the device gets: an ".svg" or ".xml" compiled in memory gives the pixels of
// the package svdconv writes from it, and damaged or hostile inputs fail cleanly, one line each.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "package/svd_package.h"
#include "resview_inputs.h"
#include "svg/svg_element.h"
#include "support/must_fail.h"
#include "support/png_pixels.h"

namespace fs = std::filesystem;

namespace {

// Empty when every picture resview draws from the packages svdconv writes for the documents of
// `folder` (one level, as svdconv converts it) equals the picture it draws from the documents
// themselves; else the first difference.
std::string compareWithPackages(const fs::path& folder, const TempDir& dir) {
    const std::string packages = dir.file("packages"), fromDocuments = dir.file("documents"),
                      fromPackages = dir.file("from-packages");
    for (const std::string& made : {packages, fromDocuments, fromPackages}) {
        fs::remove_all(made);
    }
    fs::create_directory(packages);
    const ProgramRun compiled = runProgram(SVDCONV_EXE, {folder.string(), packages});
    if (compiled.status != 0) return "svdconv: " + compiled.err;
    const ProgramRun documents = resview({"--size", "48", folder.string(), "-o", fromDocuments}, "");
    const ProgramRun read = resview({"--size", "48", packages, "-o", fromPackages}, "");
    if (documents.status != 0 || read.status != 0) return "resview: " + documents.err + read.err;
    const std::vector<std::string> pictures = filesBelow(fromPackages);
    if (pictures.size() != filesBelow(packages).size()) return "not every package was drawn";
    for (const std::string& picture : pictures) {
        const std::optional<RgbaImage> expected = readPngRgba(fromDocuments + "/" + picture);
        const std::optional<RgbaImage> got = readPngRgba(fromPackages + "/" + picture);
        if (!expected || !got) return picture + " is missing";
        if (expected->width != got->width || expected->height != got->height || expected->rgba != got->rgba) {
            return picture + " differs";
        }
    }
    return "";
}

// The documents are drawn too: each is red inside (the animated vector before its animation
// starts).
TEST(ResviewPackages, DocumentsDrawAsThePackagesSvdconvWrites) {
    TempDir dir;
    writeInputs(dir);
    fs::create_directory(dir.file("documents-in"));
    for (const char* name : {"icon.svg", "drawable.xml", "animated.xml", "empty.svg"}) {
        fs::rename(dir.file(name), dir.file(std::string("documents-in/") + name));
    }
    EXPECT_EQ(compareWithPackages(dir.file("documents-in"), dir), "");
    for (const char* picture : {"icon.png", "drawable.png", "animated.png"}) {
        const std::optional<RgbaImage> image = readPngRgba(dir.file(std::string("documents/") + picture));
        ASSERT_TRUE(image) << picture;
        const size_t centre = (size_t(image->height / 2) * image->width + image->width / 2) * 4;
        EXPECT_EQ(std::vector<uint8_t>(image->rgba.begin() + centre, image->rgba.begin() + centre + 4),
                  (std::vector<uint8_t>{255, 0, 0, 255}))
            << picture;
    }
}

// Every folder of the corpus holding documents, animated vectors reading their drawings from
// their own resource folders.
TEST(ResviewPackages, CorpusDocumentsDrawAsTheirPackages) {
    const fs::path corpus = CORPUS_DIR;
    if (!fs::is_directory(corpus / "svg")) {
        GTEST_SKIP() << "no corpus at " << corpus;
    }
    std::vector<fs::path> folders;
    for (const char* kind : {"svg", "vd", "avd"}) {
        for (const auto& entry : fs::recursive_directory_iterator(corpus / kind)) {
            const std::string extension = entry.path().extension().string();
            if (extension == ".svg" || extension == ".xml") folders.push_back(entry.path().parent_path());
        }
    }
    std::sort(folders.begin(), folders.end());
    folders.erase(std::unique(folders.begin(), folders.end()), folders.end());
    TempDir dir;
    for (const fs::path& folder : folders) {
        EXPECT_EQ(compareWithPackages(folder, dir), "") << folder;
    }
}

std::vector<uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// A package cut short anywhere is read as a device reads it: drawn from what it holds (the reader
// takes a file that ends early) or refused with one line; never a crash or a partial picture.
TEST(ResviewPackages, EveryTruncationOfAPackageIsDrawnOrRefusedCleanly) {
    TempDir dir;
    writeInputs(dir);
    for (const char* document : {"icon.svg", "drawable.xml"}) {
        ASSERT_EQ(runProgram(SVDCONV_EXE, {dir.file(document)}).status, 0);
    }
    std::vector<std::string> truncated;
    for (const char* package : {"icon.svd", "drawable.asvd"}) {
        const std::vector<uint8_t> bytes = readFile(dir.file(package));
        ASSERT_GT(bytes.size(), 8u);
        for (size_t length = 0; length < bytes.size(); ++length) {
            truncated.push_back("cut/" + std::to_string(length) + "-" + package);
            dir.write(truncated.back(), std::vector<uint8_t>(bytes.begin(), bytes.begin() + length));
        }
    }
    const ProgramRun run = resview({"cut", "-o", "out"}, dir.path().string());
    EXPECT_EQ(run.status, 1);  // the empty files at least
    EXPECT_EQ(run.signal, 0);
    const size_t refused = std::count(run.err.begin(), run.err.end(), '\n');
    EXPECT_GT(refused, 0u);
    EXPECT_EQ(refused + filesBelow(dir.file("out")).size(), truncated.size()) << run.err;
}

TEST(ResviewPackages, PackagesNestedTooDeepAreRefusedWithOneLine) {
    TempDir dir;
    for (const char* name : {"deep.svd", "deep.asvd"}) {
        const bool vector = std::string(name) == "deep.asvd";
        SVDPackage package;
        constexpr int kDepth = 300;
        for (int i = 0; i < kDepth; ++i) {
            SVDElement record;
            const SVGElement::Type type = i == 0 ? (vector ? SVGElement::Type::Vector : SVGElement::Type::SVG)
                                                 : (vector ? SVGElement::Type::Group : SVGElement::Type::G);
            record.type = static_cast<uint8_t>(type);
            record.childCount = i + 1 < kDepth ? 1 : 0;
            package.elements.push_back(std::move(record));
        }
        package.serializeToFile(dir.file(name));
    }
    const ProgramRun run = resview({"deep.svd", "deep.asvd", "-o", "out"}, dir.path().string());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "resview: deep.svd: nests records deeper than 256 levels\n"
              "resview: deep.asvd: nests records deeper than 256 levels\n");
    EXPECT_FALSE(fs::exists(dir.file("out")) && !fs::is_empty(dir.file("out")));
}

// The documents svdconv must refuse are refused by resview too, with one line and no picture.
class ResviewMustFail : public ::testing::TestWithParam<std::string> {};

TEST_P(ResviewMustFail, IsRefusedWithOneLineAndNoPicture) {
    // The helper's output argument stands after the input: here an option, the picture's size.
    expectRefusedWithOneLine(RESVIEW_EXE, GetParam(), "--size=16", 1);
}

INSTANTIATE_TEST_SUITE_P(SvdconvFixtures,
                         ResviewMustFail,
                         ::testing::ValuesIn(mustFailInputs("svdconv")),
                         mustFailCaseName);

}  // namespace
