// Animation elements and the animator: attributes, end times and the longest set, binding,
// value application (motion paths, path morphs, plain values) and motion point interpolation.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "svg_parser.h"
#include "vector/xml_animate_set.h"
#include "vector/xml_animator.h"
#include "vector/xml_group.h"
#include "vector/xml_object_animate.h"
#include "vector/xml_path.h"

namespace {

// An object animator with its attributes applied in the order given.
std::shared_ptr<XMLObjectAnimate> makeAnimator(std::initializer_list<std::pair<const char*, const char*>> attributes) {
    auto animator = std::make_shared<XMLObjectAnimate>();
    // Order matters: each value attribute is read with whatever key an earlier propertyName set,
    // and a later propertyName or valueType may or may not replace an earlier one, as the tests
    // below check.
    for (const auto& [name, value] : attributes) {
        animator->setAttribute(name, value);
    }
    return animator;
}

// A fresh parser per call parses the text from memory, so no parser state carries from one test
// into another.
std::unique_ptr<XMLAnimator> readAnimator(const std::string& text) {
    SVGParser parser;
    return parser.createXMLAnimator(text.data(), text.size());
}

// A path of a single move-to command, the form a text like "M4,8" parses into, used as the
// expected value of path-typed animators and morphs.
std::vector<SVGPathCommand> moveTo(float x, float y) {
    SVGPathCommand command;
    command.moveTo(x, y);
    return {command};
}

// Records what an animator applies to it.
class RecordingElement : public SVGElement {
public:
    RecordingElement() : SVGElement(Type::G) {}
    using SVGElement::onSetAttribute;
    // Records every key and value an animator applies, in call order, and reports success; the
    // using declaration keeps the base class's other onSetAttribute overloads visible.
    bool onSetAttribute(SVGAnimaKey key, SVGAnimaValue& value) override {
        applied.emplace_back(key, value);
        return true;
    }
    // One entry per call; a motion path adds two, TranslateX then TranslateY.
    std::vector<std::pair<SVGAnimaKey, SVGAnimaValue>> applied;
};

}  // namespace

TEST(ObjectAnimatorAttributesTest, DefaultsAndNumbers) {
    auto fresh = makeAnimator({});
    EXPECT_EQ(fresh->getDuration(), 300);
    EXPECT_EQ(fresh->getRepeatMode(), SVGAnimaRepeatMode::Restart);
    EXPECT_EQ(fresh->getRepeatCount(), 0);
    EXPECT_EQ(fresh->getKey(), SVGAnimaKey::None);
    EXPECT_EQ(fresh->getValueType(), SVGValueType::NotGiven);

    struct Case {
        const char* repeatCount;
        int expected;
    };
    // "infinite" and "-1" both give -1, a plain number is taken as it stands, and a text that is
    // no number leaves the count at 0.
    for (const Case& c : {Case{"infinite", -1}, Case{"-1", -1}, Case{"3", 3}, Case{"x", 0}}) {
        EXPECT_EQ(makeAnimator({{"android:repeatCount", c.repeatCount}})->getRepeatCount(), c.expected)
            << c.repeatCount;
    }
    // The second valueType is unknown, so the IntType from the first stays in force.
    auto animator = makeAnimator({{"android:duration", "450"},
                                  {"android:startOffset", "50"},
                                  {"android:repeatMode", "reverse"},
                                  {"android:valueType", "intType"},
                                  {"android:valueType", "bogus"}});
    EXPECT_EQ(animator->getDuration(), 450);
    EXPECT_EQ(animator->getStartOffset(), 50);
    // The end time is start offset plus duration: 50 + 450 = 500.
    EXPECT_EQ(animator->getEndTime(), 500);
    EXPECT_EQ(animator->getRepeatMode(), SVGAnimaRepeatMode::Reverse);
    EXPECT_EQ(animator->getValueType(), SVGValueType::IntType);  // an unknown keyword changes nothing
}

