// Element tree: factory, ids, attribute application, inheritance, containers, document queries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "svg/svg_circle.h"
#include "svg/svg_group.h"
#include "svg/svg_polygon.h"
#include "svg/svg_rect.h"
#include "svg/svg_stop.h"
#include "svg/svg_svg.h"
#include "svg/svg_element_factory.h"
#include "svg_test_document.h"

namespace {

using Type = SVGElement::Type;

const SVGColor kRed{255, 0, 0, 255};
const SVGColor kBlack{0, 0, 0, 255};

// Reaches through the optional paint and its variant, so an element whose fill is unset or not a
// plain colour throws (bad_optional_access or bad_variant_access), and the test fails instead of
// comparing garbage.
SVGColor fillColor(const SVGElement& element) { return std::get<SVGColor>(element.style.fill.value.value().value); }

TEST(ElementFactory, ComparesNamesOverTheGivenLength) {
    struct Case {
        const char* name;
        size_t length;
        bool built;
        Type type;
    };
    // The rows expect a prefix match: the first row whose leading `length` characters equal the
    // given ones is built. So "circ" and even the empty name give Circle, "gx" over one character
    // gives G, and "circles" over seven matches nothing. Matching is case-sensitive, since "G" is
    // refused.
    const Case cases[] = {
        {"circle", 6, true, Type::Circle},
        {"circ", 4, true, Type::Circle},
        {"", 0, true, Type::Circle},
        {"circles", 7, false, Type::Circle},
        {"poly", 4, true, Type::Polygon},
        {"polyline", 8, true, Type::Polyline},
        {"linearGradient", 14, true, Type::LinearGradient},
        {"gx", 1, true, Type::G},
        {"svgz", 3, true, Type::SVG},
        {"radialGradient", 14, true, Type::RadialGradient},
        {"radial", 6, true, Type::RadialGradient},
        {"r", 1, true, Type::Rect},  // rows with a type code come first
        {"text", 4, false, Type::Circle},
        {"G", 1, false, Type::Circle},
        // A NUL ends the name before `length`: then the whole row name must equal it.
        {"path\0xyz", 8, true, Type::Path},
        {"pat\0xyz", 7, false, Type::Circle},
        {"\0circle", 7, false, Type::Circle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<SVGElement> element = SVGElementFactory::createSVGNode(c.name, c.length);
        // ASSERT rather than EXPECT, so a wrong row ends the loop before a null element would be
        // dereferenced below.
        ASSERT_EQ(element != nullptr, c.built);
        if (c.built) {
            EXPECT_EQ(element->getType(), c.type);
        }
    }
}

// Codes 0 to 11 map one-to-one onto the Type enum's numeric values; every other byte value yields
// null.
TEST(ElementFactory, CreatesEveryCodeUpToElevenAndNothingElse) {
    for (unsigned code = 0; code < 256; ++code) {
        // The cast picks the overload that takes a type code, not the one that takes a name and a
        // length.
        std::shared_ptr<SVGElement> element = SVGElementFactory::createSVGNode(static_cast<unsigned char>(code));
        ASSERT_EQ(element != nullptr, code <= 11) << code;
        if (!element) {
            continue;
        }
        EXPECT_EQ(static_cast<unsigned>(element->getType()), code);
        EXPECT_TRUE(element->getID().empty());
        // Only the "svg" element starts from the initial values; the others wait for a parent.
        const PropertyState fillState = code == 11 ? PropertyState::Set : PropertyState::Inherit;
        EXPECT_EQ(element->style.fill.state, fillState) << code;
    }
    // Code 7 builds a closed poly and code 8 an open one, matching the Polygon and Polyline rows
    // of the name table.
    EXPECT_TRUE(std::dynamic_pointer_cast<SVGPoly>(SVGElementFactory::createSVGNode(7))->isClosed());
    EXPECT_FALSE(std::dynamic_pointer_cast<SVGPoly>(SVGElementFactory::createSVGNode(8))->isClosed());
}

TEST(ElementIds, SecondIdWinsOnTheElementAndBothAreAnnounced) {
    // The rect carries two ids; both map to it, and the first element to announce an id keeps that
    // map entry. "android:name" counts as an id too.
    std::unique_ptr<SVGDOM> dom = readSVG(
        R"svg(<svg><rect id="a" id="b"/><circle id="b"/><circle android:name="c"/><circle id="a" fill="red"/></svg>)svg");
    SVGElement* rect = dom->findElementById("a");
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->getType(), Type::Rect);
    EXPECT_EQ(rect->getID(), "b");
    // The circle with id "b" comes later, so the map entry for "b" stays on the rect.
    EXPECT_EQ(dom->findElementById("b"), rect);  // the circle came later
    SVGElement* named = dom->findElementById("c");
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->getID(), "c");
    // The later circle keeps its id text although the map points elsewhere.
    const auto& children = static_cast<SVGSVG&>(*dom->getRoot()).children.list();
    ASSERT_EQ(children.size(), 4u);
    EXPECT_EQ(children[3]->getID(), "a");
}

