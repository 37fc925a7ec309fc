// Animated vectors drawn at chosen moments: the times of film strips and movies, the pixels of
// frames drawn at given times, animated WebP files read back through libwebp's demuxer, and the
// note on animations that repeat forever.
#include <gtest/gtest.h>

#include <webp/demux.h>

#include <array>
#include <fstream>
#include <iterator>

#include "animation_frames.h"
#include "resview_inputs.h"
#include "support/png_pixels.h"

namespace {

using Rgba = std::array<uint8_t, 4>;
constexpr Rgba kClear = {0, 0, 0, 0};
constexpr Rgba kRed = {255, 0, 0, 255};

Rgba pixelAt(const std::vector<uint8_t>& rgba, uint32_t width, uint32_t x, uint32_t y) {
    const uint8_t* p = &rgba[(size_t(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// An animated WebP as libwebp's animation decoder gives it: the canvas, the loop count, and each
// frame's pixels with the time it ends at.
struct DecodedWebP {
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t loops = 0;
    std::vector<std::vector<uint8_t>> frames;
    std::vector<int> ends;
};

std::optional<DecodedWebP> decodeWebP(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const WebPData data{bytes.data(), bytes.size()};
    WebPAnimDecoderOptions options;
    if (!WebPAnimDecoderOptionsInit(&options)) return std::nullopt;
    options.color_mode = MODE_RGBA;
    WebPAnimDecoder* decoder = WebPAnimDecoderNew(&data, &options);
    if (!decoder) return std::nullopt;
    WebPAnimInfo info;
    DecodedWebP decoded;
    if (WebPAnimDecoderGetInfo(decoder, &info)) {
        decoded.width = info.canvas_width;
        decoded.height = info.canvas_height;
        decoded.loops = info.loop_count;
        uint8_t* pixels = nullptr;
        int end = 0;
        while (WebPAnimDecoderHasMoreFrames(decoder) && WebPAnimDecoderGetNext(decoder, &pixels, &end)) {
            decoded.frames.emplace_back(pixels, pixels + size_t(info.canvas_width) * info.canvas_height * 4);
            decoded.ends.push_back(end);
        }
    }
    WebPAnimDecoderDelete(decoder);
    return decoded;
}

struct TimesCase {
    const char* name;
    std::vector<double> times;
    std::vector<double> expected;
};

TEST(AnimationFrameTimes, FilmStripsAndMoviesStartAtZeroAndEndAtTheSpan) {
    const TimesCase cases[] = {
        {"five frames over a second", filmStripTimes(5, 1000), {0, 250, 500, 750, 1000}},
        {"one frame", filmStripTimes(1, 1000), {0}},
        {"two frames over nothing", filmStripTimes(2, 0), {0, 0}},
        {"end on the grid", movieTimes(100, 30), {0, 100.0 / 3, 200.0 / 3, 100}},
        {"end between grid points", movieTimes(110, 30), {0, 100.0 / 3, 200.0 / 3, 100, 110}},
        {"end just after a grid point", movieTimes(100.3, 30), {0, 100.0 / 3, 200.0 / 3, 100.3}},
        {"nothing to play", movieTimes(0, 30), {0}},
    };
    for (const TimesCase& row : cases) {
        SCOPED_TRACE(row.name);
        ASSERT_EQ(row.times.size(), row.expected.size());
        for (size_t i = 0; i < row.times.size(); ++i) {
            EXPECT_NEAR(row.times[i], row.expected[i], 1e-9) << i;
        }
    }
}

TEST(AnimationFrameTimes, SpanIsTheDurationElseTheRunAndOnlyAnUnboundedRunGetsANote) {
    AnimationRequest strip{AnimationRequest::FilmStrip, {}, 3, kDefaultFps, {}};
    EXPECT_EQ(coveredSpan(strip, {700, true}), 700);
    EXPECT_TRUE(endlessNote(strip, {700, true}));
    EXPECT_FALSE(endlessNote(strip, {700, false}));
    strip.duration = 2500;
    EXPECT_EQ(coveredSpan(strip, {700, true}), 2500);
    EXPECT_FALSE(endlessNote(strip, {700, true}));
    const AnimationRequest still{AnimationRequest::Still, 100.0, 0, kDefaultFps, {}};
    EXPECT_FALSE(endlessNote(still, {700, true}));
}

// A picture that does not move becomes a WebP of one frame, every pixel and alpha kept.
TEST(ResviewWebP, StillPictureIsOneLosslessFrame) {
    TempDir dir;
    writeInputs(dir);
    dir.write("half.xml", R"(<vector xmlns:android="http://schemas.android.com/apk/res/android"
    android:width="6dp" android:height="4dp" android:viewportWidth="6" android:viewportHeight="4">
  <path android:fillColor="#800000FF" android:pathData="M0,0h3v4h-3z"/>
</vector>
)");
    const ProgramRun run = resview({"half.xml", "-o", "half.webp"}, dir.path().string());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::optional<DecodedWebP> webp = decodeWebP(dir.file("half.webp"));
    ASSERT_TRUE(webp);
    EXPECT_EQ(webp->width, 6u);
    EXPECT_EQ(webp->height, 4u);
    ASSERT_EQ(webp->frames.size(), 1u);
    EXPECT_EQ(pixelAt(webp->frames[0], 6, 1, 1), (Rgba{0, 0, 255, 128}));
    EXPECT_EQ(pixelAt(webp->frames[0], 6, 4, 1), kClear);
}

}  // namespace