TEST(ObjectAnimatorAttributesTest, PropertyNamesGiveKeysAndUnknownNamesKeepTheKey) {
    EXPECT_EQ(makeAnimator({{"android:propertyName", "alpha"}})->getKey(), SVGAnimaKey::Alpha);
    EXPECT_EQ(makeAnimator({{"android:propertyName", "translateY"}})->getKey(), SVGAnimaKey::TranslateY);
    EXPECT_EQ(makeAnimator({{"android:propertyName", "trimPathOffset"}})->getKey(), SVGAnimaKey::TrimPathOffset);
    // The capitalised second name matches no key, so the key stays StrokeColor, yet the stored
    // property name text is replaced.
    auto animator = makeAnimator({{"android:propertyName", "strokeColor"}, {"android:propertyName", "StrokeWidth"}});
    EXPECT_EQ(animator->getKey(), SVGAnimaKey::StrokeColor);
    EXPECT_EQ(animator->getPropertyName(), "StrokeWidth");
}

TEST(ObjectAnimatorAttributesTest, ValuesAreReadByTheKeySetBeforeThem) {
    auto path = makeAnimator(
        {{"android:propertyName", "pathData"}, {"android:valueFrom", "M0,0"}, {"android:valueTo", "M4,8"}});
    // PathType comes from reading valueFrom as a path under the pathData key; in the reversed
    // order below, the type stays NotGiven.
    EXPECT_EQ(path->getValueType(), SVGValueType::PathType);
    EXPECT_EQ(path->getFrom(), SVGAnimaValue(moveTo(0, 0)));
    // The current value starts equal to valueFrom.
    EXPECT_EQ(path->getCurrent(), SVGAnimaValue(moveTo(0, 0)));
    EXPECT_EQ(path->getTo(), SVGAnimaValue(moveTo(4, 8)));

    // Before the property name the key is 0: a path text reads as the number 0.
    auto early = makeAnimator({{"android:valueFrom", "M1,1"}, {"android:propertyName", "pathData"}});
    EXPECT_EQ(early->getFrom(), SVGAnimaValue(0.0f));
    // Setting the key after the value does not go back and reread the value or set a type.
    EXPECT_EQ(early->getValueType(), SVGValueType::NotGiven);

    // Colours of keys 10 and 12 are read the vector-drawable way: #AARRGGBB keeps its alpha.
    auto colour = makeAnimator(
        {{"android:propertyName", "fillColor"}, {"android:valueFrom", "#FF000000"}, {"android:valueTo", "#8000ff00"}});
    // #FF000000 reads as alpha FF then RGB 000000, giving opaque black; #8000ff00 gives green with
    // alpha 0x80 = 128.
    EXPECT_EQ(colour->getFrom(), SVGAnimaValue(SVGColor{0, 0, 0, 255}));
    EXPECT_EQ(colour->getTo(), SVGAnimaValue(SVGColor{0, 255, 0, 128}));
    auto named = makeAnimator(
        {{"android:propertyName", "strokeColor"}, {"android:valueFrom", "red"}, {"android:valueTo", "@color/accent"}});
    // A named colour is read too: "red" gives opaque (255, 0, 0).
    EXPECT_EQ(named->getFrom(), SVGAnimaValue(SVGColor{255, 0, 0, 255}));
    EXPECT_EQ(named->getTo(), SVGAnimaValue(0.0f));  // a text that is no colour changes nothing

    auto number =
        makeAnimator({{"android:propertyName", "rotation"}, {"android:valueFrom", "-90.5"}, {"android:valueTo", "x"}});
    // The number text keeps its sign and fraction; the "x" of valueTo is no number, so "to" stays
    // 0.
    EXPECT_EQ(number->getFrom(), SVGAnimaValue(-90.5f));
    EXPECT_EQ(number->getTo(), SVGAnimaValue(0.0f));
}