TEST(ElementAttributes, UnknownNamesAreRefusedAndTransformOnlyWhereTransformable) {
    SVGSVG svg;
    SVGStop stop;
    SVGRect rect;
    // Neither the "svg" nor the "stop" element accepts a transform, so each call returns false.
    EXPECT_FALSE(svg.setAttribute("transform", "scale(2)"));
    EXPECT_FALSE(stop.setAttribute("transform", "scale(2)"));
    EXPECT_FALSE(rect.setAttribute("bogus", "1"));
    // Each element type accepts only its own geometry names: "cx" belongs to the circle.
    EXPECT_FALSE(rect.setAttribute("cx", "1"));  // a circle's name
    EXPECT_TRUE(rect.setAttribute("transform", "scale(2)"));
    ASSERT_NE(rect.transform, nullptr);
    // With scale(2) the matrix's a (x scale) is 2; d, the y scale, is checked below.
    EXPECT_EQ(rect.transform->a, 2.0f);
    // A malformed list keeps the transform that was there.
    EXPECT_TRUE(rect.setAttribute("transform", "scale()"));
    ASSERT_NE(rect.transform, nullptr);
    // The failed parse left the earlier scale(2) in place, so d is still 2.
    EXPECT_EQ(rect.transform->d, 2.0f);
    // Presentation attributes are handled, whatever became of the value.
    EXPECT_TRUE(rect.setAttribute("fill", "not-a-colour"));
}

