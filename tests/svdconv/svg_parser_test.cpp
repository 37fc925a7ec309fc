// SVGParser: documents into element trees and package records (golden packages compared byte
// for byte), root choice, the id map and what it forgets, and reuse across documents.
#include <gtest/gtest.h>

#include <cstring>

#include "package/svd_package.h"
#include "svg_parser.h"
#include "svd_test_files.h"

namespace {

// A record with only the type code, child count and id set; every other field keeps its default.
SVDElement record(uint8_t type, uint32_t childCount = 0, const char* id = "") {
    SVDElement element;
    element.type = type;
    element.childCount = childCount;
    element.id = id;
    return element;
}

// Copies six affine values into the first six slots of values and sets flag, the way the records
// below mark a transform.
void setMatrix(SVDElement& element, std::array<float, 6> matrix) {
    std::copy(matrix.begin(), matrix.end(), element.values.begin());
    element.flag = true;
}

SVGPathCommand command(uint8_t code, std::vector<float> args) {
    SVGPathCommand result;
    result.command = code;
    result.args = std::move(args);
    return result;
}

std::vector<SVDElement> dump(SVGParser& parser, const std::string& text) {
    std::unique_ptr<SVGDOM> document = parser.createSVGDOM(text.data(), text.size());
    SVDPackage package;
    document->dumpToSvd(&package);
    return package.elements;
}

// The package bytes of a document, and of the records expected from it.
Bytes documentBytes(const std::string& text) {
    TempDir dir;
    SVGParser parser;
    std::unique_ptr<SVGDOM> document = parser.createSVGDOM(dir.write("in.svg", text));
    SVDPackage package;
    document->dumpToSvd(&package);
    package.serializeToFile(dir.file("out.svd"));
    return readBytes(dir.file("out.svd"));
}

// Hand-built records go through the same serializer, so a difference points at the converter's
// records, not at serialization.
Bytes expectedBytes(std::vector<SVDElement> records) {
    TempDir dir;
    SVDPackage package;
    package.elements = std::move(records);
    package.serializeToFile(dir.file("expected.svd"));
    return readBytes(dir.file("expected.svd"));
}

TEST(SVGParserTest, EmptySvgIsTheWorkedPackage) {
    // A count of 1 as four little-endian bytes opens the package; the rest is padded with zeros up
    // to 4 + 84 bytes.
    Bytes expected = {1, 0, 0, 0, 0, 0, 0, 0, 0, 11};
    expected.resize(4 + 84, 0);
    const Bytes style = expectedBytes({record(11)});
    // Bytes 88 to 161 of a serialized plain svg record, 74 in all, are copied rather than written
    // out by hand.
    expected.insert(expected.end(), style.begin() + 4 + 84, style.begin() + 4 + 158);
    expected.resize(expected.size() + 12, 0);  // id, commands, animation count
    EXPECT_EQ(documentBytes("<svg/>"), expected);
    // 4 + 84 + 74 + 12 = 174 bytes in all.
    EXPECT_EQ(expected.size(), 174u);
}

TEST(SVGParserTest, PreOrderDocument) {
    const std::string text = R"svg(<?xml version="1.0"?>
<svg width="24" height="20px" viewBox="0 0 24 20">
  <defs>
    <linearGradient id="lg" x1="0" y1="0" x2="1" y2="0" spreadMethod="reflect"
                    gradientUnits="userSpaceOnUse" gradientTransform="translate(1 2)">
      <stop offset="0" stop-color="#ff0000"/>
      <stop offset="100%" stop-opacity="0.5"/>
    </linearGradient>
  </defs>
  <!-- a comment -->
  <g id="grp" transform="translate(3 4)" fill="url(#lg)">
    <rect x="1" y="2" width="10" height="5" rx="1" ry="2" transform="scale(2)"/>
    <path d="M0 0L10 10z" fill-rule="evenodd"/>
  </g>
</svg>)svg";
    // Two children: the defs and the group; the XML comment makes no record.
    SVDElement svg = record(11, 2);
    svg.lengths[0] = {24, SVGLength::Number};
    // A bare number stays unitless, while "20px" keeps its Px unit.
    svg.lengths[1] = {20, SVGLength::Px};
    svg.values = {0, 0, 24, 20, 0, 0, 0};
    svg.flag = true;
    SVDElement gradient = record(5, 2, "lg");
    gradient.lengths[2] = {1, SVGLength::Number};
    gradient.enums = {1, 2};
    // translate(1 2) is stored as the matrix {1, 0, 0, 1, 1, 2}.
    setMatrix(gradient, {1, 0, 0, 1, 1, 2});
    SVDElement stop0 = record(10);
    stop0.style.stopColor.setValue(SVGColor{255, 0, 0, 255});
    SVDElement stop1 = record(10);
    stop1.lengths[0] = {100, SVGLength::Percent};
    stop1.style.stopOpacity.setValue(0.5f);
    // The group's url(#lg) fill is inherited, so rect and path carry the same fragment reference.
    const SVGPaint url{SVGPaint::Reference, SVGIRI{SVGIRI::Fragment, "lg"}};
    SVDElement group = record(3, 2, "grp");
    group.style.fill.setValue(url);
    setMatrix(group, {1, 0, 0, 1, 3, 4});
    SVDElement rect = record(9);
    rect.style.fill.setValue(url);
    rect.lengths = {SVGLength{1}, SVGLength{2}, SVGLength{10}, SVGLength{5}, SVGLength{1}, SVGLength{2}};
    // The rect stores only its own scale(2); the group's translation is not folded into it.
    setMatrix(rect, {2, 0, 0, 2, 0, 0});
    SVDElement path = record(6);
    path.style.fill.setValue(url);
    path.enums[0] = 1;
    path.commands = {command(SVGPathCommand::kMoveTo, {0, 0}),
                     command(SVGPathCommand::kLineTo, {10, 10}),
                     command(SVGPathCommand::kClose, {})};