TEST(ObjectAnimatorAttributesTest, MotionPathSetsTheMarkAndThePathType) {
    // A pathData attribute on the animator itself makes a motion path and overrides the floatType
    // given before it with PathType.
    auto motion = makeAnimator({{"android:valueType", "floatType"}, {"android:pathData", "M0,0 L10,20"}});
    EXPECT_TRUE(motion->hasMotionPath());
    EXPECT_EQ(motion->getValueType(), SVGValueType::PathType);
    // The M and the L each give one entry.
    EXPECT_EQ(motion->getMotionPath().size(), 2u);
}

TEST(AnimateSetTest, EndTimeIsTheLatestChildEndAndTheFirstChildReachingIt) {
    XMLAnimateSet set;
    // An empty set ends at 0 and names child 0 as its longest.
    EXPECT_EQ(set.getEndTime(), 0);
    EXPECT_EQ(set.getLongestChild(), 0);
    set.onAddElement(makeAnimator({{"android:startOffset", "0"}, {"android:duration", "300"}}));
    set.onAddElement(makeAnimator({{"android:startOffset", "100"}, {"android:duration", "300"}}));
    // Ends are 300, 400 (100 + 300) and 400 (400 + 0, with infinite repeats not lengthening it);
    // the second child reaches 400 first, so the tying third does not replace it.
    set.onAddElement(
        makeAnimator({{"android:startOffset", "400"}, {"android:duration", "0"}, {"android:repeatCount", "infinite"}}));
    EXPECT_EQ(set.getEndTime(), 400);
    EXPECT_EQ(set.getLongestChild(), 1);

    // Huge values from a document stay within the int range.
    XMLAnimateSet huge;
    // 2147483647 + 2147483647 overflows an int; the end time is held at 2147483647.
    huge.onAddElement(makeAnimator({{"android:startOffset", "2147483647"}, {"android:duration", "2147483647"}}));
    EXPECT_EQ(huge.getEndTime(), 2147483647);
}

TEST(AnimatorTest, LongestSetIsTheFirstWithTheLatestEnd) {
    const char* kSets[] = {
        R"(<set><objectAnimator android:duration="200"/></set>)",
        R"(<set><objectAnimator android:startOffset="100" android:duration="400"/></set>)",
        R"(<set><objectAnimator android:duration="500"/></set>)",
    };
    // The sets end at 200, 500 (100 + 400) and 500; the second reaches 500 first, so index 1 is
    // the longest.
    auto animator =
        readAnimator(std::string("<animated-vector>") + kSets[0] + kSets[1] + kSets[2] + "</animated-vector>");
    ASSERT_EQ(animator->getSets().size(), 3u);
    EXPECT_EQ(animator->getLongestSet(), 1);

    // Every set here ends at 0, so no set is longest and -1 is returned; a plain vector without
    // sets gives -1 too.
    auto zero =
        readAnimator(R"(<animated-vector><set><objectAnimator android:duration="0"/></set><set/></animated-vector>)");
    EXPECT_EQ(zero->getSets().size(), 2u);
    EXPECT_EQ(zero->getLongestSet(), -1);
    EXPECT_EQ(readAnimator("<vector/>")->getLongestSet(), -1);

    // A nested set does not count towards its parent's end time; it is a set of the list.
    auto nested = readAnimator(R"(<animated-vector><set><objectAnimator android:duration="300"/>
        <set><objectAnimator android:duration="900"/></set></set></animated-vector>)");
    // The outer set's end comes from its own animator alone: 300, not the nested 900.
    EXPECT_EQ(nested->getSets()[0]->getEndTime(), 300);
    // The nested set is listed after its parent and ends at 900, so it is the longest.
    EXPECT_EQ(nested->getLongestSet(), 1);
}

