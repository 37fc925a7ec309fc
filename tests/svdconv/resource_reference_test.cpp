// Animated vectors that name their drawing, animators and interpolators by reference: the
// package equals the one of the same document written inline; references that cannot be
// followed warn and have no effect; the animated vectors of the corpus convert.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "package/svd_package.h"
#include "svg_parser.h"
#include "svd_test_files.h"
#include "vector/xml_object_animate.h"

namespace fs = std::filesystem;

namespace {

// One file to create; the text is written as given, so a test controls prologs, comments and even
// unterminated XML.
struct File {
    const char* path;  // below the resource folder
    std::string text;
};

// A resource folder in a fresh temporary directory.
class ResFolder {
public:
    // Every listed file is written before the constructor returns, so the folder is complete
    // before any conversion runs.
    explicit ResFolder(const std::vector<File>& files = {}) {
        for (const File& file : files)
            add(file.path, file.text);
    }
    // The parent directories are created first so nested paths such as drawable/sub/icon.xml can
    // be written; the full path of the written file is returned.
    std::string add(const std::string& path, const std::string& text) const {
        fs::create_directories(fs::path(dir_.file("res/" + path)).parent_path());
        return dir_.write("res/" + path, text);
    }
    std::string path(const std::string& path) const { return dir_.file("res/" + path); }
    // Writes beside res/ rather than inside it; symbolic links in the tests point at such files so
    // that a reference leads out of the resource folder.
    std::string outside(const std::string& path, const std::string& text) const {
        fs::create_directories(fs::path(dir_.file(path)).parent_path());
        return dir_.write(path, text);
    }

private:
    TempDir dir_;
};

// The outcome of one conversion: the serialized package bytes (left empty when no animator was
// made), whatever the parser wrote to stderr, and the animator for direct inspection.
struct Conversion {
    Bytes package;
    std::string warnings;
    std::unique_ptr<XMLAnimator> animator;
};

// Only createXMLAnimator runs while stderr is captured, so warnings holds the parser's messages
// alone; the package is written to a temporary file and read back so comparisons are byte for
// byte.
Conversion convert(const std::string& path) {
    TempDir out;
    SVGParser parser;
    Conversion result;
    testing::internal::CaptureStderr();
    result.animator = parser.createXMLAnimator(path);
    result.warnings = testing::internal::GetCapturedStderr();
    // With no animator nothing is serialized and the package stays empty, so two failed
    // conversions give equal packages; callers assert on the animator where that matters.
    if (result.animator) {
        SVDPackage package;
        result.animator->dumpToSvd(&package);
        package.serializeToFile(out.file("out.asvd"));
        result.package = readBytes(out.file("out.asvd"));
    }
    return result;
}

// The package of `text` written as res/drawable/<name> beside the referenced files.
Conversion convertIn(const ResFolder& res, const std::string& name, const std::string& text) {
    return convert(res.add("drawable/" + name, text));
}

// Counts newline characters, so a single warning ending in a newline gives 1 and two such warnings
// give 2.
size_t lines(const std::string& text) { return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')); }

// Names its group "g" and its path "p"; the targets in the documents below bind to these two
// names.
const std::string kIcon =
    R"(<vector xmlns:android="http://schemas.android.com/apk/res/android" android:width="24dp" android:height="24dp" android:viewportWidth="24" android:viewportHeight="24">
  <group android:name="g" android:pivotX="12">
    <path android:name="p" android:fillColor="#FF0000" android:pathData="M0,0 L10,10 Z"/>
  </group>
</vector>)";
const std::string kOtherIcon =
    R"(<vector android:viewportWidth="48"><path android:name="p" android:pathData="M1,1"/></vector>)";
// The first animator refers to an interpolator file in the folder and the second to a platform
// interpolator; the tests expect no warning for the platform one.
const std::string kSpin = R"(<set android:ordering="sequentially">
  <objectAnimator android:propertyName="rotation" android:valueFrom="0" android:valueTo="90" android:duration="200" android:interpolator="@interpolator/ease"/>
  <objectAnimator android:propertyName="scaleX" android:valueTo="2" android:interpolator="@android:interpolator/fast_out_slow_in"/>
</set>)";
const std::string kEase = R"(<pathInterpolator android:pathData="M0,0 C0.4,0 0.2,1 1,1"/>)";
const std::string kLinear = R"(<pathInterpolator android:pathData="M0,0 L1,1"/>)";
const std::string kFade =
    R"(<objectAnimator android:propertyName="fillAlpha" android:valueFrom="1" android:valueTo="0" android:startOffset="50"/>)";
