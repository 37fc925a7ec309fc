// Animated vectors drawn at chosen moments: the times of film strips and movies, the pixels of
// frames drawn at given times, animated WebP files read back through libwebp's demuxer, and the
// note on animations that repeat forever.
#include <gtest/gtest.h>

#include <webp/demux.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "animation_frames.h"
#include "resview_inputs.h"
#include "support/png_pixels.h"

namespace {

// An animated vector 20 x 20 whose drawing holds a red bar 4 wide in the top half, the group
// "mover", then `more`; `targets` animate it.
std::string barVector(const std::string& more, const std::string& targets) {
    return R"(<animated-vector xmlns:android="http://schemas.android.com/apk/res/android"
    xmlns:aapt="http://schemas.android.com/aapt">
  <aapt:attr name="android:drawable">
    <vector android:width="20dp" android:height="20dp" android:viewportWidth="20" android:viewportHeight="20">
      <group android:name="mover"><path android:fillColor="#FFFF0000" android:pathData="M0,0h4v10h-4z"/></group>
      )" + more +
           R"(
    </vector>
  </aapt:attr>
  )" + targets +
           R"(
</animated-vector>
)";
}

// A target whose animation is a set of `animator`.
std::string target(const std::string& name, const std::string& animator) {
    return R"(<target android:name=")" + name + R"("><aapt:attr name="android:animation"><set>)" + animator +
           "</set></aapt:attr></target>\n";
}

// The slide: translateX carries the bar from x = 0 to 16 at an even pace, while in the bottom half
// a half-transparent swatch runs from red to blue along the default timing curve, both over 1000
// ms. Before the run the swatch is green.
const std::string kSlideXml = barVector(
    R"(<path android:name="swatch" android:fillColor="#FF00FF00" android:fillAlpha="0.5"
          android:pathData="M0,10h20v10h-20z"/>)",
    target("mover", R"(<objectAnimator android:duration="1000" android:propertyName="translateX"
            android:interpolator="@android:interpolator/linear"
            android:valueFrom="0" android:valueTo="16" android:valueType="floatType"/>)") +
        target("swatch", R"(<objectAnimator android:duration="1000" android:propertyName="fillColor"
            android:valueFrom="#FFFF0000" android:valueTo="#FF0000FF" android:valueType="colorType"/>)"));

