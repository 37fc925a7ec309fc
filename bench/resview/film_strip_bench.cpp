// Film strips of animated vectors as resview draws them (compiled in memory from their place in
// the resource tree, frames drawn through the animation clock, no PNG written), on one thread.
// Frames per second of each document come from two requests timed alternately: a strip of N frames
// and a strip of 1, so that compiling the document, common to both, drops out:
// (N - 1) / (time of N - time of 1). Prints the median over the documents that animate and over
// those that paint anything, the spread, and the time of whole strips.
// Usage: film_strip_bench <folder> <rounds> <frames> <size>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../svdconv/bench_rounds.h"
#include "resource_renderer.h"

namespace {

// The name of the first element of an XML text, past its declaration, comments and doctype.
std::string firstElementName(const std::string& text) {
    for (size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at + 1)) {
        const char next = at + 1 < text.size() ? text[at + 1] : '\0';
        if (next == '?' || next == '!') {
            continue;
        }
        const size_t end = text.find_first_of(" \t\r\n/>", at + 1);
        return text.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
    }
    return {};
}

bool paintsAnything(const RgbaPicture& picture) {
    for (size_t i = 3; i < picture.rgba.size(); i += 4) {
        if (picture.rgba[i] != 0) {
            return true;
        }
    }
    return false;
}

std::vector<std::string> animatedVectorsBelow(const char* folder) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".xml") {
            continue;
        }
        std::ifstream in(entry.path());
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (firstElementName(text) == "animated-vector") {
            files.push_back(entry.path().string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: film_strip_bench <folder> <rounds> <frames> <size>\n");
        return 2;
    }
    const int rounds = std::atoi(argv[2]);
    const int frames = std::atoi(argv[3]);
    const int side = std::atoi(argv[4]);
    if (rounds < 1 || frames < 2 || frames > kMaxFrames || side < 1 || side > kMaxPictureSide) {
        std::fprintf(stderr, "rounds, frames (2 to %d) and size must be positive\n", kMaxFrames);
        return 2;
    }
    const std::vector<std::string> documents = animatedVectorsBelow(argv[1]);
    RenderRequest strip{{SizeRequest::Fit, side, side}, {AnimationRequest::FilmStrip, {}, frames, kDefaultFps, {}}};
    RenderRequest single = strip;
    single.animation.frames = 1;

    ResourceRenderer renderer;
    std::vector<double> framesPerSecond, stripSeconds, paintingFramesPerSecond;
    int drawnOnce = 0;
    for (const std::string& document : documents) {
        std::vector<double> many, one;
        bool animates = true;
        bool paints = false;
        for (int round = 0; round < rounds && animates; ++round) {
            RenderResult stripResult, singleResult;
            many.push_back(secondsOf([&] { stripResult = renderer.render(document, strip); }));
            one.push_back(secondsOf([&] { singleResult = renderer.render(document, single); }));
            if (stripResult.status != RenderResult::Rendered || singleResult.status != RenderResult::Rendered) {
                std::fprintf(
                    stderr, "%s: %s%s\n", document.c_str(), stripResult.reason.c_str(), singleResult.reason.c_str());
                return 1;
            }
            // A document whose package holds no animation is drawn once, as resview does.
            animates = stripResult.picture.width == singleResult.picture.width * uint32_t(frames);
            paints = paintsAnything(stripResult.picture);
        }
        if (!animates) {
            ++drawnOnce;
            continue;
        }
        const double perFrame = std::max(1e-9, (median(many) - median(one)) / (frames - 1));
        framesPerSecond.push_back(1.0 / perFrame);
        stripSeconds.push_back(median(many));
        if (paints) {
            paintingFramesPerSecond.push_back(1.0 / perFrame);
        }
    }
    if (framesPerSecond.empty()) {
        std::printf("no animated vector below %s draws frames\n", argv[1]);
        return 0;
    }
    const auto [least, most] = std::minmax_element(framesPerSecond.begin(), framesPerSecond.end());
    std::printf("%zu animated vectors, %zu draw film strips (%d drawn once: their package holds no animation)\n",
                documents.size(),
                framesPerSecond.size(),
                drawnOnce);
    std::printf("film strip of %d frames at %d px, one thread, CPU time, median of %d rounds per document\n",
                frames,
                side,
                rounds);
    std::printf("  frames per second: median %.0f over the documents (least %.0f, most %.0f; target at least 500)%s\n",
                median(framesPerSecond),
                *least,
                *most,
                median(framesPerSecond) < 500 ? " TIME-TARGET-MISSED" : "");
    // Paths whose colour is a theme attribute or a framework colour paint nothing, which makes
    // their frames cheap: the documents that do paint are the fairer figure.
    if (!paintingFramesPerSecond.empty()) {
        std::printf("  frames per second over the %zu documents whose strip paints a pixel: median %.0f\n",
                    paintingFramesPerSecond.size(),
                    median(paintingFramesPerSecond));
    }
    std::printf("  whole strip, compiling the document included: median %.2f ms\n", median(stripSeconds) * 1000);
    return 0;
}
