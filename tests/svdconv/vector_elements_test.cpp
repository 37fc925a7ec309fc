// Vector-drawable elements: factory, attributes, the name a "target" hands down, animated
// values, rough size, and the drawing records.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "package/svd_package.h"
#include "vector/xml_animate_set.h"
#include "vector/xml_default_element.h"
#include "vector/xml_element_factory.h"
#include "vector/xml_group.h"
#include "vector/xml_path.h"
#include "vector/xml_vector.h"

namespace {

using Type = SVGElement::Type;
using Attributes = std::vector<XMLNode::Attribute>;

// Elements built the way the reader builds them: created by name, given their attributes, and
// only then attached to their parent, before any child of their own exists.
template <typename Element = SVGElement>
std::shared_ptr<Element> make(const char* name, const Attributes& attributes = {}) {
    // Attributes are applied before the element is attached, so when onAppendChild runs, the
    // child's own attributes are already in place.
    std::shared_ptr<SVGElement> element = XMLElementFactory::createXMLNode(name, std::strlen(name));
    element->onApplyAttributes(attributes.data(), attributes.size());
    // The cast yields null if the factory built an element of another type, so a wrong name shows
    // up as a null dereference in the test.
    return std::dynamic_pointer_cast<Element>(element);
}

// Returns the child so that calls can be nested and the child kept for checks.
template <typename Element>
std::shared_ptr<Element> attach(const std::shared_ptr<SVGElement>& parent, std::shared_ptr<Element> child) {
    // Attachment is where a child takes over its parent's inherited style and a wrapper's name, as
    // the tests below show.
    parent->onAppendChild(child);
    return child;
}

// The parser turns M into code 1, L into 2 and z into 10, as the expectations below show.
SVGPathCommand command(uint8_t code, std::vector<float> args) { return SVGPathCommand{code, std::move(args)}; }

// The factory's expectations match a comparison like std::strncmp of the given name against each
// row name over `length`, the first equal row winning. An empty name of length 0 equals every row,
// so it gives the first; "groupie" over 5 equals "group", but "groups" over 6 does not, since the
// row name ends first. Case counts: "Vector" is refused.
TEST(VectorFactory, ComparesNamesOverTheGivenLengthInTableOrder) {
    struct Case {
        const char* name;
        size_t length;
        bool built;
        Type type;
    };
    const Case cases[] = {
        {"", 0, true, Type::Default},  // "aapt:attr", the first row
        {"g", 1, true, Type::Group},
        {"groupie", 5, true, Type::Group},  // only the first five characters count
        {"p", 1, true, Type::VectorPath},   // "path" comes before "pathInterpolator"
        {"pathI", 5, true, Type::PathInterpolator},
        {"o", 1, true, Type::ObjectAnimator},
        {"set", 3, true, Type::Set},
        {"target", 6, true, Type::Default},
        {"animated-vector", 15, true, Type::Default},
        {"vector", 6, true, Type::Vector},
        {"groups", 6, false, Type::Default},
        {"svg", 3, false, Type::Default},
        {"Vector", 6, false, Type::Default},
        {"selector", 8, false, Type::Default},
        // A NUL ends the name before `length`: then the whole row name must equal it.
        {"set\0xy", 6, true, Type::Set},
        {"se\0xyz", 6, false, Type::Default},
    };
    // Every built element starts without an id.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<SVGElement> element = XMLElementFactory::createXMLNode(c.name, c.length);
        ASSERT_EQ(element != nullptr, c.built);
        if (c.built) {
            EXPECT_EQ(element->getType(), c.type);
            EXPECT_TRUE(element->getID().empty());
        }
    }
}

// Of all 256 codes, only 13 to 19 build an element; code 18 gives an element of type 12, each
// other built code an element of its own type.
TEST(VectorFactory, CreatesCodesThirteenToNineteenWithEighteenAsAWrapper) {
    for (unsigned code = 0; code < 256; ++code) {
        std::shared_ptr<SVGElement> element = XMLElementFactory::createXMLNode(static_cast<unsigned char>(code));
        ASSERT_EQ(element != nullptr, code >= 13 && code <= 19) << code;
        if (element) {
            EXPECT_EQ(static_cast<unsigned>(element->getType()), code == 18 ? 12u : code);
        }
    }
}

