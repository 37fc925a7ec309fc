// ".asvd" packages of vector drawables and animated vectors, byte for byte; wrappers and nested
// sets in the record lists; the driver's ".xml" road.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "asvd_test_bytes.h"
#include "svd_driver.h"
#include "package/svd_package.h"
#include "svg_parser.h"

namespace fs = std::filesystem;

namespace {

// Record type codes as they appear in the package bytes, used to build the expected layouts below.
constexpr uint8_t kSet = 17;
constexpr uint8_t kObjectAnimator = 14;
constexpr uint8_t kPathInterpolator = 16;
constexpr uint8_t kVector = 19;
constexpr uint8_t kGroup = 13;
constexpr uint8_t kPath = 15;

// The package bytes the converter writes for `text`.
Bytes convertText(const std::string& text) {
    // The package is written to a temporary file and read back as bytes, so the comparison covers
    // the on-disk form.
    TempDir dir;
    SVGParser parser;
    std::unique_ptr<XMLAnimator> animator = parser.createXMLAnimator(text.data(), text.size());
    SVDPackage package;
    animator->dumpToSvd(&package);
    package.serializeToFile(dir.file("out.asvd"));
    return readBytes(dir.file("out.asvd"));
}

// (type, childCount) of each animation record.
std::vector<std::pair<int, int>> animationShape(const std::string& text) {
    SVGParser parser;
    std::unique_ptr<XMLAnimator> animator = parser.createXMLAnimator(text.data(), text.size());
    SVDPackage package;
    animator->dumpToSvd(&package);
    std::vector<std::pair<int, int>> shape;
    // Only the type and the child count are kept: enough to check the list layout without
    // comparing bytes.
    for (const ASVDElement& record : package.animations) {
        shape.emplace_back(record.type, record.childCount);
    }
    return shape;
}

// A shared drawing: a 24×24 vector with a 48×48 viewport, group "g" with pivotX 12 and scaleY 2,
// and path "p" filled with #FF112233.
const std::string kDrawing = R"(
    <aapt:attr name="android:drawable">
      <vector android:width="24" android:height="24" android:viewportWidth="48" android:viewportHeight="48">
        <group android:name="g" android:pivotX="12" android:scaleY="2">
          <path android:name="p" android:fillColor="#FF112233" android:pathData="M2,4 L6,8 Z"/>
        </group>
      </vector>
    </aapt:attr>)";

// The records of kDrawing.
ElementBytes vectorRecord(uint32_t childCount) {
    // Width and height go to lengths and the viewport sizes to values.
    ElementBytes record(childCount, kVector);
    record.lengths = {24, 24};
    record.values = {48, 48};
    return record;
}

ElementBytes groupRecord() {
    ElementBytes record(1, kGroup);
    // Seven group values in a fixed order; the 12 and the 2 match the drawing's pivotX and scaleY.
    record.values = {0, 12, 0, 1, 2, 0, 0};
    record.id = "g";
    return record;
}

ElementBytes pathRecord(const std::string& id, Bytes fill, std::vector<SVGPathCommand> commands) {
    ElementBytes record(0, kPath);
    record.values = {0, 1, 0};
    record.fill = std::move(fill);
    record.id = id;
    record.commands = std::move(commands);
    return record;
}

ElementBytes pathRecord() {
    // The ARGB fill #FF112233 is written as RGB 11, 22, 33 with alpha FF, followed by the M, L and
    // Z commands.
    return pathRecord(
        "p",
        fillColour(0x11, 0x22, 0x33, 0xFF),
        pathOf({{SVGPathCommand::kMoveTo, {2, 4}}, {SVGPathCommand::kLineTo, {6, 8}}, {SVGPathCommand::kClose, {}}}));
}

AnimationBytes animatorRecord(uint32_t childCount,
                              const char* name,
                              std::array<uint8_t, 4> enums,
                              std::array<int32_t, 3> ints) {
    AnimationBytes record(childCount, kObjectAnimator);
    record.name = name;
    record.enums = enums;
    record.ints = ints;
    return record;
}

}  // namespace

TEST(AsvdPackageTest, PlainVectorDrawable) {
    const Bytes bytes = convertText(
        R"(<vector android:width="24" android:height="24" android:viewportWidth="48" android:viewportHeight="48">
        <path android:name="p" android:fillColor="#FF112233" android:pathData="M2,4 L6,8 Z"/>
        <path android:pathData="M1,1"/>
      </vector>)");
    // A path with no fillColor and no name is written with no fill and an empty id.
    const ElementBytes unfilled = pathRecord("", fillNone(), pathOf({{SVGPathCommand::kMoveTo, {1, 1}}}));
    // The vector counts two children, each path follows it, and the animation list is empty.
    const Bytes expected = packageBytes({vectorRecord(2), pathRecord(), unfilled}, {});
    EXPECT_EQ(bytes, expected);
    // No animations: the package ends with an empty animation list.
    EXPECT_EQ(Bytes(bytes.end() - 4, bytes.end()), Bytes(4, 0));
}