    // Records are in pre-order, each parent before its children, with the defs record holding one
    // child.
    EXPECT_EQ(documentBytes(text), expectedBytes({svg, record(1, 1), gradient, stop0, stop1, group, rect, path}));
}

TEST(SVGParserTest, NestedSvgPolyAndUnknownElements) {
    const std::string text = R"(<svg fill="red" viewBox="0 0 24">
  <g>
    <symbol id="sym"><rect id="hidden"/></symbol>
    <text>label</text>
    <polygon points="0,0 4,0 4,4"/>
  </g>
  <svg><polyline points="1 1 2 2"/></svg>
</svg>)";
    const SVGPaint red{SVGPaint::Color, SVGColor{255, 0, 0, 255}};
    SVDElement outer = record(11, 2);  // three numbers: no view box stored
    outer.style.fill.setValue(red);
    // One child: symbol and text are not written, so only the polygon remains.
    SVDElement group = record(3, 1);
    group.style.fill.setValue(red);
    SVDElement polygon = record(7);
    polygon.style.fill.setValue(red);
    // A polygon's points become a move, lines and a close, while the polyline below stays open.
    polygon.commands = {command(SVGPathCommand::kMoveTo, {0, 0}),
                        command(SVGPathCommand::kLineTo, {4, 0}),
                        command(SVGPathCommand::kLineTo, {4, 4}),
                        command(SVGPathCommand::kClose, {})};
    SVDElement polyline = record(8);  // the inner "svg" starts from the initial style
    polyline.commands = {command(SVGPathCommand::kMoveTo, {1, 1}), command(SVGPathCommand::kLineTo, {2, 2})};

    EXPECT_EQ(documentBytes(text), expectedBytes({outer, group, polygon, record(11, 1), polyline}));
}

// The root is the first svg found, even inside a g; elements outside it are not indexed, and the
// dump holds only the root and "r".
TEST(SVGParserTest, RootIsTheFirstSvgAndIdsStayInsideIt) {
    SVGParser parser;
    const std::string text =
        R"(<g id="outer"><rect id="before"/><svg id="root"><rect id="r"/></svg><rect id="after"/></g>)"
        R"(<svg id="late"/>)";
    std::unique_ptr<SVGDOM> document = parser.createSVGDOM(text.data(), text.size());
    ASSERT_TRUE(document->getRoot());
    EXPECT_EQ(document->getRoot()->getID(), "root");
    EXPECT_EQ(document->findElementById("root"), document->getRoot().get());
    ASSERT_NE(document->findElementById("r"), nullptr);
    EXPECT_EQ(document->findElementById("r")->getType(), SVGElement::Type::Rect);
    for (const char* id : {"outer", "before", "after", "late"}) {
        EXPECT_EQ(document->findElementById(id), nullptr) << id;
    }
    EXPECT_EQ(dump(parser, text).size(), 2u);
}