// Every property an element's record or its drawing can carry.
void expectSameStyle(const SVGStyleProperties& actual, const SVGStyleProperties& expected) {
    // Compared one field at a time so that a failure names the property that differs, and EXPECT
    // rather than ASSERT so that every difference in a case is reported.
    EXPECT_EQ(actual.fillRule, expected.fillRule);
    EXPECT_EQ(actual.fill, expected.fill);
    EXPECT_EQ(actual.fillOpacity, expected.fillOpacity);
    EXPECT_EQ(actual.stroke, expected.stroke);
    EXPECT_EQ(actual.strokeLineCap, expected.strokeLineCap);
    EXPECT_EQ(actual.strokeLineJoin, expected.strokeLineJoin);
    EXPECT_EQ(actual.strokeMiterLimit, expected.strokeMiterLimit);
    EXPECT_EQ(actual.strokeOpacity, expected.strokeOpacity);
    EXPECT_EQ(actual.strokeWidth, expected.strokeWidth);
    EXPECT_EQ(actual.opacity, expected.opacity);
}

// Each Android paint attribute must leave exactly the style its presentation attribute leaves for
// the same text, including texts that neither reads, such as "nonsense" and "ROUND".
TEST(VectorPathAttributes, AndroidPaintAttributesActAsTheirPresentationAttributes) {
    struct Case {
        const char* name;
        const char* presentationName;
        const char* value;
    };
    const Case cases[] = {
        {"android:fillColor", "fill", "#F00"},
        {"android:strokeColor", "stroke", "#00FF00"},
        {"android:strokeWidth", "stroke-width", "2.5"},
        {"android:fillAlpha", "fill-opacity", "0.3"},
        {"android:strokeAlpha", "stroke-opacity", "0.6"},
        {"android:strokeLineCap", "stroke-linecap", "round"},
        {"android:strokeLineJoin", "stroke-linejoin", "bevel"},
        {"android:strokeMiterLimit", "stroke-miterlimit", "7"},
        {"android:fillType", "fill-rule", "evenodd"},
        {"android:fillType", "fill-rule", "nonsense"},
        // Only what the presentation attribute reads takes effect.
        {"android:strokeLineCap", "stroke-linecap", "ROUND"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "=" + c.value);
        XMLPath android;
        XMLPath presentation;
        // The Android name is always accepted, even when its value does not read; the presentation
        // call's result is not checked.
        EXPECT_TRUE(android.setAttribute(c.name, c.value));
        presentation.setAttribute(c.presentationName, c.value);
        expectSameStyle(android.style, presentation.style);
    }
}

// Android's own words for the fill type (written by most vector drawables) as well as the SVG ones.
TEST(VectorPathAttributes, FillTypeTakesAndroidWords) {
    struct Case {
        const char* value;
        PropertyState state;
        tavix::gfx::Path::FillRule rule;
    };
    // "EVENODD" is taken as an attribute but reads as no rule, so the property stays Inherit: the
    // words are compared case by case.
    const Case cases[] = {
        {"evenOdd", PropertyState::Set, tavix::gfx::Path::FillRule::EvenOdd},
        {"nonZero", PropertyState::Set, tavix::gfx::Path::FillRule::NonZero},
        {"evenodd", PropertyState::Set, tavix::gfx::Path::FillRule::EvenOdd},
        {"EVENODD", PropertyState::Inherit, tavix::gfx::Path::FillRule::NonZero},
    };
    for (const Case& c : cases) {
        XMLPath path;
        EXPECT_TRUE(path.setAttribute("android:fillType", c.value)) << c.value;
        EXPECT_EQ(path.style.fillRule.state, c.state) << c.value;
        // The stored rule is only checked when the state is Set.
        if (c.state == PropertyState::Set) {
            EXPECT_EQ(path.style.fillRule.value, c.rule) << c.value;
        }
    }
}

