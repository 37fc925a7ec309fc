// Packages back to element trees: documents and animated vectors written and rebuilt, and the
// record sequences a damaged or unusual package holds (unknown codes, short or missing parents,
// records outside the root, duplicate ids, reader errors).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "package/cereal_config.h"
#include "package/svd_package.h"
#include "svg_parser.h"
#include "rebuild_test_trees.h"
#include "svd_test_files.h"
#include "svg/svg_linear_gradient.h"
#include "svg/svg_path.h"
#include "svg/svg_svg.h"
#include "vector/xml_animate_set.h"
#include "vector/xml_object_animate.h"
#include "vector/xml_path.h"
#include "vector/xml_path_interpolator.h"

namespace {

// Writes the tree to a package file of `extension`, reads it back through the parser and
// checks that the rebuilt tree writes the same bytes.
template <class Document>
std::unique_ptr<Document> rebuildThroughFile(const Document& written,
                                             std::unique_ptr<Document> (SVGParser::*read)(const std::string&),
                                             const std::string& extension) {
    TempDir dir;
    SVDPackage first;
    // dumpToSvd fills a package passed in by pointer. The file written from it is the reference
    // that the rebuilt tree must reproduce byte for byte.
    written.dumpToSvd(&first);
    first.serializeToFile(dir.file("a" + extension));
    SVGParser parser;
    // The member-function pointer lets one helper serve both createSVGDOM and createXMLAnimator,
    // and each is called here with a file path.
    std::unique_ptr<Document> rebuilt = (parser.*read)(dir.file("a" + extension));
    SVDPackage second;
    // The rebuilt tree is dumped a second time so the check covers reading and rebuilding
    // together. Any field lost or altered on the way shows up as a byte difference between a and
    // b.
    rebuilt->dumpToSvd(&second);
    second.serializeToFile(dir.file("b" + extension));
    // This is EXPECT rather than ASSERT, so a byte mismatch is reported and the rebuilt tree is
    // still returned for the caller's own checks.
    EXPECT_EQ(readBytes(dir.file("a" + extension)), readBytes(dir.file("b" + extension)));
    return rebuilt;
}

// Builds a bare record of one kind. Every other slot keeps SVDElement's initial value, so the
// sequence tests spell out only the type code, the child count and the id.
SVDElement record(SVGElement::Type type, uint32_t childCount, const std::string& id = "") {
    SVDElement made;
    made.type = static_cast<uint8_t>(type);
    made.childCount = childCount;
    made.id = id;
    return made;
}

// This is the animation counterpart of record. For a Set, name carries the target's name, as in
// the Set "p" whose animator ends up bound to the path p.
ASVDElement animation(SVGElement::Type type, uint32_t childCount, const std::string& name = "") {
    ASVDElement made;
    made.type = static_cast<uint8_t>(type);
    made.childCount = childCount;
    made.name = name;
    return made;
}

// "id(child child ...)" for the tree below `element`, children that write records only.
std::string shape(const SVGElement* element) {
    // A null root prints "-", which is what the "no svg record" case expects.
    if (!element) {
        return "-";
    }
    // An element without an id contributes an empty string, so an unnamed root with children a and
    // b prints "(a b)".
    std::string text = element->getID();
    std::vector<SVGElement*> children = storedChildren(*element);
    if (!children.empty()) {
        text += "(";
        for (size_t i = 0; i < children.size(); ++i) {
            // The separator goes only before the second and later children: a, then " b", gives "a
            // b".
            text += (i ? " " : "") + shape(children[i]);
        }
        text += ")";
    }
    return text;
}

using Type = SVGElement::Type;

}  // namespace

