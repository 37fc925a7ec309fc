// Gradients that take what they lack from the gradient their "href" names, and radial gradients
// turned into solid colours: checked in the package records a document writes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "package/svd_package.h"
#include "svg/svg_element.h"
#include "svg_parser.h"

namespace {

using Type = SVGElement::Type;

const SVGColor kRed{255, 0, 0, 255};
const SVGColor kBlue{0, 0, 255, 255};

struct Converted {
    std::unique_ptr<SVGDOM> document;
    SVDPackage package;
    std::string losses;
};

Converted convert(const std::string& body) {
    const std::string text = R"svg(<svg xmlns:xlink="http://www.w3.org/1999/xlink">)svg" + body + "</svg>";
    SVGParser parser;
    Converted converted;
    converted.document = parser.createSVGDOM(text.data(), text.size());
    converted.losses = parser.getLosses().summary();
    converted.document->dumpToSvd(&converted.package);
    return converted;
}

// The index of the record with the id; a gradient's stop records follow it.
size_t recordIndex(const SVDPackage& package, const std::string& id) {
    for (size_t i = 0; i < package.elements.size(); ++i) {
        if (package.elements[i].id == id) {
            return i;
        }
    }
    ADD_FAILURE() << "no record " << id;
    return 0;
}

// The stop colours (offset, colour) of the gradient record with the id, as its stop records hold them.
struct StoredStop {
    float offset;
    SVGColor color;
    bool operator==(const StoredStop& other) const { return offset == other.offset && color == other.color; }
};
std::vector<StoredStop> storedStops(const SVDPackage& package, const std::string& id) {
    const size_t at = recordIndex(package, id);
    std::vector<StoredStop> stops;
    for (size_t i = 1; i <= package.elements[at].childCount; ++i) {
        const SVDElement& stop = package.elements.at(at + i);
        EXPECT_EQ(stop.type, static_cast<uint8_t>(Type::Stop));
        stops.push_back({stop.lengths[0].value, stop.style.stopColor.value.value_or(SVGColor{})});
    }
    return stops;
}

SVGPaint colorPaint(SVGColor color) { return SVGPaint{SVGPaint::Color, color}; }

const char* const kTwoStops = R"svg(<stop offset="0" stop-color="red"/><stop offset="1" stop-color="blue"/>)svg";

TEST(GradientReference, TakesOnlyWhatItDoesNotGiveItself) {
    const Converted c =
        convert(std::string(R"svg(<linearGradient id="a" x1="5" y1="6" gradientUnits="userSpaceOnUse")svg") +
                R"svg( spreadMethod="repeat" gradientTransform="translate(3 4)">)svg" + kTwoStops +
                R"svg(</linearGradient>)svg"
                R"svg(<linearGradient id="b" xlink:href="#a" y1="7" spreadMethod="reflect"/>)svg"
                R"svg(<linearGradient id="own" href="#a" gradientUnits="objectBoundingBox">)svg"
                R"svg(<stop offset="0.5" stop-color="blue"/></linearGradient>)svg"
                R"svg(<linearGradient id="unreadable" xlink:href="#a" gradientTransform="rotate(")svg"
                R"svg( spreadMethod="mirror" gradientUnits="userspaceonuse" href="#a"/>)svg");
    const SVDElement& b = c.package.elements[recordIndex(c.package, "b")];
    EXPECT_EQ(b.lengths[0], (SVGLength{5, SVGLength::Number}));     // x1 taken
    EXPECT_EQ(b.lengths[1], (SVGLength{7, SVGLength::Number}));     // y1 its own
    EXPECT_EQ(b.lengths[2], (SVGLength{100, SVGLength::Percent}));  // given by neither: the default
    EXPECT_EQ(b.enums[0], 1);                                       // user-space units taken
    EXPECT_EQ(b.enums[1], static_cast<uint8_t>(tavix::gfx::Gradient::WrapMode::Reflect));
    EXPECT_TRUE(b.flag);
    EXPECT_EQ(b.values[4], 3.0f);
    EXPECT_EQ(storedStops(c.package, "b"), (std::vector<StoredStop>{{0, kRed}, {1, kBlue}}));

    // Its own stops and units stay; the others come from "href" as from "xlink:href".
    const SVDElement& own = c.package.elements[recordIndex(c.package, "own")];
    EXPECT_EQ(own.enums[0], 0);
    EXPECT_EQ(own.enums[1], static_cast<uint8_t>(tavix::gfx::Gradient::WrapMode::Repeat));
    EXPECT_EQ(storedStops(c.package, "own"), (std::vector<StoredStop>{{0.5f, kBlue}}));

    // Values that do not read count as not given: they are taken too.
    const SVDElement& unreadable = c.package.elements[recordIndex(c.package, "unreadable")];
    EXPECT_EQ(unreadable.enums[0], 1);
    EXPECT_EQ(unreadable.enums[1], static_cast<uint8_t>(tavix::gfx::Gradient::WrapMode::Repeat));
    EXPECT_TRUE(unreadable.flag);
    EXPECT_EQ(c.losses, "");
}

TEST(GradientReference, CopiedStopsAreNewElementsWithoutIds) {
    const Converted c =
        convert(std::string(R"svg(<linearGradient id="a"><stop id="s" offset="0.25" stop-color="red")svg") +
                R"svg( stop-opacity="0.5"/></linearGradient><linearGradient id="b" xlink:href="#a"/>)svg");
    const size_t b = recordIndex(c.package, "b");
    ASSERT_EQ(c.package.elements[b].childCount, 1u);
    const SVDElement& copy = c.package.elements[b + 1];
    EXPECT_EQ(copy.id, "");
    EXPECT_EQ(copy.style.stopOpacity.value, 0.5f);
    EXPECT_EQ(copy.lengths[0], c.package.elements[recordIndex(c.package, "s")].lengths[0]);
}

TEST(GradientReference, ChainsAndReferencesToLaterGradients) {
    // c names b, which comes later and names a: stops from a (b has none), x1 from b, y1 from a.
    const Converted c = convert(std::string(R"svg(<linearGradient id="c" xlink:href="#b"/>)svg") +
                                R"svg(<linearGradient id="b" xlink:href="#a" x1="2"/>)svg"
                                R"svg(<linearGradient id="a" x1="1" y1="3">)svg" +
                                kTwoStops + "</linearGradient>");
    const SVDElement& first = c.package.elements[recordIndex(c.package, "c")];
    EXPECT_EQ(first.lengths[0], (SVGLength{2, SVGLength::Number}));
    EXPECT_EQ(first.lengths[1], (SVGLength{3, SVGLength::Number}));
    EXPECT_EQ(storedStops(c.package, "c"), (std::vector<StoredStop>{{0, kRed}, {1, kBlue}}));
    EXPECT_EQ(storedStops(c.package, "b").size(), 2u);
}

TEST(GradientReference, ACycleStopsWithAWarning) {
    // a and b name each other: each takes from the other once, then the chain stops. c names
    // itself and keeps what it has; d only enters the cycle.
    const Converted c = convert(std::string(R"svg(<linearGradient id="a" xlink:href="#b" x1="1"/>)svg") +
                                R"svg(<linearGradient id="b" xlink:href="#a">)svg" + kTwoStops + "</linearGradient>" +
                                R"svg(<linearGradient id="c" xlink:href="#c" x1="4"/>)svg"
                                R"svg(<linearGradient id="d" xlink:href="#a"/>)svg");
    EXPECT_EQ(storedStops(c.package, "a").size(), 2u);
    EXPECT_EQ(c.package.elements[recordIndex(c.package, "b")].lengths[0], (SVGLength{1, SVGLength::Number}));
    EXPECT_EQ(storedStops(c.package, "c").size(), 0u);
    EXPECT_EQ(storedStops(c.package, "d").size(), 2u);
    EXPECT_EQ(c.losses, "gradient reference cycle x4");
}

TEST(GradientReference, ReferencesThatLeadNowhereChangeNothing) {
    const Converted c = convert(std::string(R"svg(<linearGradient id="a" xlink:href="#missing"/>)svg") +
                                R"svg(<linearGradient id="b" xlink:href="#r"/><rect id="r"/>)svg"
                                R"svg(<linearGradient id="e" xlink:href="other.svg#a"/>)svg");
    for (const char* id : {"a", "b", "e"}) {
        const SVDElement& record = c.package.elements[recordIndex(c.package, id)];
        EXPECT_EQ(record.childCount, 0u) << id;
        EXPECT_EQ(record.lengths[0], (SVGLength{0, SVGLength::Percent})) << id;
    }
    EXPECT_EQ(c.losses, "");
}

TEST(GradientReference, ARadialGradientLendsItsStopsAndCommonAttributes) {
    const Converted c = convert(std::string(R"svg(<radialGradient id="r" cx="3" gradientUnits="userSpaceOnUse">)svg") +
                                kTwoStops + R"svg(</radialGradient><linearGradient id="a" xlink:href="#r"/>)svg");
    const SVDElement& a = c.package.elements[recordIndex(c.package, "a")];
    EXPECT_EQ(a.enums[0], 1);
    EXPECT_EQ(storedStops(c.package, "a"), (std::vector<StoredStop>{{0, kRed}, {1, kBlue}}));
    // The radial gradient itself leaves no record and no id.
    for (const SVDElement& record : c.package.elements) {
        EXPECT_NE(record.id, "r");
    }
    EXPECT_EQ(c.document->findElementById("r"), nullptr);
    EXPECT_EQ(c.losses, "<radialGradient> x1");
}

TEST(RadialGradientFallback, PaintsTheStopsAverageColour) {
    struct Case {
        const char* name;
        const char* stops;
        SVGPaint expected;
    };
    const Case cases[] = {
        {"two stops", kTwoStops, colorPaint({128, 0, 128, 255})},
        // Red padded over 0..0.2, red to lime over 0.2..0.5, lime to blue over 0.5..1.
        {"three stops and padding",
         R"svg(<stop offset="0.2" stop-color="red"/><stop offset="0.5" stop-color="lime"/>)svg"
         R"svg(<stop offset="1" stop-color="blue"/>)svg",
         colorPaint({89, 102, 64, 255})},
        // Half the alpha on average; the colour weighted by alpha leans to white, the opaque end.
        {"fading out",
         R"svg(<stop offset="0" stop-color="white"/><stop offset="1" stop-color="black" stop-opacity="0"/>)svg",
         colorPaint({170, 170, 170, 128})},
        {"all transparent",
         R"svg(<stop offset="0" stop-color="red" stop-opacity="0"/><stop offset="1" stop-color="blue" stop-opacity="0"/>)svg",
         colorPaint({128, 0, 128, 0})},
        {"one stop",
         R"svg(<stop offset="0.7" stop-color="#102030" stop-opacity="0.25"/>)svg",
         colorPaint({16, 32, 48, 64})},
        {"offsets out of order and range",
         R"svg(<stop offset="0.5" stop-color="red"/><stop offset="0.2" stop-color="blue"/><stop offset="3" stop-color="red"/>)svg",
         colorPaint({191, 0, 64, 255})},
        {"no stops", "", SVGPaint{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Converted converted =
            convert(std::string(R"svg(<radialGradient id="r">)svg") + c.stops +
                    R"svg(</radialGradient><rect id="shape" fill="url(#r)" width="1" height="1"/>)svg");
        const SVDElement& shape = converted.package.elements[recordIndex(converted.package, "shape")];
        EXPECT_EQ(shape.style.fill.value, c.expected);
        EXPECT_EQ(shape.style.fill.state, PropertyState::Set);
        EXPECT_EQ(converted.losses, "<radialGradient> x1 (1 shape drawn with a solid colour instead)");
    }
}

TEST(RadialGradientFallback, ReachesInheritedPaintsAndStopsFromReferences) {
    // The group's fill reaches both children; the circle's stroke names a radial gradient that
    // comes later and takes its stops from another. The defs keep no child for the radial
    // gradients.
    const Converted c =
        convert(std::string(R"svg(<defs id="defs"><radialGradient id="r">)svg") + kTwoStops +
                R"svg(</radialGradient></defs><g id="g" fill="url(#r)"><rect id="rect"/>)svg"
                R"svg(<circle id="circle" stroke="url(#later)"/><path id="path" fill="red"/></g>)svg"
                R"svg(<radialGradient id="later" href="#r" fx="1"/><rect id="plain" fill="url(#r)"/>)svg");
    const SVGPaint average = colorPaint({128, 0, 128, 255});
    const auto record = [&](const char* id) { return c.package.elements[recordIndex(c.package, id)]; };
    EXPECT_EQ(record("defs").childCount, 0u);
    EXPECT_EQ(record("g").style.fill.value, average);
    EXPECT_EQ(record("rect").style.fill.value, average);
    EXPECT_EQ(record("circle").style.fill.value, average);
    EXPECT_EQ(record("circle").style.stroke.value, average);
    EXPECT_EQ(record("path").style.fill.value, colorPaint(kRed));
    EXPECT_EQ(record("plain").style.fill.value, average);
    EXPECT_EQ(c.losses, "<radialGradient> x2 (3 shapes drawn with a solid colour instead)");
}

}  // namespace