// A path's fill starts as Set to none, so a group's fill never reaches it; only the path's own
// fillColor paints it. Properties the path leaves unset, such as stroke-width 3, still come from
// the group.
TEST(VectorPathAttributes, APathStartsUnfilledAndKeepsItsFillFromTheGroup) {
    std::shared_ptr<XMLGroup> group = make<XMLGroup>("group", {{"fill", "#F00"}, {"stroke-width", "3"}});
    std::shared_ptr<XMLPath> plain = attach(group, make<XMLPath>("path"));
    std::shared_ptr<XMLPath> filled = attach(group, make<XMLPath>("path", {{"android:fillColor", "#00F"}}));
    EXPECT_EQ(plain->style.fill.state, PropertyState::Set);
    EXPECT_EQ(plain->style.fill.value->kind, SVGPaint::None);
    EXPECT_EQ(filled->style.fill.value, (SVGPaint{SVGPaint::Color, SVGColor{0, 0, 255, 255}}));
    // Inherited properties still come from the group.
    EXPECT_EQ(plain->style.strokeWidth.value, (SVGLength{3.0f, SVGLength::Number}));
}

TEST(VectorPathAttributes, PathDataAndTrimValues) {
    XMLPath path;
    // A new path is marked changed before it has any data.
    EXPECT_TRUE(path.pathChanged);
    path.setAttribute("android:pathData", "M1,2 L3,4");
    const std::vector<SVGPathCommand> parsed = {command(1, {1, 2}), command(2, {3, 4})};
    // The text "M1,2 L3,4" becomes codes 1 and 2 with their coordinates.
    EXPECT_EQ(path.commands, parsed);
    // Reading path data from text clears the mark.
    EXPECT_FALSE(path.pathChanged);

    path.setAttribute("android:trimPathStart", "0.25");
    path.setAttribute("android:trimPathEnd", "x");  // numbers never fail: 0
    path.setAttribute("android:trimPathOffset", "0.5");
    EXPECT_FLOAT_EQ(path.trimPathStart, 0.25f);
    EXPECT_FLOAT_EQ(path.trimPathEnd, 0.0f);
    EXPECT_FLOAT_EQ(path.trimPathOffset, 0.5f);
    // Trims set from text leave the trim mark clear.
    EXPECT_FALSE(path.trimChanged);
    // Names are compared whole: a known name with more after it is refused.
    EXPECT_FALSE(path.setAttribute("android:name2", "x"));
}

// The group's seven transform parameters are stored as plain numbers: "junk" reads as 0, and
// parameters never given keep their starting values, 1 for scaleY and 0 for translateX.
TEST(VectorGroupAttributes, TransformParametersAreNumbersAndForwardedToChildren) {
    std::shared_ptr<XMLGroup> group = make<XMLGroup>("group",
                                                     {{"android:rotation", "45"},
                                                      {"android:pivotX", "1"},
                                                      {"android:pivotY", "2"},
                                                      {"android:scaleX", "junk"},
                                                      {"android:translateY", "-8"}});
    EXPECT_FLOAT_EQ(group->rotation, 45.0f);
    EXPECT_FLOAT_EQ(group->pivotX, 1.0f);
    EXPECT_FLOAT_EQ(group->pivotY, 2.0f);
    EXPECT_FLOAT_EQ(group->scaleX, 0.0f);
    EXPECT_FLOAT_EQ(group->scaleY, 1.0f);
    EXPECT_FLOAT_EQ(group->translateX, 0.0f);
    EXPECT_FLOAT_EQ(group->translateY, -8.0f);
    // The parameters do not build the group's transform at this point.
    EXPECT_FALSE(group->getTransform());

    // Set later (by id), an attribute reaches the children the group has by then.
    std::shared_ptr<XMLPath> path = attach(group, make<XMLPath>("path"));
    // The group accepts a path attribute and passes it to the path it already holds.
    group->setAttribute("android:trimPathEnd", "0.5");
    EXPECT_FLOAT_EQ(path->trimPathEnd, 0.5f);
}

// A target's android:name reaches a wrapper attached under it and then the set attached under that
// wrapper, because each takes its parent's name on attachment.
TEST(VectorWrappers, ATargetNameReachesTheSetThroughTheAaptAttr) {
    std::shared_ptr<XMLDefaultElement> target = make<XMLDefaultElement>("target", {{"android:name", "a"}});
    std::shared_ptr<XMLDefaultElement> wrapper =
        attach(target, make<XMLDefaultElement>("aapt:attr", {{"name", "android:animation"}}));
    std::shared_ptr<XMLAnimateSet> set = attach(wrapper, make<XMLAnimateSet>("set"));
    EXPECT_EQ(wrapper->getName(), "a");
    EXPECT_EQ(set->getName(), "a");
    // A wrapper's name is no id, and it takes no other attribute.
    EXPECT_TRUE(target->getID().empty());
    // A wrapper refuses any other attribute.
    EXPECT_FALSE(target->setAttribute("fill", "red"));
    // The target's child is the wrapper attached last.
    EXPECT_EQ(target->getChild(), wrapper.get());
}

