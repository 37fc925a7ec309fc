// The animation clock: where an animator stands in its cycles, how sets lay their children out,
// the values the run puts on the drawing at given times, the control operations, and every
// corpus animated vector played to its end.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "package/svd_package.h"
#include "svd_test_files.h"
#include "svg_parser.h"
#include "values/svg_attribute_parser.h"
#include "vector/xml_animator.h"
#include "vector/xml_group.h"
#include "vector/xml_object_animate.h"
#include "vector/xml_path.h"

namespace fs = std::filesystem;

namespace {

// Infinity stands for a time never reached: the active length of an endless animator and the begin
// of anything sequenced after it.
constexpr double kNever = std::numeric_limits<double>::infinity();

// Parses an animated-vector document from memory; tests that depend on the parse succeeding check
// the pointer with ASSERT_TRUE.
std::unique_ptr<XMLAnimator> readAnimator(const std::string& text) {
    SVGParser parser;
    return parser.createXMLAnimator(text.data(), text.size());
}

// An animated vector whose drawing is `drawing` and whose targets are `targets`.
std::string animatedVector(const std::string& drawing, const std::string& targets) {
    // The drawing sits in a 100 × 100 vector with a matching viewport, given inline as the
    // android:drawable attribute; the targets follow as its siblings.
    return R"(<animated-vector xmlns:android="http://schemas.android.com/apk/res/android"
        xmlns:aapt="http://schemas.android.com/aapt"><aapt:attr name="android:drawable"><vector
        android:width="100" android:height="100" android:viewportWidth="100" android:viewportHeight="100">)" +
           drawing + "</vector></aapt:attr>" + targets + "</animated-vector>";
}

// Wraps a set in a target naming the element it animates, given inline as android:animation.
std::string target(const std::string& name, const std::string& set) {
    return "<target android:name=\"" + name + "\"><aapt:attr name=\"android:animation\">" + set +
           "</aapt:attr></target>";
}

// The drawing's state as the package records it: group parameters, trims, commands, styles.
std::vector<SVDElement> drawingState(const XMLAnimator& animator) {
    // Dumping into a fresh package gives a comparable snapshot of the whole drawing, so two
    // moments or two animators can be compared with one EXPECT_EQ.
    SVDPackage package;
    animator.dumpToSvd(&package);
    return package.elements;
}

std::vector<SVGPathCommand> commandsOf(const char* text) {
    // The parse result is dereferenced without a check, so text must be valid path data.
    return *SVGAttributeParser(text).parse<std::vector<SVGPathCommand>>();
}

// Builds a lone animator from attribute pairs, set in the given order, with no document or target
// behind it.
std::unique_ptr<XMLObjectAnimate> animatorWith(std::initializer_list<std::pair<const char*, const char*>> attributes) {
    auto animator = std::make_unique<XMLObjectAnimate>();
    for (const auto& [name, value] : attributes) {
        animator->setAttribute(name, value);
    }
    return animator;
}

}  // namespace

