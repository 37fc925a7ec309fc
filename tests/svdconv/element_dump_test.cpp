// The dump: each element class's record, the transform and gradient tails, pre-order, and the
// bytes of a written package.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/temp_dir.h"

#include "package/svd_package.h"
#include "svg/svg_path.h"
#include "svg_test_document.h"

namespace {

using Type = SVGElement::Type;

// Each call reads the text anew and dumps into an empty package, so the records are only those of
// this document.
SVDPackage dumpDocument(const std::string& text) {
    std::unique_ptr<SVGDOM> dom = readSVG(text);
    SVDPackage package;
    dom->dumpToSvd(&package);
    return package;
}

// A record as a test expects it: the given type and slots, everything else as freshly made.
struct Expected {
    // Slots left out in an initializer take the values of a freshly made record: default lengths,
    // zero values and zero enums.
    Type type;
    std::string id;
    // Set where the values slots carry something the element was given: a valid transform, or a
    // root "svg" view box.
    bool flag = false;
    // Counts only the children that get records of their own.
    uint32_t childCount = 0;
    std::vector<SVGLength> lengths = {};
    std::vector<float> values = {};
    // Path: the fill rule, evenodd giving 1. Gradient: the units, where userSpaceOnUse gives 1,
    // then the spread method, where repeat gives 1 and reflect 2.
    std::array<uint8_t, 2> enums = {};
    std::vector<SVGPathCommand> commands = {};
};

// Lengths and values are compared slot by slot over the record's own size. Any slot past the
// expected list must hold the default length or zero.
void expectRecord(const SVDElement& record, const Expected& expected) {
    SCOPED_TRACE("record of type " + std::to_string(static_cast<int>(expected.type)) + " id " + expected.id);
    EXPECT_EQ(record.type, static_cast<uint8_t>(expected.type));
    EXPECT_EQ(record.id, expected.id);
    EXPECT_EQ(record.flag, expected.flag);
    EXPECT_EQ(record.childCount, expected.childCount);
    for (size_t i = 0; i < record.lengths.size(); ++i) {
        const SVGLength want = i < expected.lengths.size() ? expected.lengths[i] : SVGLength{};
        EXPECT_EQ(record.lengths[i], want) << "lengths " << i;
    }
    for (size_t i = 0; i < record.values.size(); ++i) {
        const float want = i < expected.values.size() ? expected.values[i] : 0.0f;
        EXPECT_FLOAT_EQ(record.values[i], want) << "values " << i;
    }
    EXPECT_EQ(record.enums, expected.enums);
    EXPECT_EQ(record.commands, expected.commands);
}

SVGLength number(float value) { return SVGLength{value, SVGLength::Number}; }
SVGLength percent(float value) { return SVGLength{value, SVGLength::Percent}; }
SVGPathCommand command(uint8_t code, std::vector<float> args) { return SVGPathCommand{code, std::move(args)}; }

// Each parent comes before its subtree, and its count covers only direct children: the svg has 2
// and the gradient 2 stops.
TEST(ElementDump, DocumentIsWrittenInPreOrderWithChildCounts) {
    SVDPackage package = dumpDocument(
        R"svg(<svg><defs><linearGradient><stop/><stop/></linearGradient></defs><g><rect/><path/></g></svg>)svg");
    const std::vector<std::pair<Type, uint32_t>> order = {
        {Type::SVG, 2},
        {Type::Defs, 1},
        {Type::LinearGradient, 2},
        {Type::Stop, 0},
        {Type::Stop, 0},
        {Type::G, 2},
        {Type::Rect, 0},
        {Type::Path, 0},
    };
    ASSERT_EQ(package.elements.size(), order.size());
    for (size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(package.elements[i].type, static_cast<uint8_t>(order[i].first)) << i;
        EXPECT_EQ(package.elements[i].childCount, order[i].second) << i;
    }
    // A document without animation adds no animation entries.
    EXPECT_TRUE(package.animations.empty());
}

// The root svg has no width or height, so its first two slots hold number 0. The ellipse's
// translate(8 9) becomes 1, 0, 0, 1, 8, 9 and sets the flag. The rect's ry of 5 also fills the rx
// slot. The polygon ends with command 10, which carries no arguments; the polyline stops after its
// points.
TEST(ElementDump, EachShapeFillsItsOwnSlots) {
    SVDPackage package =
        dumpDocument(R"svg(<svg><circle id="c" cx="1" cy="2%" r="3"/>)svg"
                     R"svg(<ellipse id="e" cx="4" cy="5" rx="6" ry="7" transform="translate(8 9)"/>)svg"
                     R"svg(<line id="l" x1="1" y1="2" x2="3" y2="4"/>)svg"
                     R"svg(<rect id="r" x="1" y="2" width="3" height="4" ry="5"/>)svg"
                     R"svg(<path id="p" d="M1 2 L3 4" fill-rule="evenodd"/><path id="q" d="M0 0"/>)svg"
                     R"svg(<polygon id="pg" points="0,0 1,1"/><polyline id="pl" points="0,0 1,1"/></svg>)svg");
    ASSERT_EQ(package.elements.size(), 9u);
    expectRecord(package.elements[0], {Type::SVG, "", false, 8, {number(0), number(0)}});
    expectRecord(package.elements[1], {Type::Circle, "c", false, 0, {number(1), percent(2), number(3)}});
    expectRecord(package.elements[2],
                 {Type::Ellipse, "e", true, 0, {number(4), number(5), number(6), number(7)}, {1, 0, 0, 1, 8, 9}});
    expectRecord(package.elements[3], {Type::Line, "l", false, 0, {number(1), number(2), number(3), number(4)}});
    expectRecord(package.elements[4],
                 {Type::Rect, "r", false, 0, {number(1), number(2), number(3), number(4), number(5), number(5)}});
    expectRecord(package.elements[5],
                 {Type::Path, "p", false, 0, {}, {}, {1, 0}, {command(1, {1, 2}), command(2, {3, 4})}});
    expectRecord(package.elements[6], {Type::Path, "q", false, 0, {}, {}, {0, 0}, {command(1, {0, 0})}});
    const std::vector<SVGPathCommand> open = {command(1, {0, 0}), command(2, {1, 1})};
    std::vector<SVGPathCommand> closed = open;
    closed.push_back(command(10, {}));
    expectRecord(package.elements[7], {Type::Polygon, "pg", false, 0, {}, {}, {}, closed});
    expectRecord(package.elements[8], {Type::Polyline, "pl", false, 0, {}, {}, {}, open});
}

// The circle's record carries the fill from the root, the stroke and 0.5 opacity from the group,
// and its own stroke width.
TEST(ElementDump, RecordsCarryTheElementStyle) {
    SVDPackage package = dumpDocument(
        R"svg(<svg fill="red" color="blue"><g stroke="#00ff00" opacity="0.5"><circle stroke-width="2"/></g></svg>)svg");
    ASSERT_EQ(package.elements.size(), 3u);
    const SVGStyleProperties& circle = package.elements[2].style;
    EXPECT_EQ(circle.fill.state, PropertyState::Set);
    EXPECT_EQ(std::get<SVGColor>(circle.fill.value->value), (SVGColor{255, 0, 0, 255}));
    EXPECT_EQ(std::get<SVGColor>(circle.stroke.value->value), (SVGColor{0, 255, 0, 255}));
    EXPECT_EQ(circle.opacity.value, 0.5f);
    // The dimensioned width holds its parsed length, unit included.
    EXPECT_EQ(circle.strokeWidth.value, number(2));
    // Held in memory as well, although a package file leaves it out.
    EXPECT_EQ(circle.color.value, (SVGColor{0, 0, 255, 255}));
    // The group's own record holds the group's style, not its child's.
    EXPECT_EQ(package.elements[1].style.strokeWidth.value, number(1));
}

// Each transform stays on its own element and is not multiplied into the children: the inner
// circle has no values. The malformed "scale(" leaves the last group unflagged with zero values,
// and the rect's six length slots stay default.
TEST(ElementDump, TransformsStayOnTheirOwnRecord) {
    SVDPackage package =
        dumpDocument(R"svg(<svg><g transform="matrix(1 2 3 4 5 6)"><rect/><g transform="scale(2)"><circle/></g></g>)svg"
                     R"svg(<defs transform="translate(1)"/><g transform="scale("/></svg>)svg");
    ASSERT_EQ(package.elements.size(), 7u);
    expectRecord(package.elements[1], {Type::G, "", true, 2, {}, {1, 2, 3, 4, 5, 6}});
    expectRecord(package.elements[2], {Type::Rect, "", false, 0, std::vector<SVGLength>(6)});
    expectRecord(package.elements[3], {Type::G, "", true, 1, {}, {2, 0, 0, 2, 0, 0}});
    expectRecord(package.elements[4], {Type::Circle, ""});
    expectRecord(package.elements[5], {Type::Defs, "", true, 0, {}, {1, 0, 0, 1, 1, 0}});
    expectRecord(package.elements[6], {Type::G, ""});
}

// The root keeps its px and percent lengths, the view box and the flag. The nested view box has
// only three numbers, so it is not stored, and the nested svg holds number 0 lengths like an
// unsized root.
TEST(ElementDump, SvgSizeViewBoxAndNesting) {
    SVDPackage package = dumpDocument(
        R"svg(<svg width="24px" height="50%" viewBox="0 1 24 25"><svg viewBox="0 0 3"><rect/></svg></svg>)svg");
    ASSERT_EQ(package.elements.size(), 3u);
    expectRecord(package.elements[0],
                 {Type::SVG, "", true, 1, {SVGLength{24, SVGLength::Px}, percent(50)}, {0, 1, 24, 25}});
    expectRecord(package.elements[1], {Type::SVG, "", false, 1, {number(0), number(0)}});
    EXPECT_EQ(package.elements[2].type, static_cast<uint8_t>(Type::Rect));
}

// Gradient "a" has an x1 number; the unset y1 and x2 take 0% and 100%, and y2 is given as 2%.
// rotate(90) fills the values. The g inside the gradient gets no record, so the gradient counts 2
// children and the package has 6 records.
TEST(ElementDump, GradientTail) {
    SVDPackage package = dumpDocument(
        R"svg(<svg><linearGradient id="a" x1="1" y2="2%" gradientUnits="userSpaceOnUse" spreadMethod="reflect")svg"
        R"svg( gradientTransform="rotate(90)"><stop id="s" offset="50%" stop-color="red"/><g/><stop/></linearGradient>)svg"
        R"svg(<linearGradient id="b" spreadMethod="sideways"/><linearGradient id="c" spreadMethod="repeat"/></svg>)svg");
    ASSERT_EQ(package.elements.size(), 6u);
    const SVDElement& a = package.elements[1];
    expectRecord(a,
                 {Type::LinearGradient,
                  "a",
                  true,
                  2,
                  {number(1), percent(0), percent(100), percent(2)},
                  {a.values[0], 1, -1, a.values[3], 0, 0},
                  {1, 2}});
    // cos(90°) in float is only near zero, so these two slots are checked by tolerance.
    EXPECT_NEAR(a.values[0], 0.0f, 1e-6);
    EXPECT_NEAR(a.values[3], 0.0f, 1e-6);
    expectRecord(package.elements[2], {Type::Stop, "s", false, 0, {percent(50)}});
    EXPECT_EQ(package.elements[2].style.stopColor.value, (SVGColor{255, 0, 0, 255}));
    // A stop without an offset has the number 0 in its slot.
    expectRecord(package.elements[3], {Type::Stop, "", false, 0, {number(0)}});
    const std::vector<SVGLength> defaultVector = {percent(0), percent(0), percent(100), percent(0)};
    // Without a valid "spreadMethod" the record says "pad".
    expectRecord(package.elements[4], {Type::LinearGradient, "b", false, 0, defaultVector, {}, {0, 0}});
    expectRecord(package.elements[5], {Type::LinearGradient, "c", false, 0, defaultVector, {}, {0, 1}});
}

// "text" and "a" get no record, and neither do their children. Each dump appends svg, g and circle
// after whatever the package holds: 1 + 3 + 3 = 7. The group counts only the circle.
TEST(ElementDump, UnknownElementsAreNotCountedAndDumpsAppend) {
    std::unique_ptr<SVGDOM> dom = readSVG(R"svg(<svg><g><text><rect/></text><circle/><a><g/></a></g></svg>)svg");
    SVDPackage package;
    package.elements.resize(1);
    dom->dumpToSvd(&package);
    dom->dumpToSvd(&package);
    ASSERT_EQ(package.elements.size(), 7u);
    // The two dumps start at indexes 1 and 4.
    for (size_t first : {1, 4}) {
        EXPECT_EQ(package.elements[first + 1].type, static_cast<uint8_t>(Type::G));
        EXPECT_EQ(package.elements[first + 1].childCount, 1u);
        EXPECT_EQ(package.elements[first + 2].type, static_cast<uint8_t>(Type::Circle));
    }

    // A rootless document appends nothing.
    SVGDOM empty(nullptr, {});
    empty.dumpToSvd(&package);
    EXPECT_EQ(package.elements.size(), 7u);
}

// A tree released for its last dump hands its ids, styles and path commands to the records:
// the records are those of an ordinary dump, and the elements are left without them.
TEST(ElementDump, ReleasedTreeGivesItsContentAway) {
    // This document has a path with M, L and z, giving three commands, plus a path with M and h.
    std::unique_ptr<SVGDOM> dom = readSVG(R"svg(<svg><g><path id="p" d="M1 2L3 4z"/></g><path d="M5 6h1"/></svg>)svg");
    SVDPackage copied;
    dom->dumpToSvd(&copied);
    // releaseInTree only marks the tree; the next dump is the one that moves the content out.
    dom->getRoot()->releaseInTree();
    SVDPackage moved;
    dom->dumpToSvd(&moved);
    EXPECT_EQ(moved.elements, copied.elements);
    EXPECT_EQ(copied.elements[2].commands.size(), 3u);
    const SVGPath& path = elementById<SVGPath>(*dom, "p");
    // The moved path is left with no commands and an empty id.
    EXPECT_TRUE(path.commands.empty());
    EXPECT_TRUE(path.getID().empty());

    SVGParser parser;
    const std::string vector = R"(<vector><group><path android:pathData="M1 2L3 4"/></group></vector>)";
    // The same holds for an XMLAnimator tree dumped after the svg records.
    std::unique_ptr<XMLAnimator> animator = parser.createXMLAnimator(vector.data(), vector.size());
    animator->dumpToSvd(&copied);
    animator->getRoot()->releaseInTree();
    animator->dumpToSvd(&moved);
    EXPECT_EQ(moved.elements, copied.elements);
    // "M1 2L3 4" gives two commands on the last appended record.
    EXPECT_EQ(copied.elements.back().commands.size(), 2u);
}

// The root "svg" alone: element count, the 166-byte record, the empty animation list.
TEST(ElementDump, SingleSvgPackageBytes) {
    TempDir dir;
    // The file is written into the temporary directory.
    const std::string path = dir.file("root.svd");
    SVDPackage package = dumpDocument(R"svg(<svg id="r" viewBox="0 0 24 24"/>)svg");
    package.serializeToFile(path);
    std::vector<unsigned char> bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    SVDPackage back;
    // Reading the file back must reproduce the same records.
    back.serializeFromFile(path);
    EXPECT_EQ(back.elements, package.elements);

    // The file holds a four-byte element count, then the root's record, then four more bytes, as
    // the size below requires.
    ASSERT_EQ(bytes.size(), 4u + 167u + 4u);
    // The element count 1 is written little-endian.
    EXPECT_EQ(std::vector<unsigned char>(bytes.begin(), bytes.begin() + 4), (std::vector<unsigned char>{1, 0, 0, 0}));
    // The flag is the record's first byte.
    EXPECT_EQ(bytes[4], 1);                                         // flag: the view box is stored
    // The type byte sits at record offset 5.
    EXPECT_EQ(bytes[4 + 5], 11);                                    // type
    const unsigned char viewBoxWidth[] = {0x00, 0x00, 0xC0, 0x41};  // 24.0f
    // Values start at record offset 54, so the third float, the view-box width, is 8 bytes further
    // on.
    EXPECT_TRUE(std::equal(std::begin(viewBoxWidth), std::end(viewBoxWidth), bytes.begin() + 4 + 54 + 8));
    // id "r" after the 74-byte initial style.
    const unsigned char id[] = {1, 0, 0, 0, 'r'};
    // The style starts at record offset 84. The id's four-byte length, 1, and its character follow
    // the style.
    EXPECT_TRUE(std::equal(std::begin(id), std::end(id), bytes.begin() + 4 + 84 + 74));
    // The closing eight bytes are all zero.
    EXPECT_EQ(std::vector<unsigned char>(bytes.end() - 8, bytes.end()), (std::vector<unsigned char>(8, 0)));
}

}  // namespace
