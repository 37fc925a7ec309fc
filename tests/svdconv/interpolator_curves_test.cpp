// Timing curves of object animators: control points and framework interpolator names become
// curve commands in the package, as if written as path data; interpolators read as time
// functions; the default time function; the corpus's interpolators.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework_curves.h"
#include "package/svd_package.h"
#include "svd_test_files.h"
#include "svg_parser.h"
#include "values/svg_attribute_parser.h"
#include "values/time_curve.h"
#include "vector/xml_animate_set.h"
#include "vector/xml_default_element.h"
#include "vector/xml_object_animate.h"
#include "vector/xml_path_interpolator.h"
#include "xml/xml_parser.h"

namespace fs = std::filesystem;

namespace {

constexpr double kPi = 3.14159265358979323846;

// One animated vector around one object animator: `attributes` go on it, `content` inside it.
std::string document(const std::string& attributes, const std::string& content = "") {
    // The objectAnimator animates the rotation of the group named g, which the target names so the
    // animator attaches to it. `attributes` and `content` are pasted in raw, so callers must pass
    // well-formed markup.
    return R"(<animated-vector><aapt:attr name="android:drawable"><vector android:viewportWidth="24"><group android:name="g"/></vector></aapt:attr>
<target android:name="g"><aapt:attr name="android:animation"><set><objectAnimator android:propertyName="rotation" )" +
           attributes + ">" + content + "</objectAnimator></set></aapt:attr></target></animated-vector>";
}

// The reference form of a curve: the same path data given inline to a pathInterpolator, which
// every rule's result is compared with.
std::string inlineCurve(const std::string& pathData) {
    return R"(<aapt:attr name="android:interpolator"><pathInterpolator android:pathData=")" + pathData +
           R"("/></aapt:attr>)";
}

// package holds the bytes of the written file and animations the package's animation list.
// warnings holds what went to stderr during parsing, and losses the parser's loss summary.
struct Conversion {
    Bytes package;
    std::vector<ASVDElement> animations;
    std::string warnings;
    std::string losses;
};

Conversion convert(const std::string& text) {
    SVGParser parser;
    Conversion result;
    // Stderr is captured around parsing only.
    testing::internal::CaptureStderr();
    std::unique_ptr<XMLAnimator> animator = parser.createXMLAnimator(text.data(), text.size());
    result.warnings = testing::internal::GetCapturedStderr();
    result.losses = parser.getLosses().summary();
    // A document that does not parse returns with an empty package, which callers check for.
    if (!animator) {
        return result;
    }
    SVDPackage package;
    animator->dumpToSvd(&package);
    result.animations = package.animations;
    // The package is written to a temporary file and read back, so comparing two results compares
    // the whole serialized file byte for byte.
    TempDir out;
    package.serializeToFile(out.file("out.asvd"));
    result.package = readBytes(out.file("out.asvd"));
    return result;
}

std::vector<SVGPathCommand> commandsOf(const char* pathData) {
    // Turns expected path data into the commands the package should hold; it is only called with
    // path data that parses.
    return SVGAttributeParser(pathData).parse<std::vector<SVGPathCommand>>().value();
}

std::function<float(float)> timeFunctionOf(const std::string& pathData) {
    // Only pathData is set; an empty function means the path cannot serve as y of x.
    XMLPathInterpolator interpolator;
    interpolator.setAttribute("android:pathData", pathData.c_str());
    return interpolator.getTimeFunction();
}

// y of the cubic Bézier from (0, 0) over (x1, y1), (x2, y2) to (1, 1) where its x is `x`; x(t)
// never falls for control x in 0..1, so bisection finds t.
double bezierAt(double x1, double y1, double x2, double y2, double x) {
    // One coordinate of the cubic with end points 0 and 1, in Bernstein form: 3u²t·a + 3ut²·b +
    // t³.
    auto along = [](double a, double b, double t) {
        const double u = 1 - t;
        return 3 * u * u * t * a + 3 * u * t * t * b + t * t * t;
    };
    double lo = 0, hi = 1;
    // Sixty halvings narrow t to about 2⁻⁶⁰, far inside the 0.001 the tests allow.
    for (int i = 0; i < 60; ++i) {
        const double mid = (lo + hi) / 2;
        (along(x1, x2, mid) < x ? lo : hi) = mid;
    }
    return along(y1, y2, (lo + hi) / 2);
}