// A vector with an empty wrapper, a wrapper of two children, a childless set and a path: only the
// wrapper's latest child and the final path are written.
TEST(VectorWrappers, TheLatestChildIsTheOneThatCountsAndEmptyWrappersWriteNothing) {
    std::shared_ptr<XMLVector> vector = make<XMLVector>("vector");
    attach(vector, make("aapt:attr"));  // empty: neither written nor counted
    std::shared_ptr<SVGElement> wrapper = attach(vector, make("aapt:attr"));
    attach(wrapper, make("path", {{"android:name", "first"}}));
    attach(wrapper, make("group", {{"android:name", "second"}}));
    attach(vector, make("set"));  // writes animation records, not drawing ones
    attach(vector, make("path", {{"android:name", "last"}}));

    SVDPackage package;
    vector->onDump(&package);
    // Three records: the vector, the group named "second" in place of its wrapper, and the path
    // named "last"; the path named "first" is not written.
    ASSERT_EQ(package.elements.size(), 3u);
    // The count holds only children that write a record: the filled wrapper and the last path.
    EXPECT_EQ(package.elements[0].childCount, 2u);
    EXPECT_EQ(package.elements[1].type, static_cast<uint8_t>(Type::Group));
    EXPECT_EQ(package.elements[1].id, "second");
    EXPECT_EQ(package.elements[2].id, "last");
    // This childless set adds no animation record either.
    EXPECT_TRUE(package.animations.empty());

    // A wrapper on its own writes its child's records, or nothing.
    SVDPackage alone;
    // The empty wrapper adds nothing, so the single record comes from the second wrapper.
    make("aapt:attr")->onDump(&alone);
    wrapper->onDump(&alone);
    ASSERT_EQ(alone.elements.size(), 1u);
    EXPECT_EQ(alone.elements[0].id, "second");
}

// setAttribute with an animated key reports whether the element takes that key at all. Groups take
// transform keys and alpha but neither path data nor trims; paths take path data, trims and
// colours but not scale; a vector takes stroke width but not rotation. Acceptance does not depend
// on the value's type: a float for path data and an integer for rotation are still taken.
TEST(VectorAnimatedValues, EachElementTakesItsOwnKeys) {
    const SVGAnimaValue path = std::vector<SVGPathCommand>{command(1, {4, 8})};
    struct Case {
        const char* element;
        SVGAnimaKey key;
        SVGAnimaValue value;
        bool taken;
    };
    const Case cases[] = {
        {"group", SVGAnimaKey::Rotation, 30.0f, true},
        {"group", SVGAnimaKey::Rotation, 30, true},
        {"group", SVGAnimaKey::TranslateY, 5.0f, true},
        {"group", SVGAnimaKey::Alpha, 0.5f, true},
        {"group", SVGAnimaKey::PathData, path, false},
        {"group", SVGAnimaKey::TrimPathEnd, 0.5f, false},
        {"path", SVGAnimaKey::PathData, path, true},
        {"path", SVGAnimaKey::PathData, 1.0f, true},
        {"path", SVGAnimaKey::TrimPathStart, 0.2f, true},
        {"path", SVGAnimaKey::TrimPathOffset, 2, true},
        {"path", SVGAnimaKey::FillColor, SVGColor{1, 2, 3, 4}, true},
        {"path", SVGAnimaKey::ScaleX, 2.0f, false},
        {"vector", SVGAnimaKey::StrokeWidth, 4.0f, true},
        {"vector", SVGAnimaKey::Rotation, 4.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.element) + " key " + std::to_string(static_cast<int>(c.key)));
        std::shared_ptr<SVGElement> element = make(c.element);
        SVGAnimaValue value = c.value;
        EXPECT_EQ(element->setAttribute(c.key, value), c.taken);
    }
}