TEST(AnimatorTest, SetsAreBoundToTheirTargetsThroughTheIdMap) {
    // Three targets: "spinner" names the group, "missing" names nothing in the drawing, and "dot"
    // holds a lone objectAnimator without a set.
    auto animator = readAnimator(R"(<animated-vector>
        <aapt:attr name="android:drawable">
          <vector android:width="24" android:height="12"><group android:name="spinner"><path android:name="dot"/></group></vector>
        </aapt:attr>
        <target android:name="spinner"><aapt:attr name="android:animation">
          <set android:name="ignored">
            <objectAnimator android:propertyName="rotation"/>
            <set><objectAnimator android:propertyName="alpha"/></set>
          </set>
        </aapt:attr></target>
        <target android:name="missing"><aapt:attr name="android:animation"><set><objectAnimator/></set></aapt:attr></target>
        <target android:name="dot"><aapt:attr name="android:animation"><objectAnimator android:propertyName="fillAlpha"/></aapt:attr></target>
      </animated-vector>)");
    ASSERT_TRUE(animator->getRoot());
    // The size comes from the vector element inside the drawable wrapper.
    EXPECT_EQ(animator->getWidth(), 24.0f);
    EXPECT_EQ(animator->getHeight(), 12.0f);
    SVGElement* group = animator->findElementById("spinner");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->getType(), SVGElement::Type::Group);
    EXPECT_EQ(animator->findElementById("ignored"), nullptr);  // sets name nothing to animate

    // The outer set, its nested set, the set of the missing target, and the set made for the
    // lone animator of "dot".
    const XMLAnimator::SetList& sets = animator->getSets();
    // Sets are listed in document order, a nested set right after its parent.
    ASSERT_EQ(sets.size(), 4u);
    // The set's own android:name "ignored" gives way to its target's name.
    EXPECT_EQ(sets[0]->getName(), "spinner");
    auto& outerAnimator = static_cast<XMLObjectAnimate&>(*sets[0]->getChildren()[0]);
    EXPECT_EQ(outerAnimator.getTarget(), group);
    // A nested set without a name of its own animates its parent's target.
    EXPECT_EQ(sets[1], sets[0]->getChildren()[1]);
    EXPECT_EQ(static_cast<XMLObjectAnimate&>(*sets[1]->getChildren()[0]).getTarget(), group);
    EXPECT_EQ(sets[2]->getName(), "missing");
    // An unknown target name leaves its animators without a target instead of failing the parse.
    EXPECT_EQ(static_cast<XMLObjectAnimate&>(*sets[2]->getChildren()[0]).getTarget(), nullptr);
    EXPECT_EQ(sets[3]->getName(), "dot");
    // The lone animator gets a set made for it, named after its target, and is bound like any
    // other.
    EXPECT_EQ(static_cast<XMLObjectAnimate&>(*sets[3]->getChildren()[0]).getTarget(), animator->findElementById("dot"));

    // The element is found by its name and the attribute text applied to it; an unknown id returns
    // false and changes nothing.
    EXPECT_TRUE(animator->setAttributeById("spinner", "android:rotation", "45"));
    EXPECT_EQ(static_cast<XMLGroup*>(group)->rotation, 45.0f);
    EXPECT_FALSE(animator->setAttributeById("nothing", "android:rotation", "45"));
}

TEST(AnimatorTest, SizeIsZeroWithoutAVectorRoot) {
    EXPECT_EQ(readAnimator("<group/>")->getWidth(), 0.0f);
    EXPECT_EQ(readAnimator("<animated-vector/>")->getHeight(), 0.0f);
}

TEST(AnimatorTest, RefreshCallbackReachesEveryAnimatorOfEverySet) {
    auto none = readAnimator("<vector/>");
    // With no sets there is nothing to bind, so the call returns false.
    EXPECT_FALSE(none->bindRefreshCallback([] {}));

    auto animator = readAnimator(R"(<animated-vector><vector><group android:name="g"/></vector>
        <target android:name="g"><aapt:attr name="android:animation"><set>
          <objectAnimator android:propertyName="rotation" android:valueType="floatType"/>
          <objectAnimator android:propertyName="scaleX" android:valueType="floatType"/>
        </set></aapt:attr></target></animated-vector>)");
    int refreshes = 0;
    // The callback reaches each animator of each set; each updateValue then fires it once, so two
    // animators give two refreshes.
    EXPECT_TRUE(animator->bindRefreshCallback([&refreshes] { ++refreshes; }));
    for (const std::shared_ptr<SVGElement>& child : animator->getSets()[0]->getChildren()) {
        static_cast<XMLObjectAnimate&>(*child).updateValue(2.0f);
    }
    EXPECT_EQ(refreshes, 2);
    auto& group = static_cast<XMLGroup&>(*animator->findElementById("g"));
    EXPECT_EQ(group.rotation, 2.0f);
    EXPECT_EQ(group.scaleX, 2.0f);
}