// The framework's formulas.
const struct FrameworkFormula {
    // The name used under @android:interpolator/. The anim form appends "_interpolator", which the
    // formula test checks gives the same curve.
    const char* name;
    // For example, accelerate_decelerate's cos((x + 1)π)/2 + 0.5 runs from 0 at x = 0 (cos π = -1)
    // to 1 at x = 1 (cos 2π = 1).
    double (*y)(double);
} kFrameworkFormulas[] = {
    {"linear", [](double x) { return x; }},
    {"fast_out_slow_in", [](double x) { return bezierAt(0.4, 0, 0.2, 1, x); }},
    {"fast_out_linear_in", [](double x) { return bezierAt(0.4, 0, 1, 1, x); }},
    {"linear_out_slow_in", [](double x) { return bezierAt(0, 0, 0.2, 1, x); }},
    {"accelerate_decelerate", [](double x) { return std::cos((x + 1) * kPi) / 2 + 0.5; }},
    {"accelerate", [](double x) { return x * x; }},
    {"decelerate", [](double x) { return 1 - (1 - x) * (1 - x); }},
    {"accelerate_quad", [](double x) { return x * x; }},
    {"decelerate_quad", [](double x) { return 1 - (1 - x) * (1 - x); }},
    {"accelerate_cubic", [](double x) { return x * x * x; }},
    {"decelerate_cubic", [](double x) { return 1 - std::pow(1 - x, 3); }},
    {"accelerate_quint", [](double x) { return std::pow(x, 5); }},
    {"decelerate_quint", [](double x) { return 1 - std::pow(1 - x, 5); }},
};

// `f` against `expected` at every hundredth of 0..1, within 0.001.
void expectFollows(const std::function<float(float)>& f, const std::function<double(double)>& expected) {
    // ASSERT stops before calling an empty std::function, which would throw.
    ASSERT_TRUE(f);
    // 101 samples, both ends included.
    for (int i = 0; i <= 100; ++i) {
        const double x = i / 100.0;
        EXPECT_NEAR(f(static_cast<float>(x)), expected(x), 0.001) << "at x = " << x;
    }
}

}  // namespace