// An integer rotation is taken and marks the change, yet leaves rotation at 0; only floats are
// stored.
TEST(VectorAnimatedValues, GroupParametersTakeFloatsAndAlwaysMarkTheChange) {
    XMLGroup group;
    // Cleared first, so the mark checked below can only come from this call.
    group.changed = false;
    SVGAnimaValue integer = 30;
    EXPECT_TRUE(group.setAttribute(SVGAnimaKey::Rotation, integer));
    EXPECT_FLOAT_EQ(group.rotation, 0.0f);
    EXPECT_TRUE(group.changed);

    const float values[] = {10, 11, 12, 13, 14, 15, 16};
    // Keys 2 to 8 reach, in order, rotation, pivotX, pivotY, scaleX, scaleY, translateX and
    // translateY: key 2 with 10 sets rotation, key 8 with 16 sets translateY.
    for (int key = 2; key <= 8; ++key) {
        SVGAnimaValue value = values[key - 2];
        group.setAttribute(static_cast<SVGAnimaKey>(key), value);
    }
    const float stored[] = {
        group.rotation, group.pivotX, group.pivotY, group.scaleX, group.scaleY, group.translateX, group.translateY};
    for (int i = 0; i < 7; ++i) {
        EXPECT_FLOAT_EQ(stored[i], values[i]) << i;
    }
}

TEST(VectorAnimatedValues, PathKeysChangeCommandsAndTrimsWithTheirMarks) {
    XMLPath path;
    // Reading from text leaves the path mark clear, so the checks below see only the animated
    // calls.
    path.setAttribute("android:pathData", "M0,0");
    SVGAnimaValue notAPath = 0.5f;
    path.setAttribute(SVGAnimaKey::PathData, notAPath);
    // A value that is not a command list leaves the path mark clear.
    EXPECT_FALSE(path.pathChanged);
    SVGAnimaValue morphed = std::vector<SVGPathCommand>{command(1, {1, 2})};
    path.setAttribute(SVGAnimaKey::PathData, morphed);
    // A command list replaces the commands and marks the path changed.
    EXPECT_TRUE(path.pathChanged);
    EXPECT_EQ(path.commands, std::get<std::vector<SVGPathCommand>>(morphed));

    SVGAnimaValue integer = 1;
    path.setAttribute(SVGAnimaKey::TrimPathEnd, integer);
    // An integer trim is stored as a float but does not set the trim mark; the float trims below
    // do.
    EXPECT_FALSE(path.trimChanged);
    EXPECT_FLOAT_EQ(path.trimPathEnd, 1.0f);
    const float trims[] = {0.1f, 0.7f, 0.3f};
    for (int i = 0; i < 3; ++i) {
        SVGAnimaValue value = trims[i];
        // Keys 15, 16 and 17 reach the trim start, end and offset in that order.
        path.setAttribute(static_cast<SVGAnimaKey>(15 + i), value);
    }
    EXPECT_TRUE(path.trimChanged);
    EXPECT_FLOAT_EQ(path.trimPathStart, 0.1f);
    EXPECT_FLOAT_EQ(path.trimPathEnd, 0.7f);
    EXPECT_FLOAT_EQ(path.trimPathOffset, 0.3f);

    SVGAnimaValue color = SVGColor{1, 2, 3, 4};
    path.setAttribute(SVGAnimaKey::StrokeColor, color);
    // An animated colour becomes the stroke's paint.
    EXPECT_EQ(path.style.stroke.value, (SVGPaint{SVGPaint::Color, SVGColor{1, 2, 3, 4}}));
}