TEST(PackageRebuildTest, SvgDocumentComesBackWithGeometryTransformsAndStyle) {
    const std::string text = R"svg(<svg id="root" width="10mm" height="20" viewBox="0 1 30 40" color="red">
      <defs><linearGradient id="grad" x1="1" y1="2%" x2="3" y2="4" gradientUnits="userSpaceOnUse"
          gradientTransform="matrix(1 2 3 4 5 6)" spreadMethod="reflect">
        <stop offset="0.5" stop-color="blue" stop-opacity="0.5"/><stop offset="90%"/></linearGradient></defs>
      <g id="g" transform="translate(3 4)" fill="url(#grad)" fill-rule="evenodd" stroke-width="2em">
        <circle id="c" cx="1" cy="2" r="3" transform="scale(2)"/>
        <ellipse cx="1" cy="2" rx="3" ry="4"/><line x1="1" y1="2" x2="3" y2="4" stroke="green"/>
        <rect x="1" y="2" width="3" height="4" rx="5" opacity="0.3"/>
        <path id="p" d="M1 2 L3 4 Q5 6 7 8 A1 2 30 1 0 9 10 Z"/><path d="M0 0" fill-rule="nonzero"/>
        <polygon points="1 2 3 4 5 6"/><polyline points="1 2 3 4" stroke-linecap="round"/>
      </g><svg id="inner"/></svg>)svg";
    SVGParser parser;
    std::unique_ptr<SVGDOM> written = parser.createSVGDOM(text.data(), text.size());
    // The helper has already compared the two package files. expectSameTree also compares the
    // parsed and rebuilt trees node by node.
    std::unique_ptr<SVGDOM> rebuilt = rebuildThroughFile(*written, &SVGParser::createSVGDOM, ".svd");
    expectSameTree(*written, *rebuilt);

    // dynamic_cast to a reference throws std::bad_cast if the element has another type, so a wrong
    // kind fails the test instead of dereferencing a bad pointer.
    auto& gradient = dynamic_cast<SVGLinearGradient&>(*rebuilt->findElementById("grad"));
    ASSERT_TRUE(gradient.gradientTransform);
    const SVGMatrix& m = *gradient.gradientTransform;
    EXPECT_EQ(std::vector<float>({m.a, m.b, m.c, m.d, m.e, m.f}), std::vector<float>({1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(gradient.spreadMethod, tavix::gfx::Gradient::WrapMode::Reflect);
    EXPECT_TRUE(gradient.userSpaceUnits);
    // y1 was written "2%", so the rebuilt length must keep both the number 2 and the Percent unit.
    EXPECT_EQ(gradient.y1, (SVGLength{2.0f, SVGLength::Percent}));

    auto& root = dynamic_cast<SVGSVG&>(*rebuilt->getRoot());
    EXPECT_EQ(root.viewBox, std::vector<float>({0, 1, 30, 40}));
    // width="10mm" must come back with its unit, not as a bare 10.
    EXPECT_EQ(root.width, (SVGLength{10.0f, SVGLength::Mm}));
    // The inner svg had no viewBox attribute, so its rebuilt viewBox stays empty.
    EXPECT_TRUE(dynamic_cast<SVGSVG&>(*rebuilt->findElementById("inner")).viewBox.empty());
    // "color" is not stored; "fill-rule" only for paths.
    EXPECT_EQ(root.style.color.value, SVGColor{});
    EXPECT_EQ(rebuilt->findElementById("g")->style.fillRule.value, tavix::gfx::Path::FillRule::NonZero);
    auto& path = dynamic_cast<SVGPath&>(*rebuilt->findElementById("p"));
    EXPECT_EQ(path.style.fillRule.value, tavix::gfx::Path::FillRule::EvenOdd);
    // The d attribute M, L, Q, A, Z gives five commands, the arc included.
    EXPECT_EQ(path.commands.size(), 5u);
}

TEST(PackageRebuildTest, RecordSequencesGiveTheseTrees) {
    struct Case {
        const char* name;
        std::vector<SVDElement> records;
        const char* tree;
        std::vector<const char*> unknownIds;
    };
    // Records are in pre-order, and a childCount says how many following subtrees belong to the
    // record. In the first case s claims 2 and g claims 2. Default and code 200 are skipped
    // without being counted, so g takes a and b, and c becomes s's second child.
    const Case cases[] = {
        {"unknown codes between siblings are skipped and not counted",
         {record(Type::SVG, 2, "s"),
          record(Type::G, 2, "g"),
          record(Type::Circle, 0, "a"),
          record(Type::Default, 3),
          record(static_cast<Type>(200), 0),
          record(Type::Rect, 0, "b"),
          record(Type::Path, 0, "c")},
         "s(g(a b) c)",
         {}},
        {"a parent claiming more children than follow keeps those that do",
         {record(Type::SVG, 5, "s"), record(Type::G, 4, "g"), record(Type::Circle, 0, "a"), record(Type::Rect, 0, "b")},
         "s(g(a b))",
         {}},
        {"records after the root is closed are dropped with their subtrees",
         {record(Type::SVG, 1, "s"),
          record(Type::Circle, 0, "a"),
          record(Type::G, 2, "lost"),
          record(Type::Rect, 0, "lost-rect"),
          record(Type::SVG, 1, "lost-svg"),
          record(Type::Circle, 0, "lost-circle")},
         "s(a)",
         {"lost", "lost-rect", "lost-svg", "lost-circle"}},
        {"an svg inside a dropped subtree does not become the root",
         {record(Type::G, 1, "lost"),
          record(Type::SVG, 1, "lost-svg"),
          record(Type::Circle, 0, "lost-circle"),
          record(Type::SVG, 1, "s"),
          record(Type::Rect, 0, "b")},
         "s(b)",
         {"lost", "lost-svg", "lost-circle"}},
        {"a shape's children and a gradient's non-stop children are dropped",
         {record(Type::SVG, 2, "s"),
          record(Type::Circle, 1, "a"),
          record(Type::Rect, 0, "lost-rect"),
          record(Type::LinearGradient, 2, "lg"),
          record(Type::G, 1, "lost-g"),
          record(Type::Circle, 0, "lost-circle"),
          record(Type::Stop, 0, "st")},
         "s(a lg(st))",
         {"lost-rect", "lost-g", "lost-circle"}},
        {"no svg record leaves the root empty",
         {record(Type::G, 1, "g"), record(Type::Circle, 0, "a")},
         "-",
         {"g", "a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SVDPackage package;
        package.elements = c.records;
        // The copy is taken before buildDOM, so the check at the end of the loop can show that no
        // record was moved out of the package.
        const SVDPackage copy = package;
        SVGParser parser;
        // buildDOM returns a DOM even when there is no root, as in the last case, so the ASSERT
        // holds for every case.
        std::unique_ptr<SVGDOM> dom = parser.buildDOM(package);
        ASSERT_TRUE(dom);
        EXPECT_EQ(shape(dom->getRoot().get()), c.tree);
        // Dropped records must not be findable by id, which shows they were never registered in
        // the DOM.
        for (const char* id : c.unknownIds) {
            EXPECT_EQ(dom->findElementById(id), nullptr) << id;
        }
        EXPECT_EQ(package.elements, copy.elements);  // buildDOM copies, it does not take
    }
}

TEST(PackageRebuildTest, TheFirstElementOfAnIdKeepsItAndBothKeepTheirText) {
    SVDPackage package;
    package.elements = {record(Type::SVG, 2), record(Type::Circle, 0, "a"), record(Type::Rect, 0, "a")};
    SVGParser parser;
    std::unique_ptr<SVGDOM> dom = parser.buildDOM(package);
    ASSERT_NE(dom->findElementById("a"), nullptr);
    // The lookup finds the circle, so the first element to carry an id keeps it.
    EXPECT_EQ(dom->findElementById("a")->getType(), Type::Circle);
    std::vector<SVGElement*> children = storedChildren(*dom->getRoot());
    ASSERT_EQ(children.size(), 2u);
    // The rect is not reachable by id, yet it still carries the text "a".
    EXPECT_EQ(children[1]->getID(), "a");
}

// Slots that no parsed document fills as here: an SVG rebuild copies the command lists and
// leaves the package whole, and a vector path takes its trim mark back with its trim values.
TEST(PackageRebuildTest, CommandsAreCopiedFromSvgRecordsAndTheTrimMarkComesBack) {
    SVDElement path = record(Type::Path, 0, "p");
    path.commands.resize(3);
    // enums[0] = 1 on an SVG path is a slot no parsed document sets. The record must still come
    // back unchanged.
    path.enums[0] = 1;
    SVDElement polygon = record(Type::Polygon, 0, "pg");
    polygon.commands.resize(2);
    SVDPackage package;
    package.elements = {record(Type::SVG, 2), path, polygon};
    const SVDPackage copy = package;
    SVGParser parser;
    std::unique_ptr<SVGDOM> dom = parser.buildDOM(package);
    // The SVG rebuild copies command lists, so the package stays equal to its copy. The vector
    // rebuild in AnimatorPackagesInMemory moves them instead.
    EXPECT_EQ(package.elements, copy.elements);
    // Comparing the whole record means every slot, commands included, survives the rebuild.
    EXPECT_EQ(ownRecord(*dom->findElementById("p")), path);
    EXPECT_EQ(ownRecord(*dom->findElementById("pg")), polygon);

    SVDElement trimmed = record(Type::VectorPath, 0, "t");
    // On a vector path, enums[0] = 1 is the trim mark, and values holds the three trim numbers.
    trimmed.enums[0] = 1;
    trimmed.values = {0.25f, 0.5f, 0.75f};
    package.elements = {record(Type::Vector, 1), trimmed};
    // The same parser and package are reused, with the elements replaced by a vector holding the
    // trimmed path.
    std::unique_ptr<XMLAnimator> animator = parser.buildAnimator(package);
    auto& rebuilt = dynamic_cast<XMLPath&>(*animator->findElementById("t"));
    EXPECT_TRUE(rebuilt.trimChanged);
    EXPECT_EQ(ownRecord(rebuilt), trimmed);
}

TEST(PackageRebuildTest, ViewBoxOnlyWhenFlagged) {
    SVDElement withBox = record(Type::SVG, 0);
    withBox.flag = true;
    withBox.values = {1, 2, 3, 4, 5, 6, 7};
    // The loop runs over an unflagged and a flagged svg record. Only the flagged one gets a
    // viewBox, taken from the first four of its seven values.
    for (const SVDElement& svg : {record(Type::SVG, 0), withBox}) {
        SVDPackage package;
        package.elements = {svg};
        SVGParser parser;
        std::unique_ptr<SVGDOM> dom = parser.buildDOM(package);
        EXPECT_EQ(dynamic_cast<SVGSVG&>(*dom->getRoot()).viewBox,
                  svg.flag ? std::vector<float>({1, 2, 3, 4}) : std::vector<float>());
    }
}

TEST(PackageRebuildTest, AnimatedVectorComesBackBoundToItsTargets) {
    const std::string text = R"(<animated-vector xmlns:aapt="http://schemas.android.com/aapt">
      <aapt:attr name="android:drawable">
        <vector android:width="24dp" android:height="20" android:viewportWidth="48" android:viewportHeight="40">
          <group android:name="g" android:rotation="10" android:pivotX="1" android:pivotY="2" android:scaleX="3"
              android:scaleY="4" android:translateX="5" android:translateY="6" android:strokeWidth="3">
            <path android:name="p" android:fillColor="#80112233" android:fillType="evenOdd" android:pathData="M1,2 L3,4"
                android:trimPathStart="0.25" android:trimPathEnd="0.75" android:trimPathOffset="0.5"/>
          </group>
        </vector>
      </aapt:attr>
      <target android:name="g"><aapt:attr name="android:animation">
        <set android:ordering="sequentially">
          <objectAnimator android:propertyName="rotation" android:valueFrom="0" android:valueTo="90"
              android:duration="200" android:startOffset="10" android:repeatCount="infinite" android:repeatMode="reverse">
            <aapt:attr name="android:interpolator"><pathInterpolator android:pathData="M0,0 L1,1"/></aapt:attr>
          </objectAnimator>
          <set><objectAnimator android:propertyName="scaleX" android:valueTo="2" android:duration="300"/></set>
        </set>
      </aapt:attr></target>
      <target android:name="p"><aapt:attr name="android:animation">
        <objectAnimator android:propertyName="pathData" android:valueFrom="M1,2 L3,4" android:valueTo="M5,6 L7,8"
            android:valueType="pathType"/>
      </aapt:attr></target>
    </animated-vector>)";
    SVGParser parser;
    std::unique_ptr<XMLAnimator> written = parser.createXMLAnimator(text.data(), text.size());
    std::unique_ptr<XMLAnimator> rebuilt = rebuildThroughFile(*written, &SVGParser::createXMLAnimator, ".asvd");
    expectSameTree(*written, *rebuilt);

    // The nested set is a child of its parent and, from its standalone copy, a set of its own
    // (without a name: only the outer set takes the target's).
    ASSERT_EQ(rebuilt->getSets().size(), written->getSets().size());
    // There are three sets: the outer one for g, the standalone copy of the nested set, and the
    // one the target p needs for its animator.
    ASSERT_EQ(rebuilt->getSets().size(), 3u);
    const XMLAnimateSet& outer = *rebuilt->getSets()[0];
    EXPECT_EQ(outer.getName(), "g");
    EXPECT_EQ(outer.getOrdering(), SVGAnimaOrder::Sequentially);
    ASSERT_EQ(outer.getChildren().size(), 2u);
    EXPECT_EQ(outer.getChildren()[1]->getType(), Type::Set);
    EXPECT_EQ(rebuilt->getSets()[1]->getName(), "");

    auto& rotation = dynamic_cast<XMLObjectAnimate&>(*outer.getChildren()[0]);
    EXPECT_EQ(rotation.getTarget(), rebuilt->findElementById("g"));
    EXPECT_EQ(rotation.getKey(), SVGAnimaKey::Rotation);
    // repeatCount="infinite" is read back as -1.
    EXPECT_EQ(rotation.getRepeatCount(), -1);
    EXPECT_EQ(rotation.getRepeatMode(), SVGAnimaRepeatMode::Reverse);
    // The end time is startOffset plus duration: 10 + 200 = 210.
    EXPECT_EQ(rotation.getEndTime(), 210);
    EXPECT_EQ(rotation.getTo(), SVGAnimaValue(90.0f));
    ASSERT_NE(rotation.getInterpolator(), nullptr);
    // The interpolator's path "M0,0 L1,1" gives two commands.
    EXPECT_EQ(dynamic_cast<XMLPathInterpolator&>(*rotation.getInterpolator()).getCommands().size(), 2u);
    auto& scale = dynamic_cast<XMLObjectAnimate&>(*rebuilt->getSets()[1]->getChildren()[0]);
    EXPECT_EQ(scale.getKey(), SVGAnimaKey::ScaleX);
    EXPECT_EQ(rebuilt->getLongestSet(), written->getLongestSet());

    auto& group = dynamic_cast<XMLGroup&>(*rebuilt->findElementById("g"));
    // Rotation, pivot, scale and translate must come back in the order the attributes gave them:
    // 10, 1, 2, 3, 4, 5, 6.
    EXPECT_EQ(std::vector<float>({group.rotation,
                                  group.pivotX,
                                  group.pivotY,
                                  group.scaleX,
                                  group.scaleY,
                                  group.translateX,
                                  group.translateY}),
              std::vector<float>({10, 1, 2, 3, 4, 5, 6}));
    auto& path = dynamic_cast<XMLPath&>(*rebuilt->findElementById("p"));
    EXPECT_EQ(std::vector<float>({path.trimPathStart, path.trimPathEnd, path.trimPathOffset}),
              std::vector<float>({0.25f, 0.75f, 0.5f}));
    EXPECT_EQ(path.commands.size(), 2u);
    auto& vector = dynamic_cast<XMLVector&>(*rebuilt->getRoot());
    EXPECT_EQ(vector.viewportWidth, 48.0f);
    EXPECT_EQ(vector.viewportHeight, 40.0f);
    // The rough height is the 20 from android:height, not the viewport's 40.
    EXPECT_EQ(vector.getRoughHeight(), 20.0f);
}

TEST(PackageRebuildTest, AnimatorPackagesInMemory) {
    // A vector's initial style reaches a child whose properties wait for it.
    SVDElement path = record(Type::VectorPath, 0, "p");
    // Marking both properties inherit makes them wait for the vector's initial style, which is
    // checked below against SVGStyleProperties(true).
    path.style.strokeWidth.setInherit();
    path.style.fill.setInherit();
    path.commands.resize(3);
    SVDPackage package;
    // The vector claims more children than follow; the sets still start a list of their own.
    package.elements = {record(Type::Vector, 3, "v"), path};
    package.animations = {animation(Type::ObjectAnimator, 1),
                          animation(Type::PathInterpolator, 0),
                          animation(Type::Set, 2, "p"),
                          animation(Type::ObjectAnimator, 0),
                          animation(Type::G, 0),
                          animation(Type::ObjectAnimator, 0),
                          animation(Type::Set, 0, "v")};
    SVGParser parser;
    std::unique_ptr<XMLAnimator> animator = parser.buildAnimator(package);
    ASSERT_TRUE(animator);
    auto& rebuiltPath = dynamic_cast<XMLPath&>(*animator->findElementById("p"));
    EXPECT_EQ(rebuiltPath.style.strokeWidth, SVGStyleProperties(true).strokeWidth);
    EXPECT_EQ(rebuiltPath.style.fill, SVGStyleProperties(true).fill);
    EXPECT_EQ(rebuiltPath.commands.size(), 3u);
    // Unlike the SVG rebuild, the vector rebuild leaves the record's command list empty, which
    // shows the commands were moved and not copied.
    EXPECT_TRUE(package.elements[1].commands.empty());  // moved into the path
    // The object animator outside any set has no owner: it and its interpolator are dropped.
    // The code of an SVG group, unknown among animations, is skipped between the two animators.
    ASSERT_EQ(animator->getSets().size(), 2u);
    const XMLAnimateSet& set = *animator->getSets()[0];
    ASSERT_EQ(set.getChildren().size(), 2u);
    // The second animator in set p is bound to the path named by the set, not to the vector.
    EXPECT_EQ(dynamic_cast<XMLObjectAnimate&>(*set.getChildren()[1]).getTarget(), &rebuiltPath);
    EXPECT_EQ(animator->getSets()[1]->getName(), "v");
}

TEST(PackageRebuildTest, EmptyAndFailingPackages) {
    TempDir dir;
    SVGParser parser;
    // Eight zero bytes are an element count of 0 followed by an animation count of 0.
    const Bytes empty(8, 0);
    // An empty package gives nullptr from both entry points rather than an exception.
    EXPECT_EQ(parser.createSVGDOM(dir.write("empty.svd", empty)), nullptr);
    EXPECT_EQ(parser.createXMLAnimator(dir.write("empty.asvd", empty)), nullptr);

    // Animation records without a drawing build nothing.
    SVDPackage onlyAnimations;
    onlyAnimations.animations = {animation(Type::Set, 0, "x")};
    onlyAnimations.serializeToFile(dir.file("sets.asvd"));
    // The package holds sets but no elements, so there is nothing for a set to bind to and no
    // animator is built.
    EXPECT_EQ(parser.createXMLAnimatorBySVD(dir.file("sets.asvd")), nullptr);

    // Reader errors reach the caller; the parser builds the next package as if nothing happened.
    SVDPackage animated;
    animated.elements = {record(Type::Vector, 1, "v"), record(Type::VectorPath, 0, "p")};
    animated.animations = {animation(Type::Set, 1, "p"), animation(Type::ObjectAnimator, 0)};
    animated.serializeToFile(dir.file("good.asvd"));
    Bytes bad = readBytes(dir.file("good.asvd"));
    // The last record is the object animator. It ends with three 8-byte values and a 4-byte
    // command count, so size - 28 is the low byte of the first value's choice index.
    const size_t firstValueIndex = bad.size() - 4 - 3 * 8;  // the animator's values, then its command count
    // An index of 4 lies past the choice's alternatives and gives the same message as in the
    // reader test.
    bad[firstValueIndex] = 4;
    dir.write("bad.asvd", bad);
    // try/catch is used instead of EXPECT_THROW so that the exact message can be checked.
    try {
        parser.createXMLAnimator(dir.file("bad.asvd"));
        ADD_FAILURE() << "no error";
    } catch (const cereal::Exception& error) {
        EXPECT_STREQ(error.what(), "Invalid 'index' selector when deserializing std::variant");
    }
    // A missing file throws through createSVGDOM as well.
    EXPECT_THROW(parser.createSVGDOM(dir.file("missing.svd")), cereal::Exception);
    // The parser that just threw is reused, which shows a failed read leaves it able to build the
    // next package.
    std::unique_ptr<XMLAnimator> good = parser.createXMLAnimator(dir.file("good.asvd"));
    ASSERT_TRUE(good);
    EXPECT_EQ(shape(good->getRoot().get()), "v(p)");
    // "x" was only a set name in sets.asvd, so finding nothing here shows no state from that
    // earlier package carried over.
    EXPECT_EQ(good->findElementById("x"), nullptr);
}