// Every case is converted twice, once as written and once with its pathData inline, and the two
// serialized packages must match byte for byte. Only X1 and Y1 make a quadratic. Path data wins
// wherever it stands among the control points, and a framework name on the animator wins over
// inline content.
TEST(InterpolatorCurvesTest, EachRuleStoresTheCurveAsIfWrittenAsPathData) {
    // The accelerate_decelerate curve is a polyline from frameworkCurve, shared by its
    // interpolator and anim names.
    const std::string accelerateDecelerate = frameworkCurve("interpolator", "accelerate_decelerate");
    struct Case {
        const char* what;
        std::string attributes;  // on the object animator
        std::string content;     // inside it
        std::string pathData;    // the same curve written inline; empty: no interpolator
    };
    const Case cases[] = {
        {"control points, cubic",
         "",
         R"(<aapt:attr name="android:interpolator"><pathInterpolator android:controlX1="0.25" )"
         R"(android:controlY1="0.1" android:controlX2="0.25" android:controlY2="1"/></aapt:attr>)",
         "M0,0 C0.25,0.1 0.25,1 1,1"},
        {"control points, quadratic",
         "",
         R"(<pathInterpolator android:controlY1="0.9" android:controlX1="0.3"/>)",
         "M0,0 Q0.3,0.9 1,1"},
        {"path data before control points wins",
         "",
         R"(<pathInterpolator android:pathData="M0,0 L1,1" android:controlX1="0.3" android:controlY1="0.9"/>)",
         "M0,0 L1,1"},
        {"path data after control points wins",
         "",
         R"(<pathInterpolator android:controlX1="0.3" android:controlY1="0.9" android:controlX2="0.5" )"
         R"(android:controlY2="0.5" android:pathData="M0,0 L0.5,0 L1,1"/>)",
         "M0,0 L0.5,0 L1,1"},
        {"framework cubic",
         R"(android:interpolator="@android:interpolator/fast_out_slow_in")",
         "",
         "M0,0 C0.4,0 0.2,1 1,1"},
        {"framework polyline",
         R"(android:interpolator="@android:interpolator/accelerate_decelerate")",
         "",
         accelerateDecelerate},
        {"framework anim name", R"(android:interpolator="@android:anim/linear_interpolator")", "", "M0,0 L1,1"},
        {"framework anim name, polyline",
         R"(android:interpolator="@android:anim/accelerate_decelerate_interpolator")",
         "",
         accelerateDecelerate},
        {"a framework name replaces an inline curve, as a reference does",
         R"(android:interpolator="@android:interpolator/linear")",
         inlineCurve("M0,0 L0.5,0 L1,1"),
         "M0,0 L1,1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Conversion result = convert(document(c.attributes, c.content));
        // The reference: the expected path data written inline.
        const Conversion written = convert(document("", inlineCurve(c.pathData)));
        // An empty package would mean parsing failed, which would make the byte comparison pass
        // without checking anything.
        ASSERT_FALSE(result.package.empty());
        EXPECT_EQ(result.package, written.package);
        EXPECT_EQ(result.warnings, "");
        // set, objectAnimator, its pathInterpolator (last), holding the curve.
        ASSERT_GE(result.animations.size(), 3u);
        // animations[1] is the objectAnimator; its one child is the interpolator.
        EXPECT_EQ(result.animations[1].childCount, 1);
        EXPECT_EQ(result.animations.back().commands, commandsOf(c.pathData.c_str()));
    }
    // The polyline: a move and 64 lines, every corner on the formula.
    const std::vector<SVGPathCommand> polyline = commandsOf(accelerateDecelerate.c_str());
    // 65 commands: the move and 64 lines.
    ASSERT_EQ(polyline.size(), 65u);
    // args[0] and args[1] are each corner's x and y. The move at (0, 0) also lies on the formula,
    // since cos π = -1.
    for (const SVGPathCommand& corner : polyline)
        EXPECT_NEAR(corner.args[1], std::cos((corner.args[0] + 1) * kPi) / 2 + 0.5, 1e-6);
}

TEST(InterpolatorCurvesTest, IncompleteControlPointsAndUnknownFrameworkNamesGiveNoCurve) {
    // The package of a pathInterpolator with no curve, which incomplete control points must equal.
    const Bytes none = convert(document("", "<pathInterpolator/>")).package;
    // X1 alone, or X1 and Y1 with only one of X2 and Y2: a half-given second point forms neither a
    // quadratic nor a cubic.
    for (const char* controls : {R"(android:controlX1="0.3")",
                                 R"(android:controlX1="0.3" android:controlY1="0.9" android:controlX2="0.5")",
                                 R"(android:controlX1="0.3" android:controlY1="0.9" android:controlY2="0.5")"}) {
        SCOPED_TRACE(controls);
        const Conversion result = convert(document("", std::string("<pathInterpolator ") + controls + "/>"));
        EXPECT_EQ(result.package, none);
        EXPECT_TRUE(result.animations.back().commands.empty());
    }

    // The package with no interpolator attribute, which an unknown framework name must equal.
    const Conversion plain = convert(document(""));
    // These are: a framework interpolator with no known curve, another with no known curve, an
    // anim resource that is no interpolator, a private "@*" reference, and a reference without a
    // type.
    for (const char* value : {"@android:interpolator/bounce",
                              "@android:anim/cycle_interpolator",
                              "@android:anim/fade_in",
                              "@*android:interpolator/fast_out_slow_in_extra",
                              "@android:linear"}) {
        SCOPED_TRACE(value);
        const Conversion result = convert(document(std::string("android:interpolator=\"") + value + "\""));
        EXPECT_EQ(result.package, plain.package);
        // Each gives one warning line naming the value and counts once as an unfollowed reference.
        EXPECT_EQ(result.warnings,
                  std::string("svdconv: text in memory: android:interpolator=\"") + value +
                      "\": not a framework interpolator whose curve is known\n");
        EXPECT_EQ(result.losses, "unfollowed resource reference x1");
    }
    // Theme values and framework references elsewhere stay silent, as before.
    EXPECT_EQ(convert(document(R"(android:interpolator="?attr/motionEasing")")).warnings, "");
    // A framework reference on another attribute draws no interpolator warning.
    EXPECT_EQ(convert(R"(<animated-vector android:drawable="@android:drawable/icon"/>)").warnings, "");
}

TEST(InterpolatorCurvesTest, FrameworkCurvesFollowTheirFormulas) {
    // For every known curve, the interpolator name and the anim name with "_interpolator" give the
    // same path data. That path follows the formula at every hundredth.
    for (const FrameworkFormula& formula : kFrameworkFormulas) {
        SCOPED_TRACE(formula.name);
        const std::string pathData = frameworkCurve("interpolator", formula.name);
        EXPECT_EQ(frameworkCurve("anim", std::string(formula.name) + "_interpolator"), pathData);
        expectFollows(timeFunctionOf(pathData), formula.y);
    }
    // Names are found only in their own form: the suffix is required under anim and refused under
    // interpolator. Other resource types have no curves, and a miss gives the empty string.
    EXPECT_EQ(frameworkCurve("interpolator", "linear_interpolator"), "");
    EXPECT_EQ(frameworkCurve("anim", "linear"), "");
    EXPECT_EQ(frameworkCurve("drawable", "linear"), "");
}

TEST(InterpolatorCurvesTest, ControlPointCurvesFollowTheBezierFormula) {
    struct Case {
        double x1, y1, x2, y2;
    };
    for (const Case& c :
         {Case{0.25, 0.1, 0.25, 1}, Case{0.4, 0, 0.2, 1}, Case{0.68, -0.55, 0.27, 1.55}, Case{1, 0, 0, 1}}) {
        SCOPED_TRACE(std::to_string(c.x1) + " " + std::to_string(c.y1) + " " + std::to_string(c.x2) + " " +
                     std::to_string(c.y2));
        XMLPathInterpolator interpolator;
        const double controls[] = {c.x1, c.y1, c.x2, c.y2};
        const char* names[] = {"android:controlX1", "android:controlY1", "android:controlX2", "android:controlY2"};
        for (int i = 0; i < 4; ++i)
            interpolator.setAttribute(names[i], std::to_string(controls[i]).c_str());
        expectFollows(interpolator.getTimeFunction(), [&c](double x) { return bezierAt(c.x1, c.y1, c.x2, c.y2, x); });
    }
    // The quadratic: x(t) = 2t(1 - t)x1 + t², y(t) likewise; with x1 = 0.5, x(t) = t.
    XMLPathInterpolator quadratic;
    quadratic.setAttribute("android:controlX1", "0.5");
    quadratic.setAttribute("android:controlY1", "0.9");
    expectFollows(quadratic.getTimeFunction(), [](double t) { return 2 * t * (1 - t) * 0.9 + t * t; });
}

TEST(InterpolatorCurvesTest, AnyPathThatIsAFunctionOfXReads) {
    struct Case {
        const char* pathData;
        float x;
        float y;
    };
    // Worked values: "L0.5,0 …" starts at the origin and stays at 0 up to x = 0.5. The relative
    // segments reach (0.5, 0.25), so x = 0.25 gives 0.125. In the S case the first cubic ends at
    // (0.5, 0.5), so x = 0.5 gives 0.5.
    const Case cases[] = {
        {"L0.5,0 C 0.7,0 0.6,1 1,1", 0.25f, 0.0f},  // no moveto: starts at (0, 0)
        {"M0,0 H0.5 V1 H1", 0.25f, 0.0f},
        {"M0,0 H0.5 V1 H1", 0.5f, 1.0f},  // at a jump, the value after it
        {"M0,0 H0.5 V1 H1", 0.75f, 1.0f},
        {"m0,0 l0.5,0.25 l0.5,0.75", 0.25f, 0.125f},
        {"M0,0 L0.5,0.25 L1,1", -3.0f, 0.0f},  // x clamped
        {"M0,0 L0.5,0.25 L1,1", 7.0f, 1.0f},
        {"M0,0 A1,1 0 0,1 1,1", 0.6f, 0.2f},           // y = 1 - sqrt(1 - x²)
        {"M0,0 A1,1 0 0,0 1,1", 0.4f, 0.8f},           // y = sqrt(1 - (1 - x)²)
        {"M0,0 Q0.25,0 0.5,0.5 T1,1", 0.75f, 0.875f},  // the reflection (0.75, 1); y = 1 - 2(1 - x)²
        {"M0,0 C0,0 0.5,0 0.5,0.5 S1,1 1,1", 0.5f, 0.5f},
        {"M0,0 L0.5,0.5 L0.49999,0.6 L1,1", 0.5f, 0.6f},  // a step back within rounding
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pathData);
        const std::function<float(float)> f = timeFunctionOf(c.pathData);
        ASSERT_TRUE(f);
        EXPECT_NEAR(f(c.x), c.y, 0.001);
    }
    // Unusable curves: an empty path, a lone move, a start off (0, 0), an end short of x = 1, a
    // step back from 0.6 to 0.5 beyond rounding, a closed path, and control points that make x
    // fall.
    for (const char* unusable :
         {"", "M0,0", "M0.1,0 L1,1", "M0,0 L0.9,1", "M0,0 L0.6,1 L0.5,1 L1,1", "M0,0 L1,1 Z", "M0,0 C2,0 -1,1 1,1"}) {
        SCOPED_TRACE(unusable);
        EXPECT_FALSE(timeFunctionOf(unusable));
    }
}