TEST(SVGParserTest, DroppedElementsLeaveTheIdMap) {
    SVGParser parser;
    const std::string text = R"(<svg>
  <circle><rect id="gone"><g id="deeper"/></rect></circle>
  <linearGradient><rect id="notstop"/><stop id="s"/></linearGradient>
  <rect id="gone" width="3"/>
  <rect id="s"/>
</svg>)";
    // A rect inside a circle is dropped with its subtree, and so is a non-stop child of a
    // gradient. Their ids leave the map, and the stop keeps "s" because it was announced before
    // the later rect.
    std::unique_ptr<SVGDOM> document = parser.createSVGDOM(text.data(), text.size());
    EXPECT_EQ(document->findElementById("deeper"), nullptr);
    EXPECT_EQ(document->findElementById("notstop"), nullptr);
    ASSERT_NE(document->findElementById("s"), nullptr);
    EXPECT_EQ(document->findElementById("s")->getType(), SVGElement::Type::Stop);
    // The id a dropped element had is free for a later one.
    ASSERT_NE(document->findElementById("gone"), nullptr);
    EXPECT_TRUE(document->setAttributeById("gone", "height", "4"));
    EXPECT_FALSE(document->setAttributeById("deeper", "height", "4"));

    SVDPackage package;
    document->dumpToSvd(&package);
    // The six records are the svg, circle, gradient, stop, the second "gone" rect and the "s"
    // rect. Index 4 is the rect whose height (lengths[3], after x, y and width) was set to 4 after
    // parsing.
    ASSERT_EQ(package.elements.size(), 6u);
    EXPECT_EQ(package.elements[4].lengths[3], (SVGLength{4, SVGLength::Number}));
    EXPECT_EQ(package.elements[5].id, "s");  // a duplicate keeps its id text
}

TEST(SVGParserTest, OneParserManyDocuments) {
    TempDir dir;
    SVGParser parser;
    // A missing file and an empty file both give no document.
    EXPECT_EQ(parser.createSVGDOM(dir.file("missing.svg")), nullptr);
    EXPECT_EQ(parser.createSVGDOM(dir.write("empty.svg", "")), nullptr);

    std::unique_ptr<SVGDOM> first = parser.createSVGDOM(dir.write("a.svg", R"(<svg id="a"><g id="x"/></svg>)"));
    // An id set on a finished document does not reach the next one.
    EXPECT_TRUE(first->setAttributeById("x", "id", "y"));
    std::unique_ptr<SVGDOM> second = parser.createSVGDOM(dir.write("b.svg", R"(<svg id="b"/>)"));
    EXPECT_EQ(second->findElementById("a"), nullptr);
    EXPECT_EQ(second->findElementById("x"), nullptr);
    EXPECT_EQ(second->findElementById("y"), nullptr);
    EXPECT_NE(second->findElementById("b"), nullptr);
    EXPECT_NE(first->findElementById("x"), nullptr);

    // A document with no svg still comes back, only with a null root.
    std::unique_ptr<SVGDOM> noRoot = parser.createSVGDOM(dir.write("c.svg", "<g><rect/></g>"));
    ASSERT_NE(noRoot, nullptr);
    EXPECT_EQ(noRoot->getRoot(), nullptr);

    // Text in memory need not end with a NUL byte.
    const char text[] = "<svg width=\"7\"/>trailing";
    // Only the given length is parsed, so "trailing" and the absent NUL never matter.
    std::unique_ptr<SVGDOM> fromMemory = parser.createSVGDOM(text, std::strlen("<svg width=\"7\"/>"));
    EXPECT_EQ(fromMemory->getWidth(), 7.0f);
}

}  // namespace
