// The corpus drawn by resview: every SVG, vector drawable and animated vector renders without a
// failure, and an icon a reference renderer (rsvg-convert) draws something of is not blank.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "resview_inputs.h"
#include "support/png_pixels.h"

namespace fs = std::filesystem;

namespace {

const fs::path kCorpus = CORPUS_DIR;
constexpr const char* kSize = "48";

// A picture draws something when a pixel is at least this opaque.
constexpr uint8_t kReferenceInk = 128;
// resview's pictures are held to less: a shape's edge may fall between pixels otherwise.
constexpr uint8_t kInk = 32;

bool drawsSomething(const std::string& png, uint8_t ink) {
    const std::optional<RgbaImage> image = readPngRgba(png);
    if (!image) return false;
    for (size_t i = 3; i < image->rgba.size(); i += 4) {
        if (image->rgba[i] >= ink) return true;
    }
    return false;
}

size_t countFiles(const fs::path& folder, bool (*wanted)(const fs::path&)) {
    size_t count = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        count += entry.is_regular_file() && wanted(entry.path());
    }
    return count;
}

// The files of `kind` and where resview's picture of each lies below `pictures`, in name order.
std::vector<std::pair<fs::path, std::string>> picturesOf(const fs::path& folder,
                                                         const std::string& extension,
                                                         const std::string& pictures) {
    std::vector<std::pair<fs::path, std::string>> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.path().extension() == extension) {
            fs::path picture = fs::path(pictures) / entry.path().lexically_relative(folder);
            files.emplace_back(entry.path(), picture.replace_extension(".png").string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string findOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const std::string candidate = folder + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return "";
}

// Documents the device draws otherwise than a browser: shapes painted with radial gradients or
// drawn through "use", which the device draws neither of.
bool outsideTheDeviceModel(const fs::path& svg) {
    std::ifstream in(svg, std::ios::binary);
    const std::string text = (std::stringstream() << in.rdbuf()).str();
    return text.find("<radialGradient") != std::string::npos || text.find("<use") != std::string::npos;
}

struct CorpusKind {
    const char* folder;
    bool (*counted)(const fs::path&);  // the files that give a picture
};

const CorpusKind kKinds[] = {
    {"svg", [](const fs::path& file) { return file.extension() == ".svg"; }},
    {"vd", [](const fs::path& file) { return file.extension() == ".xml"; }},
    // Animators and interpolators lie beside the drawings: only the drawings give pictures.
    {"avd",
     [](const fs::path& file) {
         return file.extension() == ".xml" && file.parent_path().filename().string().rfind("drawable", 0) == 0;
     }},
};

TEST(ResviewCorpus, EveryDocumentRenders) {
    if (!fs::is_directory(kCorpus / "svg")) {
        GTEST_SKIP() << "no corpus at " << kCorpus;
    }
    TempDir dir;
    for (const CorpusKind& kind : kKinds) {
        SCOPED_TRACE(kind.folder);
        const ProgramRun run =
            resview({"--size", kSize, (kCorpus / kind.folder).string(), "-o", kind.folder}, dir.path().string());
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.signal, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(filesBelow(dir.file(kind.folder)).size(), countFiles(kCorpus / kind.folder, kind.counted));
    }
}

// Every fourth SVG the device draws as a browser does, and the vector drawable converted from
// it, against rsvg-convert's picture of the SVG.
TEST(ResviewCorpus, IconsTheReferenceDrawsAreNotBlank) {
    if (!fs::is_directory(kCorpus / "svg")) {
        GTEST_SKIP() << "no corpus at " << kCorpus;
    }
    const std::string reference = findOnPath("rsvg-convert");
    if (reference.empty()) {
        GTEST_SKIP() << "rsvg-convert (Debian librsvg2-bin) is not installed: no reference pictures";
    }
    TempDir dir;
    for (const char* kind : {"svg", "vd"}) {
        ASSERT_EQ(resview({"--size", kSize, (kCorpus / kind).string(), "-o", kind}, dir.path().string()).status, 0);
    }
    const std::string referencePicture = dir.file("reference.png");
    std::vector<std::string> blank;
    size_t compared = 0;
    const auto svgs = picturesOf(kCorpus / "svg", ".svg", dir.file("svg"));
    for (size_t i = 0; i < svgs.size(); i += 4) {
        const auto& [svg, picture] = svgs[i];
        if (outsideTheDeviceModel(svg)) continue;
        fs::remove(referencePicture);
        const ProgramRun run = runProgram(
            reference, {"-w", kSize, "-h", kSize, "--keep-aspect-ratio", svg.string(), "-o", referencePicture});
        if (run.status != 0 || !drawsSomething(referencePicture, kReferenceInk)) continue;
        ++compared;
        if (!drawsSomething(picture, kInk)) blank.push_back(svg.string());
        // The icon sets were also converted into vector drawables, named after the SVG.
        const std::string set = svg.parent_path().filename().string();
        const fs::path drawable = fs::path(set + "-s2v") / svg.filename().replace_extension(".xml");
        if (fs::exists(kCorpus / "vd" / drawable)) {
            ++compared;
            const std::string vectorPicture = (fs::path(dir.file("vd")) / drawable).replace_extension(".png").string();
            if (!drawsSomething(vectorPicture, kInk)) blank.push_back((kCorpus / "vd" / drawable).string());
        }
    }
    EXPECT_GT(compared, 0u);
    std::string list;
    for (size_t i = 0; i < std::min<size_t>(blank.size(), 20); ++i)
        list += "\n  " + blank[i];
    EXPECT_TRUE(blank.empty()) << blank.size() << " of " << compared << " icons are blank, among them:" << list;
}

}  // namespace