TEST(AsvdPackageTest, AnimatedVectorWithItsRecordOrder) {
    const Bytes bytes = convertText(R"(<animated-vector>)" + kDrawing + R"(
        <target android:name="g">
          <aapt:attr name="android:animation">
            <set android:ordering="sequentially">
              <objectAnimator android:propertyName="rotation" android:valueFrom="0" android:valueTo="360"
                  android:duration="1000" android:startOffset="20" android:repeatCount="infinite"
                  android:repeatMode="reverse" android:valueType="floatType"/>
            </set>
          </aapt:attr>
        </target>
      </animated-vector>)");
    // The set takes its target's name, and the sequential ordering shows up as 1 in its first
    // enum.
    AnimationBytes set(1, kSet);
    set.name = "g";
    set.enums = {1, 0, 0, 0};
    // The ints are repeat count (-1 for infinite), start offset 20 and duration 1000.
    AnimationBytes rotation = animatorRecord(0, "rotation", {2, 0, 1, 2}, {-1, 20, 1000});
    // Three values: from, to, and a third matching the starting value, 0.
    rotation.values = {floatValue(0), floatValue(360), floatValue(0)};
    EXPECT_EQ(bytes, packageBytes({vectorRecord(1), groupRecord(), pathRecord()}, {set, rotation}));
}

TEST(AsvdPackageTest, ObjectAnimatorWithAPathInterpolatorInAWrapper) {
    const Bytes bytes = convertText(R"(<animated-vector>)" + kDrawing + R"(
        <target android:name="p">
          <aapt:attr name="android:animation">
            <set>
              <objectAnimator android:propertyName="pathData" android:valueFrom="M0,0" android:valueTo="M4,8"
                  android:valueType="pathType">
                <aapt:attr name="android:interpolator">
                  <pathInterpolator android:pathData="M0,0 C0.4,0 0.2,1 1,1"/>
                </aapt:attr>
              </objectAnimator>
              <objectAnimator android:propertyName="fillColor" android:valueFrom="#f00" android:valueTo="#8000FF00"
                  android:valueType="colorType"/>
            </set>
          </aapt:attr>
        </target>
      </animated-vector>)");
    const std::vector<SVGPathCommand> from = pathOf({{SVGPathCommand::kMoveTo, {0, 0}}});
    // A child count of 1: the interpolator record follows the animator as its child.
    AnimationBytes morph = animatorRecord(1, "pathData", {9, 0, 4, 1}, {0, 0, 300});
    // For the morph, the third value repeats the "from" path.
    morph.values = {pathValue(from), pathValue(pathOf({{SVGPathCommand::kMoveTo, {4, 8}}})), pathValue(from)};
    AnimationBytes interpolator(0, kPathInterpolator);
    // The interpolator record carries only its path commands.
    interpolator.commands =
        pathOf({{SVGPathCommand::kMoveTo, {0, 0}}, {SVGPathCommand::kCubicTo, {0.4f, 0, 0.2f, 1, 1, 1}}});
    AnimationBytes colour = animatorRecord(0, "fillColor", {10, 0, 3, 1}, {0, 0, 300});
    // #f00 expands to opaque red, and #8000FF00 keeps its alpha 0x80.
    colour.values = {colourValue(255, 0, 0, 255), colourValue(0, 255, 0, 0x80), floatValue(0)};
    // The set counts its two animators, not the interpolator under the first.
    AnimationBytes set(2, kSet);
    set.name = "p";
    EXPECT_EQ(bytes, packageBytes({vectorRecord(1), groupRecord(), pathRecord()}, {set, morph, interpolator, colour}));
}

TEST(AsvdPackageTest, ObjectAnimatorOutsideAnySetIsWrittenInASetOfItsOwn) {
    const Bytes bytes = convertText(R"(<animated-vector>)" + kDrawing + R"(
        <target android:name="g">
          <aapt:attr name="android:animation">
            <objectAnimator android:propertyName="rotation" android:valueTo="90"/>
          </aapt:attr>
        </target>
      </animated-vector>)");
    // The lone animator is wrapped in a set of its own, named after its target and counting one
    // child.
    AnimationBytes set(1, kSet);
    set.name = "g";
    // Without valueFrom, "from" is written as 0; the duration defaults to 300 and there are no
    // repeats.
    AnimationBytes rotation = animatorRecord(0, "rotation", {2, 0, 0, 1}, {0, 0, 300});
    rotation.values = {floatValue(0), floatValue(90), floatValue(0)};
    EXPECT_EQ(bytes, packageBytes({vectorRecord(1), groupRecord(), pathRecord()}, {set, rotation}));
}