// The rough size is android:width and android:height, units dropped ("24dp" gives 24, "48px" gives
// 48), with a missing or zero length falling back to the viewport: width "0dp" with viewportWidth
// 10 gives 10. A percentage gives 0 even with a viewport, and nothing given gives 0.
TEST(VectorSize, RoughSizeIsTheLengthOrElseTheViewport) {
    struct Case {
        Attributes attributes;
        float width;
        float height;
    };
    const Case cases[] = {
        {{{"android:width", "24dp"}, {"android:height", "48px"}}, 24.0f, 48.0f},
        {{{"android:viewportWidth", "10"}, {"android:viewportHeight", "20"}}, 10.0f, 20.0f},
        {{{"android:width", "0dp"}, {"android:viewportWidth", "10"}, {"android:height", "5"}}, 10.0f, 5.0f},
        {{{"android:width", "50%"}, {"android:viewportWidth", "10"}}, 0.0f, 0.0f},
        {{}, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        std::shared_ptr<XMLVector> vector = make<XMLVector>("vector", c.attributes);
        EXPECT_FLOAT_EQ(vector->getRoughWidth(), c.width);
        EXPECT_FLOAT_EQ(vector->getRoughHeight(), c.height);
    }
}

TEST(VectorRecords, VectorGroupAndPathFillTheirSlots) {
    std::shared_ptr<XMLVector> vector = make<XMLVector>("vector",
                                                        {{"android:width", "24dp"},
                                                         {"android:height", "2in"},
                                                         {"android:viewportWidth", "12"},
                                                         {"android:viewportHeight", "6"},
                                                         {"android:tint", "#FFF"},
                                                         {"stroke-width", "9"},
                                                         {"android:alpha", "0.5"}});
    std::shared_ptr<XMLGroup> group = attach(vector,
                                             make<XMLGroup>("group",
                                                            {{"android:name", "g"},
                                                             {"android:rotation", "90"},
                                                             {"android:pivotX", "1"},
                                                             {"android:pivotY", "2"},
                                                             {"android:scaleX", "3"},
                                                             {"android:scaleY", "4"},
                                                             {"android:translateX", "5"},
                                                             {"android:translateY", "6"},
                                                             {"fill-opacity", "0.5"}}));
    std::shared_ptr<XMLPath> path = attach(group,
                                           make<XMLPath>("path",
                                                         {{"android:name", "p"},
                                                          {"android:pathData", "M1 2z"},
                                                          {"android:fillColor", "#80FF0000"},
                                                          {"android:fillType", "evenOdd"},
                                                          {"android:trimPathEnd", "0.75"},
                                                          {"android:trimPathOffset", "0.25"}}));
    // Set as an animated float, the trim start also sets the trim mark, written as the first enum
    // below.
    SVGAnimaValue trim = 0.125f;
    path->setAttribute(SVGAnimaKey::TrimPathStart, trim);

    SVDPackage package;
    vector->onDump(&package);
    ASSERT_EQ(package.elements.size(), 3u);

    SVDElement expectedVector;
    expectedVector.type = static_cast<uint8_t>(Type::Vector);
    expectedVector.childCount = 1;
    // "24dp" is written as a plain number, while "2in" keeps its inch unit.
    expectedVector.lengths[0] = SVGLength{24.0f, SVGLength::Number};
    expectedVector.lengths[1] = SVGLength{2.0f, SVGLength::In};
    // The viewport comes first in the values; tint and alpha are not among them.
    expectedVector.values = {12, 6, 0, 0, 0, 0, 0};
    EXPECT_EQ(package.elements[0], expectedVector);  // the initial style, not stroke-width 9

    SVDElement expectedGroup;
    expectedGroup.type = static_cast<uint8_t>(Type::Group);
    expectedGroup.id = "g";
    expectedGroup.childCount = 1;
    // The seven group parameters, in the order of the animated keys 2 to 8.
    expectedGroup.values = {90, 1, 2, 3, 4, 5, 6};
    EXPECT_EQ(package.elements[1], expectedGroup);

    SVDElement expectedPath;
    expectedPath.type = static_cast<uint8_t>(Type::VectorPath);
    expectedPath.id = "p";
    // Copied from the path itself, so only the fields checked at the end are fixed by this test.
    expectedPath.style = path->style;
    // The trim start, end and offset, then zeros in the unused slots.
    expectedPath.values = {0.125f, 0.75f, 0.25f, 0, 0, 0, 0};
    expectedPath.enums = {1, 1};  // the trim mark, then the fill rule (1 "evenodd")
    expectedPath.commands = {command(1, {1, 2}), command(10, {})};
    EXPECT_EQ(package.elements[2], expectedPath);
    XMLPath rebuilt;
    // Reading the record back restores the even-odd rule from enum 1.
    rebuilt.onSerialize(package.elements[2]);
    EXPECT_EQ(rebuilt.style.fillRule.value, tavix::gfx::Path::FillRule::EvenOdd);
    // The path's style as it holds it: its own fill, the rest taken over from the vector
    // and the group on attachment.
    EXPECT_EQ(expectedPath.style.fill.value, (SVGPaint{SVGPaint::Color, SVGColor{255, 0, 0, 128}}));
    EXPECT_EQ(expectedPath.style.fillOpacity.value, 0.5f);
    EXPECT_EQ(expectedPath.style.strokeWidth.value, (SVGLength{9.0f, SVGLength::Number}));
}

}  // namespace