TEST(UpdateValueTest, PlainValuesGoToTheTargetAsGiven) {
    XMLGroup group;
    // Cleared first, so the check below shows that the update set it.
    group.changed = false;
    auto rotation = makeAnimator({{"android:propertyName", "rotation"}, {"android:valueType", "intType"}});
    rotation->setTarget(&group);
    rotation->updateValue(90);  // an integer is no rotation, but marks the matrix as changed
    EXPECT_EQ(group.rotation, 0.0f);
    EXPECT_TRUE(group.changed);

    RecordingElement target;
    auto colour = makeAnimator({{"android:propertyName", "fillColor"}, {"android:valueType", "colorType"}});
    colour->setTarget(&target);
    // The value matches the colour type, so it is passed to the target unchanged.
    colour->updateValue(SVGColor{1, 2, 3, 4});
    auto untyped = makeAnimator({{"android:propertyName", "alpha"}});
    untyped->setTarget(&target);
    untyped->updateValue(0.5f);  // without a value type, the value is taken as it comes
    // Each update makes exactly one call on the target, in order.
    ASSERT_EQ(target.applied.size(), 2u);
    EXPECT_EQ(target.applied[0].first, SVGAnimaKey::FillColor);
    EXPECT_EQ(target.applied[0].second, SVGAnimaValue(SVGColor{1, 2, 3, 4}));
    EXPECT_EQ(target.applied[1].first, SVGAnimaKey::Alpha);
    EXPECT_EQ(target.applied[1].second, SVGAnimaValue(0.5f));
}

TEST(UpdateValueTest, PathMorphAtAQuarter) {
    XMLPath path;
    auto morph = makeAnimator(
        {{"android:propertyName", "pathData"}, {"android:valueFrom", "M0,0"}, {"android:valueTo", "M4,8"}});
    morph->setTarget(&path);
    // Each coordinate moves from "from" toward "to" by the fraction: 0 + 0.25 × 4 = 1 and 0 + 0.25
    // × 8 = 2.
    morph->updateValue(0.25f);
    // The morphed path becomes the current value and is also written into the target's commands,
    // which marks the path changed.
    EXPECT_EQ(morph->getCurrent(), SVGAnimaValue(moveTo(1, 2)));
    EXPECT_EQ(path.commands, moveTo(1, 2));
    EXPECT_TRUE(path.pathChanged);
}