TEST(AsvdPackageTest, WrappersAndNestedSetsInTheAnimationList) {
    // A nested set is written inside its parent and again as a set of its own.
    EXPECT_EQ(animationShape(R"(<animated-vector><vector/><set>
        <objectAnimator/><set><objectAnimator/><objectAnimator/></set></set></animated-vector>)"),
              (std::vector<std::pair<int, int>>{{kSet, 2},
                                                {kObjectAnimator, 0},
                                                {kSet, 2},
                                                {kObjectAnimator, 0},
                                                {kObjectAnimator, 0},
                                                {kSet, 2},
                                                {kObjectAnimator, 0},
                                                {kObjectAnimator, 0}}));
    // An empty wrapper writes nothing and is not counted; a drawing element inside a set
    // belongs to no list and is not counted either.
    EXPECT_EQ(animationShape(R"(<animated-vector><vector/><set>
        <objectAnimator><aapt:attr name="android:interpolator"/></objectAnimator>
        <aapt:attr/><aapt:attr><objectAnimator/></aapt:attr><path/></set></animated-vector>)"),
              (std::vector<std::pair<int, int>>{{kSet, 2}, {kObjectAnimator, 0}, {kObjectAnimator, 0}}));
    // Of two interpolators the later one is the animator's.
    const std::string twoInterpolators = R"(<animated-vector><vector/><set><objectAnimator>
        <pathInterpolator android:pathData="M0,0"/><pathInterpolator android:pathData="M1,1"/></objectAnimator></set></animated-vector>)";
    // Only one interpolator record is written, so the animator counts one child.
    EXPECT_EQ(animationShape(twoInterpolators),
              (std::vector<std::pair<int, int>>{{kSet, 1}, {kObjectAnimator, 1}, {kPathInterpolator, 0}}));
    const Bytes bytes = convertText(twoInterpolators);
    Bytes tail;
    // The package ends with the kept interpolator's commands, so the tail shows M1,1 won over
    // M0,0.
    appendCommands(tail, pathOf({{SVGPathCommand::kMoveTo, {1, 1}}}));
    EXPECT_EQ(Bytes(bytes.end() - static_cast<long>(tail.size()), bytes.end()), tail);
}

namespace {

struct RunResult {
    int status;
    std::string errors;
};

// Runs the command-line driver in the same process with a built argument list; the normal output
// is dropped, and only the status and the error text are returned.
RunResult svdconv(const std::vector<std::string>& arguments) {
    std::vector<const char*> argv{"svdconv"};
    for (const std::string& argument : arguments)
        argv.push_back(argument.c_str());
    std::ostringstream out;
    std::ostringstream errors;
    const int status = runSvdconv(static_cast<int>(argv.size()), argv.data(), out, errors);
    return {status, errors.str()};
}

constexpr const char* kVectorText = R"(<vector android:viewportWidth="24"><path android:pathData="M1,1"/></vector>)";
constexpr const char* kLinkedDrawing =
    R"(<animated-vector android:drawable="@drawable/icon"><target android:name="x"/></animated-vector>)";

}  // namespace

TEST(AsvdDriverTest, SingleXmlFiles) {
    TempDir dir;
    // Converting icon.xml writes icon.asvd beside it; the vector and its one path give two element
    // records.
    EXPECT_EQ(svdconv({dir.write("icon.xml", kVectorText)}).status, kSvdconvSuccess);
    SVDPackage package;
    package.serializeFromFile(dir.file("icon.asvd"));
    EXPECT_EQ(package.elements.size(), 2u);

    struct Case {
        const char* name;
        const char* text;
    };
    // An animated vector whose drawing is in another file, a non-drawing layout and an empty file
    // each fail, and the error text names the file.
    for (const Case& c :
         {Case{"linked.xml", kLinkedDrawing}, Case{"layout.xml", "<LinearLayout/>"}, Case{"empty.xml", ""}}) {
        RunResult run = svdconv({dir.write(c.name, c.text)});
        EXPECT_EQ(run.status, kSvdconvFailed) << c.name;
        EXPECT_NE(run.errors.find(c.name), std::string::npos) << run.errors;
    }
    // A failed conversion leaves no output file behind.
    EXPECT_FALSE(fs::exists(dir.file("linked.asvd")));
}

TEST(AsvdDriverTest, DirectoryModeSkipsOtherXmlAndReportsMissingDrawings) {
    TempDir dir;
    fs::create_directory(dir.file("res"));
    dir.write("res/icon.xml", kVectorText);
    dir.write("res/colors.xml", "<resources><color name=\"a\">#fff</color></resources>");
    dir.write("res/empty.xml", "");
    // In directory mode, XML files that are not drawables, empty ones included, are skipped
    // without failing the run.
    EXPECT_EQ(svdconv({dir.file("res")}).status, kSvdconvSuccess);
    EXPECT_TRUE(fs::exists(dir.file("res/icon.asvd")));
    EXPECT_FALSE(fs::exists(dir.file("res/colors.asvd")));

    dir.write("res/linked.xml", kLinkedDrawing);
    // The unresolved drawing fails the run and is named in the errors, while the skipped
    // colors.xml is not mentioned.
    RunResult run = svdconv({dir.file("res")});
    EXPECT_EQ(run.status, kSvdconvFailed);
    EXPECT_NE(run.errors.find("linked.xml"), std::string::npos) << run.errors;
    EXPECT_EQ(run.errors.find("colors.xml"), std::string::npos) << run.errors;
}
