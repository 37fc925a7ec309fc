// What the parser counts as lost, per rule; "display: none" leaving subtrees out; element names
// under a prefix bound to SVG read as the plain names.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "package/svd_package.h"
#include "svd_test_files.h"
#include "svg_parser.h"

namespace {

// name becomes the parameterised test's suffix through caseName, so it must stay a valid test
// name. summary is compared exactly, order and counts included.
struct LossCase {
    const char* name;
    const char* document;
    const char* summary;  // what getLosses() says
};

std::string caseName(const testing::TestParamInfo<LossCase>& info) { return info.param.name; }

// EXPECT rather than ASSERT, so a failed parse is reported and the summary is still returned.
std::string svgSummary(const std::string& text) {
    SVGParser parser;
    EXPECT_TRUE(parser.createSVGDOM(text.data(), text.size()));
    return parser.getLosses().summary();
}

std::string vectorSummary(const std::string& text) {
    SVGParser parser;
    EXPECT_TRUE(parser.createXMLAnimator(text.data(), text.size()));
    return parser.getLosses().summary();
}

// The package of a document, or empty when it has no root.
SVDPackage packageOf(const std::string& text) {
    SVGParser parser;
    std::unique_ptr<SVGDOM> document = parser.createSVGDOM(text.data(), text.size());
    SVDPackage package;
    if (document) {
        document->dumpToSvd(&package);
    }
    return package;
}

// Elements the parser does not create count once by name, and their content not at all: three text
// (the tspan uncounted), one clipPath without its children, and one radialGradient without its
// stop. Ignored properties count per attribute or declaration with a drawing value; "none" counts
// nothing, for markers and filters too. Dash arrays that draw no dashes count nothing: "0 0", one
// with a negative value, "none" with spaces, or one overridden by a declaration of none.
const LossCase kSVGCases[] = {
    {"MetadataAndForeignElementsLoseNothing",
     R"~(<svg><title>t</title><desc/><metadata><rdf:RDF><cc:Work/></rdf:RDF></metadata>
        <sodipodi:namedview/><inkscape:path-effect/><rect width="1" height="1"/></svg>)~",
     ""},
    {"ElementsNotCreatedCountByNameNotTheirContent",
     R"~(<svg><text>a</text><text><tspan/></text><g><text/><image/></g>
        <clipPath id="c"><path/><unknown/></clipPath><radialGradient><stop/></radialGradient></svg>)~",
     "<text> x3, <image> x1, <clipPath> x1, <radialGradient> x1"},
    {"IgnoredPropertiesAsAttributesAndDeclarations",
     R"~(<svg><path d="M0 0" stroke-dasharray="2 1"/><path stroke-dasharray="none"/>
        <rect style="clip-path:url(#c); mask : url(#m)"/>
        <g filter="url(#f)" marker-end="url(#a)" marker="none"><line marker-start="url(#a)"/></g>
        <polyline style="marker:url(#a);filter:none" marker-mid="url(#b)"/></svg>)~",
     "stroke-dasharray x1, clip-path x1, mask x1, filter x1, marker-end x1, marker-start x1, marker x1, "
     "marker-mid x1"},
    {"DashArraysDrawingNoDashesAreKept",
     R"~(<svg><path stroke-dasharray="0 0"/><path stroke-dasharray="4,-1"/><path stroke-dasharray=" none "/>
        <path stroke-dasharray="3" style="stroke-dasharray:none"/></svg>)~",
     ""},
    {"PaintsLeadingNowhereCountPerShapePaint",
     R"~(<svg><defs><linearGradient id="lg"><stop/></linearGradient><g id="grp"/></defs>
        <rect fill="url(#lg)" stroke="currentColor"/><rect fill="url(#gone)" stroke="url(#grp)"/>
        <g fill="url(#gone)"><circle/><path/></g><rect fill="limegreen"/></svg>)~",
     "paint leading nowhere x4 (url(#gone), url(#grp)), unknown paint x1 (limegreen)"},
    {"PaintsResolveAgainstTheWholeDocument",
     R"~(<svg><rect fill="url(#later)"/><linearGradient id="later"><stop/></linearGradient></svg>)~",
     ""},
    {"PaintWarningNamesThreeReferences",
     R"~(<svg><rect fill="url(#a)"/><rect fill="url(#b)"/><rect fill="url(#c)"/><rect fill="url(#d)"/></svg>)~",
     "paint leading nowhere x4 (url(#a), url(#b), url(#c), ...)"},
    {"KindsFollowTheOrderFirstMet",
     R"~(<svg><path stroke-dasharray="1"/><text/><path stroke-dasharray="1"/><text/></svg>)~",
     "stroke-dasharray x2, <text> x2"},
    {"NothingInsideDisplayNoneCounts",
     R"~(<svg><g display="none" clip-path="url(#c)"><text/><rect fill="url(#x)" stroke-dasharray="1"/></g>
        <rect style="stroke-dasharray:2;display:none"/><g><text/></g></svg>)~",
     "<text> x1"},
};

// In these cases a paint counts once per shape that uses it. url(#gone) on a g counts for both its
// circle and its path, which makes four with the rect's url(#gone) fill and url(#grp) stroke. A
// reference to a later gradient resolves, and the summary names three references and then "...".
// Kinds appear in the order first met. Nothing under display none counts, so only the visible text
// remains.
class SVGLossCases : public testing::TestWithParam<LossCase> {};

// Each entry parses as an SVG document and must produce exactly its summary.
TEST_P(SVGLossCases, Summary) { EXPECT_EQ(svgSummary(GetParam().document), GetParam().summary); }

INSTANTIATE_TEST_SUITE_P(LossChecks, SVGLossCases, testing::ValuesIn(kSVGCases), caseName);

// A 1dp square vector with a 1 x 1 viewport; each vector case supplies the children, and the
// closing tag is added after them.
constexpr const char* kVectorHead =
    R"~(<vector android:width="1dp" android:height="1dp" android:viewportWidth="1" android:viewportHeight="1">)~";

// Readable values lose nothing: an alpha-first colour, a "none" fill and compact path data.
// Unknown elements count by name, not by their content. Unreadable path data counts without its
// value, and unreadable colours count with it. Resource and theme values count together as
// unresolved, three here, naming the first.
const LossCase kVectorCases[] = {
    {"ReadableDrawingLosesNothing",
     R"~(<path android:pathData="M0,0 L1,1 z" android:fillColor="#80FF0000" android:strokeColor="red"/>
        <group><path android:pathData="m.5-1e-2 1 1Z" android:fillColor="none"/></group>)~",
     ""},
    {"UnknownElements",
     R"~(<clip-path android:pathData="M0 0"/><path android:pathData="M0 0"><aapt:attr name="android:fillColor">
        <gradient><item/></gradient></aapt:attr></path>)~",
     "<clip-path> x1, <gradient> x1"},
    {"UnreadableValues",
     R"~(<path android:pathData="M0 0 L1 1 x" android:fillColor="bogus"/><path android:strokeColor="#12"/>
        <path android:pathData="M0 0 Q1 1 2 2 Ä"/>)~",
     "unreadable android:pathData x2, unreadable android:fillColor x1 (bogus), "
     "unreadable android:strokeColor x1 (#12)"},
    {"ResourceAndThemeValues",
     R"~(<path android:pathData="@string/eye" android:fillColor="@android:color/white"/>
        <path android:pathData="M0 0" android:strokeColor="?attr/colorControlNormal"/>)~",
     "unresolved resource value x3 (@string/eye)"},
};