TEST(UpdateValueTest, CallsTheDataCannotServeApplyNothing) {
    struct Case {
        const char* name;
        std::initializer_list<std::pair<const char*, const char*>> attributes;
        SVGAnimaValue value;
        bool withTarget;
    };
    // Each case reaches updateValue with data it cannot use: no target, an integer fraction, paths
    // of different command counts, no "to" path, or an integer motion fraction.
    const Case cases[] = {
        {"no target", {{"android:propertyName", "alpha"}, {"android:valueType", "floatType"}}, 0.5f, false},
        {"integer fraction for a morph",
         {{"android:propertyName", "pathData"}, {"android:valueFrom", "M0,0"}, {"android:valueTo", "M4,8"}},
         1,
         true},
        {"shapes differ",
         {{"android:propertyName", "pathData"}, {"android:valueFrom", "M0,0"}, {"android:valueTo", "M4,8 L1,1"}},
         0.5f,
         true},
        {"no 'to' path", {{"android:propertyName", "pathData"}, {"android:valueFrom", "M0,0"}}, 0.5f, true},
        {"integer fraction for a motion path", {{"android:pathData", "M0,0 L1,1"}}, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingElement target;
        auto animator = makeAnimator(c.attributes);
        animator->setTarget(c.withTarget ? &target : nullptr);
        int refreshes = 0;
        // The refresh is bound to this animator directly here, not through an XMLAnimator.
        animator->setRefresh([&refreshes] { ++refreshes; });
        animator->updateValue(c.value);
        // Nothing reaches the target, yet the refresh callback still runs exactly once in every
        // case.
        EXPECT_TRUE(target.applied.empty());
        EXPECT_EQ(refreshes, 1);
    }
}

TEST(UpdateValueTest, MotionPathMovesTheTargetToTheMotionPoint) {
    RecordingElement target;
    auto motion = makeAnimator({{"android:pathData", "M0,0 L10,20"}});
    motion->setTarget(&target);
    // Each motion point pairs a position with a fraction; 0.5 lies halfway between (0,0) and
    // (10,20), giving (5,10).
    motion->setMotionPoints({{0, 0, 0}, {10, 20, 1}});
    motion->updateValue(0.5f);
    // A motion point is applied as two calls, TranslateX then TranslateY.
    ASSERT_EQ(target.applied.size(), 2u);
    EXPECT_EQ(target.applied[0].first, SVGAnimaKey::TranslateX);
    EXPECT_EQ(target.applied[0].second, SVGAnimaValue(5.0f));
    EXPECT_EQ(target.applied[1].first, SVGAnimaKey::TranslateY);
    EXPECT_EQ(target.applied[1].second, SVGAnimaValue(10.0f));
}

TEST(MotionPointTest, FindMotionPoint) {
    XMLObjectAnimate animator;
    // interpolate(f, a, b) gives a + f × (b − a): 2 + 0.5 × 2 = 3.
    EXPECT_EQ(XMLObjectAnimate::interpolate(0.5f, 2, 4), 3.0f);
    // Without motion points the result is the origin.
    auto point = animator.findMotionPoint(0.5f);
    EXPECT_EQ(point.x, 0.0f);
    EXPECT_EQ(point.y, 0.0f);
    animator.setMotionPoints({{3, 4, 0.5f}});
    // With a single point, that point is returned whatever the fraction.
    point = animator.findMotionPoint(0.9f);
    EXPECT_EQ(point.x, 3.0f);
    EXPECT_EQ(point.y, 4.0f);

    animator.setMotionPoints({{0, 0, 0}, {10, 0, 0.5f}, {10, 20, 1}});
    struct Case {
        float fraction;
        float x;
        float y;
    };
    // 0.75 lies in the segment from 0.5 to 1 and is halfway along it, so (10,0) to (10,20) gives
    // (10,10); -0.5 extends the first segment: x = (-0.5 − 0) / 0.5 × 10 = -10.
    const Case cases[] = {
        {0.0f, 0, 0},
        {1.0f, 10, 20},
        {0.5f, 10, 0},  // end points and an exact point
        {0.25f, 5, 0},
        {0.75f, 10, 10},  // between points
        {-0.5f, -10, 0},
        {1.5f, 10, 40},  // extrapolated along the end segments
    };
    for (const Case& c : cases) {
        point = animator.findMotionPoint(c.fraction);
        EXPECT_FLOAT_EQ(point.x, c.x) << c.fraction;
        EXPECT_FLOAT_EQ(point.y, c.y) << c.fraction;
    }
    // Points that do not reach 0 or 1: fractions outside them extrapolate along the end
    // segments instead of reading past the list.
    animator.setMotionPoints({{0, 0, 0.2f}, {10, 0, 0.6f}});
    // 0.1 lies before 0.2, so the first segment is extended: (0.1 − 0.2) / (0.6 − 0.2) × 10 =
    // -2.5; 0.8 gives (0.8 − 0.2) / 0.4 × 10 = 15.
    EXPECT_FLOAT_EQ(animator.findMotionPoint(0.1f).x, -2.5f);
    EXPECT_FLOAT_EQ(animator.findMotionPoint(0.8f).x, 15.0f);
}