// Prefixed to some referenced files so the tests show that an XML declaration and a leading
// comment do not change the package.
const std::string kProlog = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!-- licence text -->\n";

// Builds the aapt:attr element that carries an attribute's value inline, e.g.
// wrapper("android:drawable", kIcon) holds the whole vector as content.
std::string wrapper(const std::string& attribute, const std::string& content) {
    return "<aapt:attr name=\"" + attribute + "\">" + content + "</aapt:attr>";
}

}  // namespace

TEST(ResourceReferenceTest, ReferencingAndInlineFormsGiveIdenticalPackages) {
    // kSpin with its interpolator reference written inline.
    std::string spinInline = kSpin;
    // The first "/>" in kSpin closes the objectAnimator that refers to @interpolator/ease, so only
    // that animator gains an inline copy of kEase while keeping its reference.
    spinInline.replace(spinInline.find("/>"), 2, ">" + wrapper("android:interpolator", kEase) + "</objectAnimator>");
    struct Case {
        const char* what;
        std::vector<File> files;
        std::string referencing;
        std::string inline_;
    };
    // Some files carry the prolog or a trailing comment and some do not, so each kind of
    // referenced file is read both ways.
    const std::vector<File> library = {
        {"drawable/icon.xml", kProlog + kIcon + "\n<!-- after -->\n"},
        {"animator/spin.xml", kProlog + kSpin},
        {"anim/fade.xml", kFade},
        {"interpolator/ease.xml", kProlog + kEase},
        {"interpolator/linear.xml", kLinear},
    };
    // In the third case the referencing side names missing files yet must give no warning, because
    // its inline drawing and animation take precedence; its interpolator comparison holds only if
    // the referenced kEase takes the place of the inline kLinear. In the fourth, drawable-v21
    // sorts before drawable-v26 ('2' before '6'), so kOtherIcon is the drawing expected.
    const Case cases[] = {
        {"drawing",
         library,
         R"(<animated-vector android:drawable="@drawable/icon"><target android:name="g"><aapt:attr name="android:animation"><set><objectAnimator android:propertyName="alpha"/></set></aapt:attr></target></animated-vector>)",
         R"(<animated-vector android:drawable="@drawable/icon"><target android:name="g"><aapt:attr name="android:animation"><set><objectAnimator android:propertyName="alpha"/></set></aapt:attr></target>)" +
             wrapper("android:drawable", kIcon) + "</animated-vector>"},
        {"animator set, nested interpolator, root objectAnimator",
         library,
         R"(<animated-vector android:drawable="@drawable/icon">
              <target android:name="g" android:animation="@animator/spin"/>
              <target android:name="p" android:animation="@anim/fade"></target>
            </animated-vector>)",
         R"(<animated-vector android:drawable="@drawable/icon">
              <target android:name="g" android:animation="@animator/spin">)" +
             wrapper("android:animation", spinInline) + R"(</target>
              <target android:name="p" android:animation="@anim/fade">)" +
             wrapper("android:animation", "<set>" + kFade + "</set>") + "</target>\n            " +
             wrapper("android:drawable", kIcon) + "</animated-vector>"},
        {"inline drawing and animation win; a referenced interpolator replaces an inline one",
         library,
         R"(<animated-vector android:drawable="@drawable/missing"><aapt:attr name="android:drawable">)" + kOtherIcon +
             R"(</aapt:attr><target android:name="p" android:animation="@animator/missing"><aapt:attr name="android:animation"><set>
               <objectAnimator android:propertyName="strokeWidth" android:interpolator="@interpolator/ease">)" +
             wrapper("android:interpolator", kLinear) +
             "</objectAnimator></set></aapt:attr></target></animated-vector>",
         R"(<animated-vector><aapt:attr name="android:drawable">)" + kOtherIcon +
             R"(</aapt:attr><target android:name="p"><aapt:attr name="android:animation"><set>
               <objectAnimator android:propertyName="strokeWidth">)" +
             wrapper("android:interpolator", kLinear) + wrapper("android:interpolator", kEase) +
             "</objectAnimator></set></aapt:attr></target></animated-vector>"},
        {"drawable/ first, then drawable-* in byte order",
         {{"drawable-v26/icon.xml", kIcon}, {"drawable-v21/icon.xml", kOtherIcon}, {"drawable-hdpi/other.xml", kIcon}},
         R"(<animated-vector android:drawable="@drawable/icon"/>)",
         "<animated-vector>" + wrapper("android:drawable", kOtherIcon) + "</animated-vector>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh folder per case keeps the files of one case, such as the qualified folders of
        // the last, from being found by another.
        ResFolder res(c.files);
        // Both documents go into res/drawable beside the referenced files, so references resolve
        // from the same folder for either side.
        Conversion referencing = convertIn(res, "referencing.xml", c.referencing);
        Conversion inline_ = convertIn(res, "inline.xml", c.inline_);
        // Asserting first keeps two failed conversions, whose empty packages would compare equal,
        // from passing.
        ASSERT_TRUE(referencing.animator && referencing.animator->getRoot());
        EXPECT_EQ(referencing.package, inline_.package);
        EXPECT_EQ(referencing.warnings, "");
    }
    // Where drawable/ holds the name, the qualified folders are not looked at.
    ResFolder res({{"drawable-a/icon.xml", kOtherIcon}, {"drawable/icon.xml", kIcon}});
    // drawable-a would be the only candidate among the qualified folders, yet the package must
    // match kIcon from drawable/.
    EXPECT_EQ(convertIn(res, "r.xml", R"(<animated-vector android:drawable="@drawable/icon"/>)").package,
              convertIn(res, "i.xml", "<animated-vector>" + wrapper("android:drawable", kIcon) + "</animated-vector>")
                  .package);
}