TEST(ElementAttributes, LaterAttributesOverrideEarlierOnesAndTheStyleDeclaration) {
    // Document order decides: in "r" the fill attribute follows the style declaration, so red
    // wins, and the repeated x takes its last value, 7.
    std::unique_ptr<SVGDOM> dom = readSVG(R"svg(<svg><rect id="r" style="fill:blue" fill="red" x="1" x="7"/>)svg"
                                          R"svg(<rect id="s" fill="red" style="fill:#0000ff"/></svg>)svg");
    auto& first = elementById<SVGRect>(*dom, "r");
    EXPECT_EQ(fillColor(first), kRed);
    EXPECT_EQ(first.x.value, 7.0f);
    // In "s" the style declaration comes last, so its blue wins over the earlier fill="red".
    EXPECT_EQ(fillColor(elementById<SVGRect>(*dom, "s")), (SVGColor{0, 0, 255, 255}));
}

TEST(ElementInheritance, RunsTopDownAndStopsAtANestedSvg) {
    std::unique_ptr<SVGDOM> dom =
        readSVG(R"svg(<svg fill="red" stroke-width="3"><g id="g" fill-opacity="0.5"><rect id="r"/>)svg"
                R"svg(<rect id="own" fill="#00ff00"/></g><svg><circle id="inner"/></svg></svg>)svg");
    auto& rect = elementById<SVGRect>(*dom, "r");
    EXPECT_EQ(fillColor(rect), kRed);
    // A value taken from the parent is marked Set on the child, not left as Inherit.
    EXPECT_EQ(rect.style.fillOpacity.value, 0.5f);
    EXPECT_EQ(rect.style.fillOpacity.state, PropertyState::Set);
    // Stroke width 3 passes from the root through the group, which does not set it.
    EXPECT_EQ(rect.style.strokeWidth.value->value, 3.0f);
    EXPECT_EQ(fillColor(elementById<SVGRect>(*dom, "own")), (SVGColor{0, 255, 0, 255}));
    // The inner "svg" starts from the initial values: black fill, stroke width 1.
    auto& inner = elementById<SVGCircle>(*dom, "inner");
    // The nested "svg" does not take the outer red fill; it restarts from the initial black.
    EXPECT_EQ(fillColor(inner), kBlack);
    EXPECT_EQ(inner.style.strokeWidth.value->value, 1.0f);
}

TEST(ElementContainers, UnknownElementsHideTheirSubtreeOnly) {
    // "symbol" and "text" are not kept, so their subtrees vanish with them; character data such as
    // "words" or "text" is ignored. The group keeps only "shown"; the root keeps the group and the
    // trailing circle.
    std::unique_ptr<SVGDOM> dom =
        readSVG(R"svg(<svg><g id="g"><symbol><rect id="hidden"/><g><circle/></g></symbol><rect id="shown"/>)svg"
                R"svg(<text>words<rect/></text></g>text<circle/></svg>)svg");
    EXPECT_EQ(dom->findElementById("hidden"), nullptr);
    auto& group = elementById<SVGGroup>(*dom, "g");
    ASSERT_EQ(group.children.size(), 1u);
    EXPECT_EQ(group.children.list()[0].get(), dom->findElementById("shown"));
    EXPECT_EQ(static_cast<SVGSVG&>(*dom->getRoot()).children.size(), 2u);
}

TEST(ElementContainers, SetAttributeByIdForwardsThroughContainers) {
    std::unique_ptr<SVGDOM> dom =
        readSVG(R"svg(<svg id="root"><g id="g"><rect id="r" fill="blue"/><g><circle id="c"/></g></g></svg>)svg");
    // Setting fill on the group also reaches its descendants and replaces the rect's own blue.
    EXPECT_TRUE(dom->setAttributeById("g", "fill", "red"));
    EXPECT_EQ(fillColor(elementById<SVGRect>(*dom, "r")), kRed);
    EXPECT_EQ(fillColor(elementById<SVGCircle>(*dom, "c")), kRed);
    // The root forwards too; the children decline "width" and the root takes it.
    EXPECT_TRUE(dom->setAttributeById("root", "width", "40"));
    EXPECT_EQ(dom->getWidth(), 40.0f);
    // On a circle "r" is the radius, so forwarding to the circle itself succeeds.
    EXPECT_TRUE(dom->setAttributeById("c", "r", "9"));
    EXPECT_EQ(elementById<SVGCircle>(*dom, "c").r.value, 9.0f);
    // Unknown attribute names return false even when the id is found.
    EXPECT_FALSE(dom->setAttributeById("c", "bogus", "9"));
    EXPECT_FALSE(dom->setAttributeById("missing", "fill", "red"));
    EXPECT_EQ(dom->findElementById("missing"), nullptr);
}

TEST(ElementDocument, RoughSizeFromLengthsViewBoxOrDefault) {
    struct Case {
        const char* attributes;
        float width;
        float height;
    };
    // No attributes give the 128 default. A percentage width reads as 0 while the height still
    // counts. A zero width falls back to the viewBox (24 by 30). A nonzero width keeps the
    // lengths, and "2in" gives 0. A viewBox of three numbers is ignored, and a later malformed
    // viewBox does not replace an earlier valid one with commas.
    const Case cases[] = {
        {"", 128.0f, 128.0f},
        {R"svg(width="50%" height="20")svg", 0.0f, 20.0f},
        {R"svg(width="0" viewBox="0 0 24 30")svg", 24.0f, 30.0f},
        {R"svg(width="12px" height="2in" viewBox="0 0 24 30")svg", 12.0f, 0.0f},
        {R"svg(viewBox="0 0 24")svg", 128.0f, 128.0f},
        {R"svg(viewBox="1,2,3,4" viewBox="0 0 5")svg", 3.0f, 4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        std::unique_ptr<SVGDOM> dom = readSVG(std::string("<svg ") + c.attributes + "/>");
        EXPECT_EQ(dom->getWidth(), c.width);
        EXPECT_EQ(dom->getHeight(), c.height);
    }
    // A document without a root, or whose root is a group (code 3), reports a zero size.
    SVGDOM empty(nullptr, {});
    EXPECT_EQ(empty.getWidth(), 0.0f);
    EXPECT_EQ(empty.getHeight(), 0.0f);
    SVGDOM groupRoot(SVGElementFactory::createSVGNode(3), {});
    EXPECT_EQ(groupRoot.getWidth(), 0.0f);
}

// Elements their parent does not keep die with the parse; their ids must not stay behind.
TEST(ElementIds, DroppedSubtreesLeaveTheIdMap) {
    // The circle drops its rect subtree, the gradient drops a group and the stop inside it, and a
    // stop outside a gradient drops its rect. The kept elements still resolve.
    std::unique_ptr<SVGDOM> dom = readSVG(
        R"svg(<svg><circle id="kept"><rect id="under-shape"><g id="deeper"><rect id="deepest"/></g></rect></circle>)svg"
        R"svg(<linearGradient id="grad"><g id="not-a-stop"><stop id="stop-in-g"/></g><stop id="stop"/></linearGradient>)svg"
        R"svg(<stop id="lone-stop"><rect id="under-stop"/></stop></svg>)svg");
    for (const char* id : {"under-shape", "deeper", "deepest", "not-a-stop", "stop-in-g", "under-stop"}) {
        EXPECT_EQ(dom->findElementById(id), nullptr) << id;
        // With the entry gone, setAttributeById also finds nothing and returns false.
        EXPECT_FALSE(dom->setAttributeById(id, "fill", "red")) << id;
    }
    for (const char* id : {"kept", "grad", "stop", "lone-stop"}) {
        EXPECT_NE(dom->findElementById(id), nullptr) << id;
    }
}

// Ids set after the document was made go to the document, not to the parser that built it.
TEST(ElementIds, LaterIdsGoToTheDocumentAndOutliveTheParser) {
    std::unique_ptr<SVGDOM> dom = readSVG(R"svg(<svg><g id="g"><rect id="r"/></g></svg>)svg");
    // Renaming adds a new map entry; the old id "r" still resolves to the same rect.
    EXPECT_TRUE(dom->setAttributeById("r", "id", "renamed"));
    EXPECT_EQ(dom->findElementById("renamed"), dom->findElementById("r"));
    // A container forwards the id to its children first; the group is already known under "g",
    // so it keeps that entry, and the first child to announce "shared" takes it.
    EXPECT_TRUE(dom->setAttributeById("g", "id", "shared"));
    EXPECT_EQ(dom->findElementById("shared"), dom->findElementById("r"));
    // The group's id text changes to "shared" even though the map keeps "g" for it and gives
    // "shared" to the rect.
    EXPECT_EQ(dom->findElementById("g")->getID(), "shared");
}

}  // namespace