class VectorLossCases : public testing::TestWithParam<LossCase> {};

TEST_P(VectorLossCases, Summary) {
    EXPECT_EQ(vectorSummary(std::string(kVectorHead) + GetParam().document + "</vector>"), GetParam().summary);
}

INSTANTIATE_TEST_SUITE_P(LossChecks, VectorLossCases, testing::ValuesIn(kVectorCases), caseName);

TEST(LossChecks, AnimatedVectorsCountUnknownElementsAndUnfollowedReferences) {
    TempDir dir;
    // The document is written under res/drawable and read from its path. The @animator/missing
    // reference finds nothing and counts once as unfollowed, and propertyValuesHolder counts as an
    // unknown element.
    const std::string path = dir.write("res/drawable/avd.xml",
                                       std::string(R"~(<animated-vector
        xmlns:android="http://schemas.android.com/apk/res/android"><aapt:attr name="android:drawable">)~") +
                                           kVectorHead + R"~(<path android:name="p"/></vector>
        </aapt:attr><target android:name="p" android:animation="@animator/missing"/>
        <target android:name="p"><aapt:attr name="android:animation"><set><objectAnimator><propertyValuesHolder/></objectAnimator></set>
        </aapt:attr></target></animated-vector>)~");
    SVGParser parser;
    ASSERT_TRUE(parser.createXMLAnimator(path));
    EXPECT_EQ(parser.getLosses().summary(), "<propertyValuesHolder> x1, unfollowed resource reference x1");
}

