// The SVG corpus painted through the Cairo canvas: every document paints and leaves the canvas
// usable, every icon gives a picture, and a sample of icons matches a reference renderer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cairo_canvas.h"
#include "pixel_probes.h"
#include "support/png_pixels.h"
#include "support/run_program.h"
#include "support/temp_dir.h"
#include "svg_parser.h"

namespace fs = std::filesystem;

namespace {

const fs::path kSvgCorpus = fs::path(CORPUS_DIR) / "svg";
const char* const kReferenceRenderer = "/usr/bin/rsvg-convert";
constexpr int kSize = 48;

// The .svg files below `folder`, sorted; none when it does not exist.
std::vector<fs::path> svgFilesIn(const fs::path& folder) {
    std::vector<fs::path> found;
    if (fs::is_directory(folder)) {
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
            if (entry.path().extension() == ".svg") found.push_back(entry.path());
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

RgbaPicture paintFile(const fs::path& file) {
    SVGParser parser;
    std::unique_ptr<SVGDOM> document = parser.createSVGDOM(file.string());
    CairoCanvas canvas(kSize, kSize);
    if (document) {
        document->drawToRectDirectly(&canvas, 0, 0, kSize, kSize, nullptr);
    }
    // Whatever the document did, the canvas still paints.
    canvas.drawRect(fillStyle(), 0, 0, 1, 1);
    return canvas.pixels();
}

// The icon sets: square view boxes, every icon draws something.
const char* const kIconSets[] = {"bootstrap-icons", "feather-icons"};

TEST(SvgCorpusPainting, EveryDocumentPaintsAndEveryIconShows) {
    const std::vector<fs::path> files = svgFilesIn(kSvgCorpus);
    if (files.empty()) {
        GTEST_SKIP() << "no SVG corpus at " << kSvgCorpus;
    }
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        const RgbaPicture picture = paintFile(file);
        ASSERT_EQ(picture.rgba.size(), static_cast<size_t>(kSize * kSize * 4));
        ASSERT_EQ(pixelAt(picture, 0, 0), (Rgba{255, 0, 0, 255}));
    }
    for (const char* set : kIconSets) {
        for (const fs::path& file : svgFilesIn(kSvgCorpus / set)) {
            const Extent extent = paintedExtent(paintFile(file), 1);
            EXPECT_GT(extent.right - extent.left, 1) << file;
        }
    }
}

// Premultiplied channels, which compare fairly where a pixel is nearly transparent.
int premultiplied(const uint8_t* pixel, int channel) {
    return channel == 3 ? pixel[3] : (pixel[channel] * pixel[3] + 127) / 255;
}

TEST(SvgCorpusPainting, SampledIconsMatchTheReferenceRenderer) {
    if (!fs::exists(kReferenceRenderer)) {
        GTEST_SKIP() << "no reference renderer at " << kReferenceRenderer;
    }
    const TempDir dir;
    size_t compared = 0;
    for (const char* set : kIconSets) {
        const std::vector<fs::path> files = svgFilesIn(kSvgCorpus / set);
        // Every 25th icon keeps the run short while still covering each set.
        for (size_t i = 0; i < files.size(); i += 25) {
            SCOPED_TRACE(files[i].string());
            const std::string reference = dir.file("reference.png");
            const ProgramRun run = runProgram(
                kReferenceRenderer,
                {"-w", std::to_string(kSize), "-h", std::to_string(kSize), "-o", reference, files[i].string()});
            ASSERT_EQ(run.status, 0) << run.err;
            const std::optional<RgbaImage> expected = readPngRgba(reference);
            ASSERT_TRUE(expected);
            ASSERT_EQ(expected->rgba.size(), static_cast<size_t>(kSize * kSize * 4));
            SVGParser parser;
            std::unique_ptr<SVGDOM> document = parser.createSVGDOM(files[i].string());
            ASSERT_TRUE(document);
            CairoCanvas canvas(kSize, kSize);
            document->drawToRectDirectly(&canvas, 0, 0, kSize, kSize, nullptr);
            const RgbaPicture actual = canvas.pixels();
            // Both renderers anti-alias alike: the channels differ by a fraction of a level on average.
            long total = 0;
            for (size_t p = 0; p < actual.rgba.size(); p += 4) {
                for (int c = 0; c < 4; ++c) {
                    total += std::abs(premultiplied(&actual.rgba[p], c) - premultiplied(&expected->rgba[p], c));
                }
            }
            EXPECT_LE(static_cast<double>(total) / actual.rgba.size(), 1.0);
            ++compared;
        }
    }
    if (compared == 0) {
        GTEST_SKIP() << "no icon sets under " << kSvgCorpus;
    }
}

}  // namespace