TEST(AnimationClockTest, CycleFractionOverOffsetsRepeatsAndModes) {
    struct Case {
        const char* offset;
        const char* duration;
        const char* repeatCount;
        const char* repeatMode;
        double elapsed;
        std::optional<float> fraction;
    };
    // The fraction is the position within the current cycle, or nullopt before the start offset
    // has passed. repeatCount 2 gives three 100 ms cycles, so 250 is halfway through the third. In
    // reverse mode odd cycles run backwards: at 125 with one repeat, the second cycle is 0.25 in,
    // so 0.75. With infinite, cycle 11 at 1125 runs backwards (0.75), while "-1" with restart
    // gives 0.25 at the same time. A zero duration gives 1 at once, or 0 when a reverse repeat
    // follows.
    const Case cases[] = {
        {"0", "300", "0", "restart", -1, std::nullopt},
        {"0", "300", "0", "restart", 0, 0.0f},
        {"0", "300", "0", "restart", 150, 0.5f},
        {"0", "300", "0", "restart", 300, 1.0f},
        {"0", "300", "0", "restart", 5000, 1.0f},
        {"100", "200", "0", "restart", 99, std::nullopt},  // waits for its start offset
        {"100", "200", "0", "restart", 200, 0.5f},
        {"0", "100", "2", "restart", 150, 0.5f},  // second of three cycles
        {"0", "100", "2", "restart", 250, 0.5f},
        {"0", "100", "2", "restart", 300, 1.0f},
        {"0", "100", "1", "reverse", 125, 0.75f},  // the second cycle runs backwards
        {"0", "100", "1", "reverse", 400, 0.0f},   // and so ends at the start
        {"0", "100", "2", "reverse", 400, 1.0f},
        {"0", "100", "infinite", "reverse", 1050, 0.5f},
        {"0", "100", "infinite", "reverse", 1125, 0.75f},
        {"0", "100", "-1", "restart", 1125, 0.25f},
        {"0", "0", "0", "restart", 0, 1.0f},  // no duration: the end value at once
        {"0", "0", "1", "reverse", 0, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.offset) + " " + c.duration + " " + c.repeatCount + " " + c.repeatMode + " at " +
                     std::to_string(c.elapsed));
        const auto animator = animatorWith({{"android:startOffset", c.offset},
                                                       {"android:duration", c.duration},
                                                       {"android:repeatCount", c.repeatCount},
                                                       {"android:repeatMode", c.repeatMode}});
        const std::optional<float> fraction = animator->cycleFractionAt(c.elapsed);
        // ASSERT ends the whole test on a mismatch, so both optionals are known to hold values
        // when the fraction is dereferenced below.
        ASSERT_EQ(fraction.has_value(), c.fraction.has_value());
        if (fraction) {
            EXPECT_FLOAT_EQ(*fraction, *c.fraction);
        }
    }

    // The active length is the start offset plus every cycle: 100 + 200 × 3 = 700.
    const auto repeated =
        animatorWith({{"android:startOffset", "100"}, {"android:duration", "200"}, {"android:repeatCount", "2"}});
    EXPECT_EQ(repeated->getActiveLength(false), 700.0);
    // An endless animator's active length is infinite; with true it reports 200, one cycle's
    // duration.
    const auto endless = animatorWith({{"android:duration", "200"}, {"android:repeatCount", "infinite"}});
    EXPECT_EQ(endless->getActiveLength(false), kNever);
    EXPECT_EQ(endless->getActiveLength(true), 200.0);
}