TEST(InterpolatorCurvesTest, DefaultTimeFunctionAcceleratesThenDecelerates) {
    // (1 − cos πx)/2 equals the accelerate_decelerate formula above, since cos(πx + π) = −cos πx.
    for (float x : {0.0f, 0.1f, 0.25f, 0.5f, 0.8f, 1.0f})
        EXPECT_NEAR(accelerateDecelerate(x), (1 - std::cos(x * kPi)) / 2, 1e-6) << x;
}

// Every "pathInterpolator" of the corpus, wherever it stands, reads as a time function.
TEST(InterpolatorCurvesTest, CorpusPathInterpolatorsAreFunctions) {
    // An XML callback parser. It opens an interpolator at each pathInterpolator start tag and
    // feeds it the attributes that follow. On the next end tag it counts the interpolator and
    // records the current file if its time function is empty.
    class Collector : public XMLParser {
    public:
        size_t found = 0;
        std::vector<std::string> unusable;
        std::string file;

    protected:
        void onStartElement(const char* name) override {
            if (std::string(name) == "pathInterpolator") {
                open_ = std::make_unique<XMLPathInterpolator>();
            }
        }
        void onAddAttribute(const char* name, const char* value) override {
            if (open_) {
                open_->setAttribute(name, value);
            }
        }
        void onContent(const char*, size_t) override {}
        void onEndElement(const char*) override {
            if (!open_) {
                return;
            }
            ++found;
            if (!open_->getTimeFunction()) {
                unusable.push_back(file);
            }
            open_.reset();
        }

    private:
        // The interpolator being read; it is null outside a pathInterpolator, so other elements'
        // attributes are ignored.
        std::unique_ptr<XMLPathInterpolator> open_;
    };
    const fs::path corpus = fs::path(CORPUS_DIR);
    // Without the corpus the test is skipped rather than passed.
    if (!fs::is_directory(corpus)) {
        GTEST_SKIP() << "no corpus at " << corpus;
    }
    Collector collector;
    for (const fs::path& path : corpusFiles(corpus, ".xml")) {
        // file is set before each parse so that an unusable curve is reported with its file.
        collector.file = path.string();
        collector.parser(path.string());
    }
    // Requiring more than 20 finds keeps a misread corpus from passing with nothing checked.
    EXPECT_GT(collector.found, 20u);
    EXPECT_EQ(collector.unusable, std::vector<std::string>());
}