TEST(ResourceReferenceTest, ReferencedObjectAnimatorIsBoundToItsTarget) {
    ResFolder res({{"drawable/icon.xml", kIcon}, {"animator/fade.xml", kFade}});
    Conversion result = convertIn(
        res,
        "avd.xml",
        R"(<animated-vector android:drawable="@drawable/icon"><target android:name="p" android:animation="@animator/fade"/></animated-vector>)");
    ASSERT_TRUE(result.animator);
    ASSERT_EQ(result.animator->getSets().size(), 1u);
    const XMLAnimateSet& set = *result.animator->getSets()[0];
    EXPECT_EQ(set.getName(), "p");
    ASSERT_EQ(set.getChildren().size(), 1u);
    const auto* animate = dynamic_cast<const XMLObjectAnimate*>(set.getChildren()[0].get());
    ASSERT_NE(animate, nullptr);
    // The target must be the same element object the animator finds by id "p", not a copy.
    EXPECT_EQ(animate->getTarget(), result.animator->findElementById("p"));
    // Checked as well so that the equality above cannot pass with both sides null.
    EXPECT_NE(animate->getTarget(), nullptr);
}

TEST(ResourceReferenceTest, ReferencesThatCannotBeFollowedWarnAndHaveNoEffect) {
    // Builds an animator file whose target refers to @animator/a<n>; the only capital N in the
    // text is the placeholder, so link(3) refers to @animator/a3.
    auto link = [](int n) {
        std::string text = R"(<set><target android:name="p" android:animation="@animator/aN"/></set>)";
        return text.replace(text.find('N'), 1, std::to_string(n));
    };
    struct Case {
        const char* reference;
        const char* attribute;  // on the "target" unless it is the drawing's
        const char* warning;    // empty: none expected
    };
    // An empty warning marks references expected to be left alone silently, here a platform
    // reference and a theme attribute; "@drawable/Icon" must not find icon.xml, so names are
    // matched with their case.
    const Case cases[] = {
        {"@drawable/missing", "android:drawable", "not found in "},
        {"@drawable/a..b", "android:drawable", "not a drawable, animator, anim or interpolator file"},
        {"@drawable/sub/icon", "android:drawable", "not a drawable, animator, anim or interpolator file"},
        {"@drawable/", "android:drawable", "not a drawable, animator, anim or interpolator file"},
        {"@color/red", "android:drawable", "not a drawable, animator, anim or interpolator file"},
        {"@drawable/Icon", "android:drawable", "not found in "},
        {"@drawable/linked", "android:drawable", "leads outside "},
        {"@drawable/through", "android:drawable", "leads outside "},
        {"@drawable/animation", "android:drawable", "is not \"vector\""},
        {"@animator/icon", "android:animation", "not found in "},
        {"@drawable/icon", "android:animation", "is not \"set\" or \"objectAnimator\""},
        {"@animator/open", "android:animation", "does not end"},
        {"@animator/self", "android:animation", "already being read"},
        {"@android:drawable/icon", "android:drawable", ""},
        {"?attr/icon", "android:drawable", ""},
    };
    // open.xml is left unterminated and self.xml refers to itself, to give the "does not end" and
    // "already being read" cases.
    ResFolder res(
        {{"drawable/icon.xml", kIcon},
         {"drawable/sub/icon.xml", kIcon},
         {"drawable/animation.xml", kSpin},
         {"animator/open.xml", "<set><objectAnimator/>"},
         {"animator/self.xml", R"(<set><target android:name="p" android:animation="@animator/self"/></set>)"}});
    // drawable/linked.xml is a link to a file outside res/, so resolving @drawable/linked leads
    // out of the resource folder.
    fs::create_symlink(res.outside("elsewhere/linked.xml", kIcon), res.path("drawable/linked.xml"));
    res.outside("qualified/through.xml", kIcon);
    // res.path("") names res/ with a trailing separator, so the first parent_path only drops the
    // empty last element and the second reaches the temporary directory where qualified/ was
    // written; drawable-v9 thus links there and @drawable/through is found only through it.
    fs::create_directory_symlink(fs::path(res.path("")).parent_path().parent_path() / "qualified",
                                 res.path("drawable-v9"));

    for (const Case& c : cases) {
        SCOPED_TRACE(c.reference);
        const bool drawing = std::string(c.attribute) == "android:drawable";
        const std::string drawable = drawing ? "" : R"( android:drawable="@drawable/icon")";
        const std::string reference = std::string(c.attribute) + "=\"" + c.reference + "\"";
        // A drawing reference goes on the animated-vector and any other reference on the target,
        // whose drawing then comes from @drawable/icon; for "@animator/icon" this gives
        // <animated-vector android:drawable="@drawable/icon"><target android:name="p"
        // android:animation="@animator/icon"/></animated-vector>.
        const std::string document = "<animated-vector" + drawable + (drawing ? " " + reference : "") +
                                     "><target android:name=\"p\"" + (drawing ? "" : " " + reference) +
                                     "/></animated-vector>";
        // The same document with the reference left out; an equal package shows that the refused
        // reference had no effect.
        const std::string without = "<animated-vector" + drawable + "><target android:name=\"p\"/></animated-vector>";
        Conversion result = convertIn(res, "avd.xml", document);
        // Here the package differs from the one without the reference, since self.xml itself is
        // read once; only its reference back to itself is refused, and the warning names self.xml.
        if (std::string(c.reference) == "@animator/self") {
            // The file is read once; its own reference back to itself is the one refused.
            EXPECT_NE(result.warnings.find(res.path("animator/self.xml") + ": android:animation=\"@animator/self\""),
                      std::string::npos)
                << result.warnings;
        } else {
            EXPECT_EQ(result.package, convertIn(res, "without.xml", without).package);
        }
        if (*c.warning == '\0') {
            EXPECT_EQ(result.warnings, "");
            continue;
        }
        // Exactly one warning line, which must name both the kind of failure and the attribute
        // with the reference as written.
        EXPECT_EQ(lines(result.warnings), 1u) << result.warnings;
        EXPECT_NE(result.warnings.find(c.warning), std::string::npos) << result.warnings;
        EXPECT_NE(result.warnings.find(reference), std::string::npos) << result.warnings;
    }

    // A chain of nine references: the ninth is refused, by the file that makes it.
    for (int n = 1; n <= 9; ++n)
        res.add("animator/a" + std::to_string(n) + ".xml", link(n + 1));
    // deep.xml's reference to a1 is the first and a8's reference to a9 the ninth, so a9 is never
    // read and a10, never written, is never needed; the eight files that are read give the eight
    // sets expected below.
    Conversion deep = convertIn(
        res,
        "deep.xml",
        R"(<animated-vector android:drawable="@drawable/icon"><target android:name="p" android:animation="@animator/a1"/></animated-vector>)");
    ASSERT_TRUE(deep.animator);
    EXPECT_EQ(deep.animator->getSets().size(), 8u);
    EXPECT_EQ(lines(deep.warnings), 1u) << deep.warnings;
    EXPECT_NE(deep.warnings.find(res.path("animator/a8.xml") +
                                 ": android:animation=\"@animator/a9\": references nested deeper than 8"),
              std::string::npos)
        << deep.warnings;

    // Text in memory lies in no resource folder.
    SVGParser parser;
    testing::internal::CaptureStderr();
    std::string text = R"(<animated-vector android:drawable="@drawable/icon"/>)";
    // Text parsed from memory has no path, so @drawable/icon has no folder to be looked up in: no
    // drawing is produced and nothing is written to stderr.
    EXPECT_FALSE(parser.createXMLAnimator(text.data(), text.size())->getRoot());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(ResourceReferenceTest, CorpusAnimatedVectorsConvert) {
    // CORPUS_DIR comes from the build; without the avd folder the test is skipped rather than
    // failed.
    const fs::path corpus = fs::path(CORPUS_DIR) / "avd";
    if (!fs::is_directory(corpus)) {
        GTEST_SKIP() << "no animated-vector corpus at " << corpus;
    }
    size_t converted = 0;
    size_t bound = 0;
    size_t unbound = 0;
    std::vector<std::string> unresolved;
    SVGParser parser;
    for (const fs::path& path : corpusFiles(corpus, ".xml")) {
        SCOPED_TRACE(path.string());
        Conversion result = convert(path.string());
        // A second parse only to learn the first element's name; files that are not animated
        // vectors are skipped after their conversion has already run.
        parser.createXMLAnimator(path.string());
        if (parser.getFirstElementName() != "animated-vector") {
            continue;
        }
        // Files with any warning are listed for the report and count as neither converted nor
        // bound.
        if (!result.warnings.empty()) {
            unresolved.push_back(path.string() + ": " + result.warnings);
            continue;
        }
        ASSERT_TRUE(result.animator && result.animator->getRoot());
        // Sets named by their target find it in the referenced drawing (nested sets carry no
        // name; a few targets are "clip-path" elements, which the drawing leaves out).
        for (const std::shared_ptr<XMLAnimateSet>& set : result.animator->getSets()) {
            if (!set->getName().empty()) {
                // The conditional picks which counter to increment: bound when the drawing has an
                // element with the set's name, unbound otherwise.
                ++(result.animator->findElementById(set->getName().c_str()) ? bound : unbound);
            }
        }
        ++converted;
    }
    std::cout << "[          ] animated vectors: " << converted << " converted, " << unresolved.size()
              << " with references that cannot be followed; " << bound << " sets bound to their target, " << unbound
              << " not\n";
    for (const std::string& file : unresolved)
        std::cout << "[          ]   " << file;
    EXPECT_GT(converted, 0u);
    // At least ten times as many bound sets as unbound are required: 11 bound with 1 unbound
    // passes, 10 with 1 fails.
    EXPECT_GT(bound, 10 * unbound);
}