// The swing: the bar moving to x = 16 and back forever, 400 ms each way.
const std::string kSwingXml =
    barVector("", target("mover", R"(<objectAnimator android:duration="400" android:propertyName="translateX"
            android:repeatCount="-1" android:repeatMode="reverse" android:valueFrom="0" android:valueTo="16"
            android:valueType="floatType"/>)"));

using Rgba = std::array<uint8_t, 4>;
constexpr Rgba kClear = {0, 0, 0, 0};
constexpr Rgba kRed = {255, 0, 0, 255};

Rgba pixelAt(const std::vector<uint8_t>& rgba, uint32_t width, uint32_t x, uint32_t y) {
    const uint8_t* p = &rgba[(size_t(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// Each channel within `tolerance` of the expected one.
::testing::AssertionResult near(Rgba got, Rgba expected, int tolerance) {
    for (int i = 0; i < 4; ++i) {
        if (std::abs(int(got[i]) - int(expected[i])) > tolerance) {
            return ::testing::AssertionFailure()
                   << "got " << int(got[0]) << "," << int(got[1]) << "," << int(got[2]) << "," << int(got[3])
                   << " expected " << int(expected[0]) << "," << int(expected[1]) << "," << int(expected[2]) << ","
                   << int(expected[3]);
        }
    }
    return ::testing::AssertionSuccess();
}

// Animators without an interpolator follow a curve slow at both ends, halfway at half time.
double defaultCurve(double fraction) { return std::cos((std::clamp(fraction, 0.0, 1.0) + 1) * M_PI) / 2 + 0.5; }

// The red bar in row 5 of a frame drawn 20 x 20 at horizontal offset `left` of a picture `width`
// wide: 4 pixels of cover whose left edge is at `barLeft` (measured from the cover of each pixel,
// anti-aliased edges included), nothing else.
void expectBarAt(const std::vector<uint8_t>& rgba, uint32_t width, uint32_t left, double barLeft) {
    double cover = 0.0, moment = 0.0;
    for (uint32_t x = 0; x < 20; ++x) {
        const Rgba pixel = pixelAt(rgba, width, left + x, 5);
        if (pixel[3] > 0) {
            EXPECT_TRUE(near(pixel, {255, 0, 0, pixel[3]}, 1)) << "x " << x;
        }
        cover += pixel[3] / 255.0;
        moment += pixel[3] / 255.0 * (x + 0.5);
    }
    ASSERT_NEAR(cover, 4.0, 0.05);
    EXPECT_NEAR(moment / cover - 2.0, barLeft, 0.05);
}

// The slide `time` ms into its run: the bar carried 16 pixels, the swatch's colour from red to
// blue, at half alpha.
void expectSlideAt(const std::vector<uint8_t>& rgba, uint32_t width, uint32_t left, double time) {
    SCOPED_TRACE("at " + std::to_string(time) + " ms");
    expectBarAt(rgba, width, left, 16 * std::min(time, 1000.0) / 1000);
    const double done = defaultCurve(time / 1000);
    const uint8_t red = uint8_t(std::lround(255 * (1 - done)));
    // At half alpha the canvas keeps premultiplied channels of 7 bits: straight ones come back
    // in steps of 2.
    EXPECT_TRUE(near(pixelAt(rgba, width, left + 10, 15), {red, 0, uint8_t(255 - red), 128}, 2));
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

// Lines of standard error, each checked to begin with "resview: FILE: note: ".
::testing::AssertionResult notesFor(const std::string& err, const std::vector<std::string>& files) {
    size_t at = 0;
    for (const std::string& file : files) {
        const std::string prefix = "resview: " + file + ": note: the animation repeats forever";
        if (err.compare(at, prefix.size(), prefix) != 0) {
            return ::testing::AssertionFailure() << "no note for " << file << " in:\n" << err;
        }
        at = err.find('\n', at);
        if (at == std::string::npos) return ::testing::AssertionFailure() << "unfinished line:\n" << err;
        ++at;
    }
    if (at != err.size()) return ::testing::AssertionFailure() << "more than the notes:\n" << err;
    return ::testing::AssertionSuccess();
}

class ResviewAnimation : public ::testing::Test {
protected:
    void SetUp() override {
        dir_.write("slide.xml", kSlideXml);
        dir_.write("swing.xml", kSwingXml);
    }

    ProgramRun run(const std::vector<std::string>& args) const { return resview(args, dir_.path().string()); }

    RgbaImage picture(const std::string& name) const {
        const std::optional<RgbaImage> image = readPngRgba(dir_.file(name));
        return image.value_or(RgbaImage{});
    }

    TempDir dir_;
};

TEST_F(ResviewAnimation, TimeDrawsTheMomentAskedForAndTheLastValuesStay) {
    for (const double time : {0.0, 250.0, 500.0, 1000.0}) {
        const ProgramRun drawn = run({"slide.xml", "--time", std::to_string(time)});
        ASSERT_EQ(drawn.status, 0) << drawn.err;
        EXPECT_EQ(drawn.err, "");
        const RgbaImage image = picture("slide.png");
        ASSERT_EQ(image.width, 20u);
        expectSlideAt(image.rgba, 20, 0, time);
    }
    ASSERT_EQ(run({"slide.xml", "--time", "5000"}).status, 0);
    expectSlideAt(picture("slide.png").rgba, 20, 0, 1000);
    // Without a time, the drawing as it stands: the bar home, the swatch its own green.
    ASSERT_EQ(run({"slide.xml"}).status, 0);
    const RgbaImage before = picture("slide.png");
    expectBarAt(before.rgba, 20, 0, 0);
    EXPECT_TRUE(near(pixelAt(before.rgba, 20, 10, 15), {0, 255, 0, 128}, 1));
}

TEST_F(ResviewAnimation, FilmStripShowsEvenlySpacedMomentsFromStartToEnd) {
    const ProgramRun drawn = run({"slide.xml", "--frames", "5"});
    ASSERT_EQ(drawn.status, 0) << drawn.err;
    EXPECT_EQ(drawn.err, "");
    const RgbaImage strip = picture("slide.png");
    ASSERT_EQ(strip.width, 100u);
    ASSERT_EQ(strip.height, 20u);
    for (uint32_t frame = 0; frame < 5; ++frame) {
        expectSlideAt(strip.rgba, 100, frame * 20, frame * 250.0);
    }
    // A duration longer than the run holds the last values after its end.
    ASSERT_EQ(run({"slide.xml", "--frames", "3", "--duration", "2000"}).status, 0);
    const RgbaImage longer = picture("slide.png");
    ASSERT_EQ(longer.width, 60u);
    expectSlideAt(longer.rgba, 60, 0, 0);
    expectSlideAt(longer.rgba, 60, 20, 1000);
    expectSlideAt(longer.rgba, 60, 40, 1000);
}

TEST_F(ResviewAnimation, WebPReadsBackFrameByFrameWithItsTimesLoopAndAlpha) {
    const ProgramRun made = run({"slide.xml", "-o", "slide.webp", "--fps", "10"});
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_EQ(made.err, "");
    const std::optional<DecodedWebP> webp = decodeWebP(dir_.file("slide.webp"));
    ASSERT_TRUE(webp);
    EXPECT_EQ(webp->width, 20u);
    EXPECT_EQ(webp->height, 20u);
    EXPECT_EQ(webp->loops, 0u) << "0: forever";
    // Frames every 100 ms from 0 to the end at 1000, each shown 100 ms.
    ASSERT_EQ(webp->frames.size(), 11u);
    for (size_t i = 0; i < webp->frames.size(); ++i) {
        EXPECT_EQ(webp->ends[i], int(100 * (i + 1))) << i;
        expectSlideAt(webp->frames[i], 20, 0, 100.0 * i);
    }

    // At 30 frames per second the times are whole milliseconds, and --duration sets the span.
    ASSERT_EQ(run({"slide.xml", "-o", "slide.webp", "--duration", "100"}).status, 0);
    const std::optional<DecodedWebP> short_ = decodeWebP(dir_.file("slide.webp"));
    ASSERT_TRUE(short_);
    EXPECT_EQ(short_->ends, (std::vector<int>{33, 67, 100, 133}));
}

TEST_F(ResviewAnimation, EndlessRunDrawsItsFirstCycleWithANoteUnlessADurationIsGiven) {
    const ProgramRun strip = run({"swing.xml", "slide.xml", "--frames", "3", "--size", "20", "-o", "out"});
    EXPECT_EQ(strip.status, 0);
    EXPECT_TRUE(notesFor(strip.err, {"swing.xml"}));
    const RgbaImage cycle = picture("out/swing.png");
    ASSERT_EQ(cycle.width, 60u);
    expectBarAt(cycle.rgba, 60, 0, 0);
    expectBarAt(cycle.rgba, 60, 20, 8);
    expectBarAt(cycle.rgba, 60, 40, 16);

    const ProgramRun longer = run({"swing.xml", "--frames", "3", "--duration", "800"});
    EXPECT_EQ(longer.status, 0);
    EXPECT_EQ(longer.err, "");
    const RgbaImage there = picture("swing.png");
    ASSERT_EQ(there.width, 60u);
    expectBarAt(there.rgba, 60, 20, 16);
    expectBarAt(there.rgba, 60, 40, 0);

    const ProgramRun movie = run({"swing.xml", "-o", "swing.webp"});
    EXPECT_EQ(movie.status, 0);
    EXPECT_TRUE(notesFor(movie.err, {"swing.xml"}));
    EXPECT_TRUE(decodeWebP(dir_.file("swing.webp")));
}

}  // namespace