// Every object animator of the corpus's animated vectors that names an interpolator (inline, by
// control points, in another file or from the framework) carries one that reads as a function.
TEST(InterpolatorCurvesTest, CorpusAnimatorsCarryTheirCurves) {
    const fs::path corpus = fs::path(CORPUS_DIR) / "avd";
    if (!fs::is_directory(corpus)) {
        GTEST_SKIP() << "no animated-vector corpus at " << corpus;
    }
    size_t curves = 0;
    SVGParser parser;
    for (const fs::path& path : corpusFiles(corpus, ".xml")) {
        SCOPED_TRACE(path.string());
        // Stderr is captured per file. No warning may mention a framework interpolator, so each
        // framework name the corpus uses has a known curve.
        testing::internal::CaptureStderr();
        std::unique_ptr<XMLAnimator> animator = parser.createXMLAnimator(path.string());
        const std::string warnings = testing::internal::GetCapturedStderr();
        EXPECT_EQ(warnings.find("framework interpolator"), std::string::npos) << warnings;
        // A file that yields no animator is skipped.
        if (!animator) {
            continue;
        }
        // Only the direct children of each set are checked.
        for (const std::shared_ptr<XMLAnimateSet>& set : animator->getSets()) {
            for (const std::shared_ptr<SVGElement>& child : set->getChildren()) {
                const auto* animate = dynamic_cast<const XMLObjectAnimate*>(child.get());
                SVGElement* interpolator = animate ? animate->getInterpolator() : nullptr;
                // One wrapper level is unwrapped to reach the element it holds.
                if (auto* wrapper = dynamic_cast<XMLDefaultElement*>(interpolator)) {
                    interpolator = wrapper->getChild();
                }
                if (!interpolator) {
                    continue;
                }
                const auto* curve = dynamic_cast<const XMLPathInterpolator*>(interpolator);
                // Any interpolator found must be a path interpolator, and its curve must read as a
                // function.
                ASSERT_NE(curve, nullptr);
                EXPECT_TRUE(curve->getTimeFunction());
                ++curves;
            }
        }
    }
    // The framework names alone stand on over 300 animators.
    EXPECT_GT(curves, 300u);
}
