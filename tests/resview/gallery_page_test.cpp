// The gallery page without a browser: names and warnings from outside appear as text only, the
// sizes and warnings of each card, the sorting markup, and nothing fetched from the network.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gallery_page.h"

namespace {

struct EscapeCase {
    const char* name;
    const char* text;
    const char* escaped;
};

// These cases cover each escaped character (&, <, >, the double quote and the single quote) and
// show that other bytes, UTF-8 and tabs included, pass through unchanged.
const EscapeCase kEscapeCases[] = {
    {"PlainTextStays", "drawable/ic_heart.xml", "drawable/ic_heart.xml"},
    {"MarkupBecomesText", "<img src=x onerror=alert(1)>.svg", "&lt;img src=x onerror=alert(1)&gt;.svg"},
    {"QuotesCannotCloseAnAttribute", "a\"b'c.svg", "a&quot;b&#39;c.svg"},
    {"AmpersandsAreEscapedFirst", "&lt;.png", "&amp;lt;.png"},
    {"OtherBytesPassUnchanged", "caf\xc3\xa9 \t.qim", "caf\xc3\xa9 \t.qim"},
};

class HtmlEscaping : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(HtmlEscaping, WritesOnlySafeText) { EXPECT_EQ(htmlEscaped(GetParam().text), GetParam().escaped); }

// Each case takes its test name from its name field, so the names must be valid test identifiers
// and unique.
INSTANTIATE_TEST_SUITE_P(Texts, HtmlEscaping, ::testing::ValuesIn(kEscapeCases), [](const auto& info) {
    return std::string(info.param.name);
});

// The search restarts one byte after each match, so overlapping occurrences are counted too.
size_t countOf(const std::string& text, const std::string& what) {
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

class GalleryPage : public ::testing::Test {
protected:
    // Three cards: an SVG with a compiled counterpart and a warning holding markup; a card whose
    // name and source counterpart are hostile markup; and a failed card with no picture or sizes.
    GalleryPage() {
        GalleryCard svg;
        svg.name = "vectors/badge.svg";
        svg.kind = "SVG document";
        svg.picture = "pictures/0001.png";
        svg.width = 32;
        svg.height = 24;
        svg.bytes = 430;
        svg.counterpart = "badge.svd";
        svg.counterpartBytes = 1048;
        svg.warnings = {"lost in conversion: <text> x3, stroke-dasharray x1"};
        GalleryCard hostile;
        hostile.name = "<img src=x onerror=alert(1)>.svd";
        hostile.kind = ".svd package";
        hostile.picture = "pictures/0002.png";
        hostile.width = hostile.height = 8;
        hostile.bytes = 1;
        hostile.counterpart = "\"><script>alert(2)</script>.svg";
        hostile.counterpartBytes = 7;
        hostile.counterpartIsSource = true;
        GalleryCard failed;
        failed.name = "damaged.qim";
        failed.kind = ".qim image";
        failed.bytes = 6;
        failed.failed = true;
        failed.warnings = {"not drawn: no \"HEAD\" chunk"};
        // The title holds an ampersand and angle brackets, so the heading has to be escaped as
        // well.
        page_ = galleryPage("res & <co>", {svg, hostile, failed});
    }
    std::string page_;
};

// Raw markup from names, counterparts or warnings must never appear; only its escaped form may.
TEST_F(GalleryPage, NamesAndWarningsFromOutsideAreText) {
    EXPECT_EQ(page_.find("<img src=x"), std::string::npos);
    EXPECT_EQ(page_.find("<script>alert"), std::string::npos);
    EXPECT_EQ(page_.find("<text>"), std::string::npos);
    // In the card's sort key, the picture's alternative text and the caption.
    EXPECT_EQ(countOf(page_, "&lt;img src=x onerror=alert(1)&gt;.svd"), 3u) << page_;
    EXPECT_NE(page_.find("source &quot;&gt;&lt;script&gt;alert(2)&lt;/script&gt;.svg: 7 bytes"), std::string::npos);
    EXPECT_NE(page_.find("<h1>res &amp; &lt;co&gt;</h1>"), std::string::npos);
    // The only scripts are the page's own, inline.
    EXPECT_EQ(countOf(page_, "<script"), 1u);
}

TEST_F(GalleryPage, CardsShowKindSizesAndWarnings) {
    EXPECT_NE(page_.find("<span class=\"kind\">SVG document</span>, <span class=\"pixels\">32 &times; 24 px</span>"),
              std::string::npos)
        << page_;
    EXPECT_NE(page_.find("<span class=\"bytes\">430 bytes; compiled badge.svd: 1048 bytes</span>"), std::string::npos);
    // One byte is written in the singular, and a counterpart marked as a source is labelled
    // "source" rather than "compiled".
    EXPECT_NE(page_.find("<span class=\"bytes\">1 byte; source"), std::string::npos);
    EXPECT_NE(page_.find("<span class=\"warning\">lost in conversion: &lt;text&gt; x3, stroke-dasharray x1</span>"),
              std::string::npos);
    EXPECT_NE(page_.find("<img src=\"pictures/0001.png\" alt=\"vectors/badge.svg\" width=\"32\" height=\"24\">"),
              std::string::npos);
    // A card that could not be drawn has no picture, and says why.
    EXPECT_EQ(countOf(page_, "<img "), 2u);
    EXPECT_NE(page_.find("<figure class=\"failed\" data-name=\"damaged.qim\""), std::string::npos);
    EXPECT_NE(page_.find("not drawn: no &quot;HEAD&quot; chunk"), std::string::npos);
}

// data-size carries the card's byte count, so sorting by size uses the file's own bytes.
TEST_F(GalleryPage, SortableByNameAndSize) {
    EXPECT_NE(page_.find("data-sort=\"name\""), std::string::npos);
    EXPECT_NE(page_.find("data-sort=\"size\""), std::string::npos);
    EXPECT_NE(page_.find("data-name=\"vectors/badge.svg\" data-size=\"430\""), std::string::npos);
    EXPECT_NE(page_.find("data-name=\"damaged.qim\" data-size=\"6\""), std::string::npos);
    EXPECT_EQ(countOf(page_, "<figure"), 3u);
}

TEST_F(GalleryPage, NeedsNothingFromTheNetwork) {
    // "src=\"/" would load from a root path, so any of these strings means something could be
    // fetched from outside the page.
    for (const char* remote : {"http:", "https:", "//", "@import", "src=\"/"}) {
        // "//" would start a protocol-relative URL; the inline script has no comments.
        EXPECT_EQ(page_.find(remote), std::string::npos) << remote;
    }
}

}  // namespace