TEST(AnimationClockTest, SetsLayTheirChildrenOutTogetherSequentiallyAndNested) {
    // The outer sequence holds a 100 ms animator repeated firstRepeat times, then a together set,
    // then a last 100 ms animator. The together set holds a 100 ms animator with a start offset of
    // 50, and a sequence of 200 ms followed by three 10 ms cycles.
    const auto layout = [](const char* firstRepeat) {
        return animatedVector(R"(<group android:name="g"/>)",
                              target("g",
                                     std::string(R"(<set android:ordering="sequentially">
            <objectAnimator android:duration="100" android:repeatCount=")") +
                                         firstRepeat + R"("/>
            <set>
              <objectAnimator android:startOffset="50" android:duration="100"/>
              <set android:ordering="sequentially">
                <objectAnimator android:duration="200"/>
                <objectAnimator android:duration="10" android:repeatCount="2"/>
              </set>
            </set>
            <objectAnimator android:duration="100"/>
          </set>)"));
    };
    auto animator = readAnimator(layout("0"));
    // The outer set and both nested sets are listed, so getSets counts nested sets too.
    ASSERT_EQ(animator->getSets().size(), 3u);
    animator->seek(0);
    std::vector<double> begins;
    const XMLAnimateSet& outer = *animator->getSets()[0];
    std::vector<XMLObjectAnimate*> animators;
    // The first animator runs 0 to 100. The together set starts at 100: its offset child begins at
    // 100 (getBegin excludes the offset) and ends at 250. Its sequence runs 100 to 300, then 300
    // to 330, so the together set ends at 330. The last animator runs 330 to 430, the length
    // returned.
    EXPECT_EQ(outer.layOut(0.0, false, &animators), 430.0);
    for (const XMLObjectAnimate* a : animators) {
        begins.push_back(a->getBegin());
    }
    // The animators are collected in document order, so the begins line up with the layout above.
    EXPECT_EQ(begins, (std::vector<double>{0, 100, 100, 300, 330}));
    EXPECT_EQ(animator->getRunLength().milliseconds, 430);
    EXPECT_FALSE(animator->getRunLength().endless);

    // After a child that repeats forever, a sequence never goes on; the first cycle still has a
    // length.
    auto endless = readAnimator(layout("infinite"));
    animators.clear();
    endless->getSets()[0]->layOut(0.0, false, &animators);
    // back() is the last 100 ms animator, which follows the endless one.
    EXPECT_EQ(animators.back()->getBegin(), kNever);
    EXPECT_EQ(endless->getRunLength().milliseconds, 430);
    EXPECT_TRUE(endless->getRunLength().endless);
}

TEST(AnimationClockTest, ValuesAtAGivenTime) {
    // Without an interpolator the curve is slow at both ends and passes 0.5 at half time.
    auto animator = readAnimator(animatedVector(
        R"(<group android:name="g"><path android:name="p" android:pathData="M0,0 L10,0" android:fillColor="#80ff0000"/></group>
           <group android:name="m"/>)",
        target("g",
               R"(<set><objectAnimator android:propertyName="rotation" android:valueFrom="0" android:valueTo="90"
                   android:valueType="floatType" android:duration="300"/></set>)") +
            target("p", R"(<set>
              <objectAnimator android:propertyName="fillColor" android:valueFrom="#80ff0000" android:valueTo="#ff0000ff"
                  android:valueType="colorType" android:duration="300"/>
              <objectAnimator android:propertyName="trimPathEnd" android:valueFrom="0" android:valueTo="1" android:duration="300"/>
              <objectAnimator android:propertyName="pathData" android:valueFrom="M0,0 L10,0" android:valueTo="M0,10 L20,0"
                  android:valueType="pathType" android:duration="300"/></set>)") +
            target("m",
                   R"(<set><objectAnimator android:propertyName="translateX" android:propertyYName="translateY"
                   android:pathData="M0,0 L100,0 L100,100" android:duration="300"/></set>)")));
    ASSERT_TRUE(animator);
    // The casts rely on the ids naming two groups and a path in the document above.
    auto& group = static_cast<XMLGroup&>(*animator->findElementById("g"));
    auto& path = static_cast<XMLPath&>(*animator->findElementById("p"));
    auto& moved = static_cast<XMLGroup&>(*animator->findElementById("m"));
    // 150 of 300 ms is half time, and the default curve is 0.5 there. Rotation is 45, trim end
    // 0.5, and each path point moves halfway: M0,0 to M0,10 gives M0,5, and L10,0 to L20,0 gives
    // L15,0.
    animator->seek(150);
    EXPECT_FLOAT_EQ(group.rotation, 45.0f);
    EXPECT_TRUE(group.changed);
    // A (0x80 to 0xff), R (0xff to 0), G (0), B (0 to 0xff), each halfway and rounded.
    ASSERT_TRUE(path.style.fill.value);
    EXPECT_EQ(std::get<SVGColor>(path.style.fill.value->value), (SVGColor{128, 0, 128, 192}));
    EXPECT_FLOAT_EQ(path.trimPathEnd, 0.5f);
    EXPECT_TRUE(path.trimChanged);
    EXPECT_EQ(path.commands, commandsOf("M0,5 L15,0"));
    // The motion path has two 100-unit legs, so halfway along its 200 units of length the group
    // stands at the corner (100, 0).
    EXPECT_NEAR(moved.translateX, 100.0f, 1e-3);
    EXPECT_NEAR(moved.translateY, 0.0f, 1e-3);

    // A quarter of the time is (1 - cos(pi / 4)) / 2 of the way along the curve.
    animator->seek(75);
    // quarter is about 0.146, so rotation is about 13.2 and the group is about 29.3 units along
    // the first leg.
    const float quarter = static_cast<float>((1.0 - std::cos(M_PI / 4.0)) / 2.0);
    EXPECT_NEAR(group.rotation, 90.0f * quarter, 1e-3);
    EXPECT_NEAR(moved.translateX, 200.0f * quarter, 1e-2);
    // At the end of the 300 ms every value is its valueTo, and the motion path's last point gives
    // translateY 100.
    animator->seek(300);
    EXPECT_FLOAT_EQ(group.rotation, 90.0f);
    EXPECT_NEAR(moved.translateY, 100.0f, 1e-3);
    EXPECT_EQ(path.commands, commandsOf("M0,10 L20,0"));
}

TEST(AnimationClockTest, TheInterpolatorShapesTheTiming) {
    // fast_out_slow_in is the cubic through (0.4, 0) and (0.2, 1): at half time, y where x = 0.5.
    const auto bezier = [](double a, double b, double t) {
        const double u = 1.0 - t;
        return 3.0 * u * u * t * a + 3.0 * u * t * t * b + t * t * t;
    };
    double low = 0.0;
    double high = 1.0;
    // Bisection on t: each step keeps the half where the x cubic crosses 0.5. After 60 halvings
    // the interval is far narrower than the tolerance used below.
    for (int i = 0; i < 60; ++i) {
        const double middle = (low + high) / 2.0;
        (bezier(0.4, 0.2, middle) < 0.5 ? low : high) = middle;
    }
    const float halfway = static_cast<float>(bezier(0.0, 1.0, low));
    auto animator = readAnimator(animatedVector(
        R"(<group android:name="g"/><group android:name="h"/>)",
        target("g", R"(<set><objectAnimator android:propertyName="rotation" android:valueFrom="0" android:valueTo="90"
                android:duration="400" android:interpolator="@android:interpolator/fast_out_slow_in"/></set>)") +
            target("h", R"(<set><objectAnimator android:propertyName="rotation" android:valueFrom="0" android:valueTo="90"
                android:duration="400"><aapt:attr name="android:interpolator"><pathInterpolator
                android:controlX1="0.4" android:controlY1="0" android:controlX2="0.2" android:controlY2="1"/></aapt:attr>
                </objectAnimator></set>)")));
    animator->seek(200);
    // The named fast_out_slow_in interpolator and an inline pathInterpolator with the same control
    // points must both give 90 × halfway at 200 of 400 ms.
    EXPECT_NEAR(static_cast<XMLGroup&>(*animator->findElementById("g")).rotation, 90.0f * halfway, 0.05f);
    EXPECT_NEAR(static_cast<XMLGroup&>(*animator->findElementById("h")).rotation, 90.0f * halfway, 0.05f);
}

TEST(AnimationClockTest, PropertiesWaitForTheirAnimatorsAndSeekingBackRestoresThem) {
    // Two animators in sequence on one property, the second after a start offset; the fill
    // colour is animated only later.
    const std::string text = animatedVector(
        R"(<group android:name="g" android:rotation="10"><path android:name="p" android:pathData="M0,0 L1,1"/></group>)",
        target("g", R"(<set android:ordering="sequentially">
            <objectAnimator android:propertyName="rotation" android:valueFrom="20" android:valueTo="30" android:duration="100"/>
            <objectAnimator android:propertyName="rotation" android:valueFrom="50" android:valueTo="60"
                android:startOffset="100" android:duration="100"/></set>)") +
            target("p", R"(<set><objectAnimator android:propertyName="fillColor" android:valueFrom="#ff00ff00"
                android:valueTo="#ff0000ff" android:startOffset="500"/></set>)"));
    auto animator = readAnimator(text);
    auto& group = static_cast<XMLGroup&>(*animator->findElementById("g"));
    auto& path = static_cast<XMLPath&>(*animator->findElementById("p"));
    // Snapshot taken before any seek, to compare against after seeking back before every start.
    const std::vector<SVDElement> untouched = drawingState(*animator);

    animator->seek(150);  // the first has ended, the second waits for its offset
    EXPECT_FLOAT_EQ(group.rotation, 30.0f);
    // Until its animator starts at 500, the fill keeps the document's paint, which is None for a
    // path without fillColor.
    EXPECT_EQ(path.style.fill.value->kind, SVGPaint::None);
    animator->seek(250);
    // 250 is half time of the second animator, so the default curve gives 50 + 0.5 × 10.
    EXPECT_FLOAT_EQ(group.rotation, 55.0f);
    animator->seek(900);
    EXPECT_FLOAT_EQ(group.rotation, 60.0f);
    EXPECT_EQ(std::get<SVGColor>(path.style.fill.value->value), (SVGColor{0, 0, 255, 255}));

    // Back before every start: what the document says, whatever was shown in between.
    animator->seek(-10);
    EXPECT_FLOAT_EQ(group.rotation, 10.0f);
    EXPECT_EQ(path.style.fill.value->kind, SVGPaint::None);
    // Comparing the whole snapshot checks that every property is restored, not only the two
    // checked above.
    EXPECT_EQ(drawingState(*animator), untouched);
    animator->seek(250);
    const std::vector<SVDElement> there = drawingState(*animator);
    // A freshly parsed animator sent straight to 250 must match one that passed through 900 and
    // -10, so the drawing depends only on the time, not on the order of seeks.
    auto fresh = readAnimator(text);
    fresh->seek(250);
    EXPECT_EQ(drawingState(*fresh), there);
}

TEST(AnimationClockTest, ControlOperationsAgreeWithTheClock) {
    // The animator waits 100 ms and then runs 200 ms from 0 to 100, so at 200 it is halfway, at
    // 50.
    auto animator = readAnimator(animatedVector(R"(<group android:name="g"/>)",
                                                target("g", R"(<set><objectAnimator android:propertyName="rotation"
                android:valueFrom="0" android:valueTo="100" android:startOffset="100" android:duration="200"/></set>)")));
    auto& group = static_cast<XMLGroup&>(*animator->findElementById("g"));
    int refreshes = 0;
    // The callback counts refreshes: advancing inside the start offset changes nothing and
    // triggers none, while the advance that reaches 200 triggers one.
    animator->bindRefreshCallback([&refreshes] { ++refreshes; });
    EXPECT_FALSE(animator->isAnimateStarted());
    animator->animateStart();
    EXPECT_TRUE(animator->isAnimateStarted());
    EXPECT_FALSE(animator->isAnimateRunning());  // still in its start offset
    animator->advance(50);
    EXPECT_EQ(refreshes, 0);
    animator->advance(150);
    EXPECT_TRUE(animator->isAnimateRunning());
    EXPECT_FLOAT_EQ(group.rotation, 50.0f);
    EXPECT_EQ(refreshes, 1);

    animator->animatePause();
    EXPECT_TRUE(animator->isAnimatePaused());
    animator->advance(50);  // a paused run does not move
    EXPECT_EQ(animator->getPosition(), 200.0);
    animator->animateResume();
    // 200 + 500 = 700, past the end at 300, so the run ends with rotation at its valueTo.
    animator->advance(500);
    EXPECT_FLOAT_EQ(group.rotation, 100.0f);
    EXPECT_FALSE(animator->isAnimateStarted());  // ended
    EXPECT_FALSE(animator->isAnimateRunning());
    animator->advance(50);  // an ended run does not move either
    EXPECT_EQ(animator->getPosition(), 700.0);

    // Cancelling leaves the values where they are; stopping puts them at their end.
    animator->seek(200);
    // seek(200) has just put rotation at 50, which cancelling must keep.
    animator->animateCancel();
    EXPECT_FALSE(animator->isAnimateStarted());
    EXPECT_FLOAT_EQ(group.rotation, 50.0f);
    animator->animateStart();
    animator->animateStop();
    EXPECT_FALSE(animator->isAnimateStarted());
    EXPECT_FLOAT_EQ(group.rotation, 100.0f);
}

TEST(AnimationClockTest, APackagePlaysAsItsDocument) {
    // The group's sequence runs rotation 0 to 100 and scaleX 100 to 200. The stroke width runs 200
    // ms forward and 200 back, so the run lasts 400 ms and 400 is its end.
    const std::string text = animatedVector(
        R"(<group android:name="g"><path android:name="p" android:pathData="M0,0 L1,1" android:strokeColor="#ff000000"/></group>)",
        target("g", R"(<set><set android:ordering="sequentially">
            <objectAnimator android:propertyName="rotation" android:valueFrom="0" android:valueTo="90" android:duration="100"/>
            <objectAnimator android:propertyName="scaleX" android:valueFrom="1" android:valueTo="2" android:duration="100"/>
          </set></set>)") +
            target("p", R"(<set><objectAnimator android:propertyName="strokeWidth" android:valueFrom="1"
                android:valueTo="5" android:duration="200" android:repeatCount="1" android:repeatMode="reverse"/></set>)"));
    auto fromText = readAnimator(text);
    SVDPackage package;
    fromText->dumpToSvd(&package);
    // Round trip: the parsed animator is dumped to a package, serialised to bytes and read back,
    // and a second animator is built from the package alone.
    std::vector<uint8_t> bytes = package.serializeToBytes();
    SVDPackage read;
    read.serializeFromBytes(bytes.data(), bytes.size());
    SVGParser parser;
    auto fromPackage = parser.buildAnimator(read);
    ASSERT_TRUE(fromPackage);
    EXPECT_EQ(fromPackage->getRunLength().milliseconds, fromText->getRunLength().milliseconds);
    // The sample times fall inside each animator, between them and at the end; both animators must
    // draw the same state at each time.
    for (double time : {0.0, 50.0, 150.0, 250.0, 400.0}) {
        SCOPED_TRACE(time);
        fromText->seek(time);
        fromPackage->seek(time);
        EXPECT_EQ(drawingState(*fromPackage), drawingState(*fromText));
    }
    // After the last seek to 400, the sequence's second animator has finished, so scaleX holds its
    // valueTo.
    EXPECT_FLOAT_EQ(static_cast<XMLGroup&>(*fromText->findElementById("g")).scaleX, 2.0f);
}

TEST(AnimationClockTest, EveryCorpusAnimatedVectorPlaysToItsEnd) {
    const fs::path corpus = fs::path(CORPUS_DIR) / "avd";
    // Skipped rather than failed when CORPUS_DIR has no avd folder.
    if (!fs::is_directory(corpus)) {
        GTEST_SKIP() << "no animated-vector corpus at " << corpus;
    }
    constexpr double kFrame = 1000.0 / 60.0;
    constexpr double kLongest = 10000.0;
    SVGParser parser;
    size_t played = 0;
    for (const fs::path& path : corpusFiles(corpus, ".xml")) {
        std::unique_ptr<XMLAnimator> animator = parser.createXMLAnimator(path.string());
        // Files that fail to parse or hold no set are skipped and not counted as played.
        if (!animator || animator->getSets().empty()) {
            continue;
        }
        SCOPED_TRACE(path.string());
        ++played;
        const XMLRunLength length = animator->getRunLength();
        // A finite run is played to its length, capped at 10 s; an endless one is played for the
        // full 10 s.
        const double end = length.endless ? kLongest : std::min<double>(length.milliseconds, kLongest);
        // Seeking frame by frame at 60 frames per second drives the animator the way playback
        // would. The loop may stop short of end, so the next seek lands on it exactly.
        for (double time = 0.0; time < end; time += kFrame) {
            animator->seek(time);
        }
        animator->seek(end);
        const std::vector<SVDElement> last = drawingState(*animator);
        std::unique_ptr<XMLAnimator> fresh = parser.createXMLAnimator(path.string());
        // A freshly parsed animator sent straight to end must match the one that played every
        // frame, so frame-by-frame seeking leaves no drift.
        fresh->seek(end);
        EXPECT_EQ(drawingState(*fresh), last);
        // Only a finite run is expected to have ended by end; an endless run is not checked.
        if (!length.endless) {
            EXPECT_FALSE(animator->isAnimateStarted());
        }
    }
    // More than 50 played files keeps the test from passing on an almost empty or unreadable
    // corpus.
    EXPECT_GT(played, 50u);
}