TEST(LossChecks, EachDocumentStartsAfresh) {
    SVGParser parser;
    const std::string lossy = "<svg><text/></svg>";
    const std::string clean = "<svg><rect/></svg>";
    ASSERT_TRUE(parser.createSVGDOM(lossy.data(), lossy.size()));
    // Losses from the first document do not carry over: after the clean one, the parser reports
    // none.
    ASSERT_TRUE(parser.createSVGDOM(clean.data(), clean.size()));
    EXPECT_TRUE(parser.getLosses().empty());
}

TEST(DisplayNone, LeavesDrawnElementsOutWithTheirSubtreesAndIds) {
    // Each document must package like its `without` form and lose nothing. Ids in hidden subtrees
    // disappear too, while v always stays.
    const struct {
        const char* name;
        const char* document;
        const char* without;  // the same document with what display leaves out removed
    } cases[] = {
        {"attribute",
         R"~(<svg><g id="g" display="none"><rect id="r"/><g><circle id="c"/></g></g><rect id="v"/></svg>)~",
         R"~(<svg><rect id="v"/></svg>)~"},
        {"declaration",
         R"~(<svg><rect id="v"/><path id="p" style="fill:red; display : none" d="M0 0"/></svg>)~",
         R"~(<svg><rect id="v"/></svg>)~"},
        {"nested svg",
         R"~(<svg><svg id="s" style="display:none"><rect id="r"/></svg><rect id="v"/></svg>)~",
         R"~(<svg><rect id="v"/></svg>)~"},
        // A later declaration wins; other values draw.
        {"shown again",
         R"~(<svg><rect id="v" display="none" style="display:inline"/></svg>)~",
         R"~(<svg><rect id="v"/></svg>)~"},
        // Gradients and defs draw nothing themselves and stay usable as paint servers.
        {"paint servers stay",
         R"~(<svg><defs display="none"><linearGradient id="g" display="none"><stop/></linearGradient></defs>
            <rect id="v" fill="url(#g)"/></svg>)~",
         R"~(<svg><defs><linearGradient id="g"><stop/></linearGradient></defs><rect id="v" fill="url(#g)"/></svg>)~"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SVGParser parser;
        const std::string text = c.document;
        std::unique_ptr<SVGDOM> document = parser.createSVGDOM(text.data(), text.size());
        ASSERT_TRUE(document);
        EXPECT_TRUE(parser.getLosses().empty()) << parser.getLosses().summary();
        SVDPackage package;
        document->dumpToSvd(&package);
        // Only the package elements are compared; packageOf builds the expected ones through the
        // same parser.
        EXPECT_EQ(package.elements, packageOf(c.without).elements);
        // An id is expected exactly when the `without` text contains id="…" for it. In "paint
        // servers stay", for example, g is kept while r is not.
        for (const char* id : {"g", "r", "c", "p", "s"}) {
            const bool kept = std::string(c.without).find(std::string("id=\"") + id + '"') != std::string::npos;
            EXPECT_EQ(document->findElementById(id) != nullptr, kept) << id;
        }
        EXPECT_NE(document->findElementById("v"), nullptr);
    }
}

TEST(SVGPrefixes, NamesBoundToSVGReadAsThePlainNames) {
    const std::string plain =
        R"~(<svg viewBox="0 0 10 10"><g fill="red"><path id="a" d="M0 0L5 5z"/><circle r="2"/></g></svg>)~";
    // The plain document packages as four elements, and every prefixed variant must equal it.
    const SVDPackage expected = packageOf(plain);
    ASSERT_EQ(expected.elements.size(), 4u);
    const char* prefixed[] = {
        // The root binds its own prefix; a foreign prefix and metadata beside it add nothing.
        R"~(<svg:svg xmlns:svg="http://www.w3.org/2000/svg" viewBox="0 0 10 10"><svg:g fill="red">
           <svg:path id="a" d="M0 0L5 5z"/><svg:circle r="2"/><x:circle xmlns:x="urn:x" r="3"/>
           <svg:title>t</svg:title></svg:g></svg:svg>)~",
        // Plain and prefixed names mixed, the prefix bound by an ancestor.
        R"~(<svg xmlns="http://www.w3.org/2000/svg" xmlns:s="http://www.w3.org/2000/svg" viewBox="0 0 10 10">
           <s:g fill="red"><path id="a" d="M0 0L5 5z"/><s:circle r="2"/></s:g></svg>)~",
        // A binding lasts until its element ends: the second "s:rect" is foreign.
        R"~(<svg viewBox="0 0 10 10"><g fill="red" xmlns:s="http://www.w3.org/2000/svg"><s:path id="a"
           d="M0 0L5 5z"/><circle r="2"/></g><s:rect width="3"/></svg>)~",
        // An inner declaration of the same prefix hides the outer one.
        R"~(<svg viewBox="0 0 10 10" xmlns:s="http://www.w3.org/2000/svg"><s:g fill="red"><path id="a"
           d="M0 0L5 5z"/><circle r="2"/><s:g xmlns:s="urn:other"><s:rect width="3"/></s:g></s:g></svg>)~",
    };
    // Foreign-prefixed elements, svg:title, and the s:rect outside its binding or under a rebound
    // prefix add no element and no loss.
    for (const char* text : prefixed) {
        SCOPED_TRACE(text);
        SVGParser parser;
        std::unique_ptr<SVGDOM> document = parser.createSVGDOM(text, std::strlen(text));
        ASSERT_TRUE(document && document->getRoot());
        EXPECT_NE(document->findElementById("a"), nullptr);
        SVDPackage package;
        document->dumpToSvd(&package);
        EXPECT_EQ(package.elements, expected.elements);
        EXPECT_TRUE(parser.getLosses().empty()) << parser.getLosses().summary();
    }
}

TEST(SVGPrefixes, UnboundOrForeignPrefixesStayForeign) {
    // One parser serves both documents. An unbound svg prefix, or a prefix bound to another
    // namespace, leaves the root uncreated.
    SVGParser parser;
    for (const std::string text : {"<svg:svg><svg:rect/></svg:svg>", R"~(<x:svg xmlns:x="urn:x"/>)~"}) {
        std::unique_ptr<SVGDOM> document = parser.createSVGDOM(text.data(), text.size());
        ASSERT_TRUE(document);
        EXPECT_FALSE(document->getRoot()) << text;
    }
    // A prefixed element whose local name is no element is counted when its prefix is SVG's.
    EXPECT_EQ(svgSummary(R"~(<svg xmlns:svg="http://www.w3.org/2000/svg"><svg:text/><o:text/></svg>)~"), "<text> x1");
}

}  // namespace
