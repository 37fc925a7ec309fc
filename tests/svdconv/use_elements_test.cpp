// "use" and "symbol": each use becomes a group holding a copy of what it names, checked against
// the package of the same document written out by hand with plain groups.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "package/svd_package.h"
#include "svg/svg_group.h"
#include "svg/svg_svg.h"
#include "svg_parser.h"
#include "support/temp_dir.h"
#include "use_expansion.h"
#include "xml/xml_dom_builder.h"

namespace {

struct Converted {
    std::vector<SVDElement> records;
    std::string losses;
};

Converted convert(const std::string& text) {
    SVGParser parser;
    SVDPackage package;
    parser.createSVGDOM(text.data(), text.size())->dumpToSvd(&package);
    return {std::move(package.elements), parser.getLosses().summary()};
}

// One line per record, for failure messages: type code, id, child count, transform.
std::string describe(const std::vector<SVDElement>& records) {
    std::string text;
    for (const SVDElement& record : records) {
        text += "\n  type " + std::to_string(record.type) + " #" + record.id + " [" +
                std::to_string(record.childCount) + "]";
        if (record.flag) {
            for (float value : record.values) {
                text += " " + std::to_string(value);
            }
        }
    }
    return text;
}

void expectSamePackage(const Converted& converted, const std::string& expected) {
    const Converted reference = convert(expected);
    ASSERT_TRUE(reference.losses.empty()) << reference.losses;
    EXPECT_TRUE(converted.records == reference.records)
        << "got" << describe(converted.records) << "\nexpected" << describe(reference.records);
}

TEST(UseElements, BecomeGroupsHoldingCopies) {
    struct Case {
        const char* name;
        const char* withUse;
        const char* asGroups;
    };
    const Case cases[] = {
        {"a shape",
         R"svg(<svg><rect id="r" width="4" height="2" fill="red"/><use href="#r"/></svg>)svg",
         R"svg(<svg><rect id="r" width="4" height="2" fill="red"/><g><rect width="4" height="2" fill="red"/></g></svg>)svg"},
        // In the other order the offset would not be scaled: (10, 20) rather than (20, 40).
        {"x and y after the use's transform",
         R"svg(<svg><rect id="r" width="4" height="2"/><use xlink:href="#r" x="10" y="20" transform="scale(2)"/></svg>)svg",
         R"svg(<svg><rect id="r" width="4" height="2"/><g transform="scale(2) translate(10 20)"><rect width="4" height="2"/></g></svg>)svg"},
        {"x and y in physical units, a transform that does not read",
         R"svg(<svg><rect id="r" width="4"/><use href="#r" x="1in" y="3" transform="scale(2,"/></svg>)svg",
         R"svg(<svg><rect id="r" width="4"/><g transform="translate(96 3)"><rect width="4"/></g></svg>)svg"},
        {"a group, its ids left out of the copy",
         R"svg(<svg><g id="grp" fill="red"><rect id="inner" width="1"/><circle r="1"/></g><use href="#grp" x="5"/></svg>)svg",
         R"svg(<svg><g id="grp" fill="red"><rect id="inner" width="1"/><circle r="1"/></g>)svg"
         R"svg(<g transform="translate(5 0)"><g fill="red"><rect width="1"/><circle r="1"/></g></g></svg>)svg"},
        {"a reference to an element further on",
         R"svg(<svg><use href="#r" y="3"/><defs><rect id="r" width="2"/></defs></svg>)svg",
         R"svg(<svg><g transform="translate(0 3)"><rect width="2"/></g><defs><rect id="r" width="2"/></defs></svg>)svg"},
        {"a use of a use, the use's id kept on its group",
         R"svg(<svg><rect id="r"/><use id="u" href="#r" x="1"/><use href="#u" x="2"/></svg>)svg",
         R"svg(<svg><rect id="r"/><g id="u" transform="translate(1 0)"><rect/></g>)svg"
         R"svg(<g transform="translate(2 0)"><g transform="translate(1 0)"><rect/></g></g></svg>)svg"},
        // The copy inherits from the group in the use's place, not from the original's parent.
        {"style from the use",
         R"svg(<svg fill="green"><g fill="red" stroke-width="3"><rect id="r"/></g><use href="#r" stroke="blue"/></svg>)svg",
         R"svg(<svg fill="green"><g fill="red" stroke-width="3"><rect id="r"/></g><g stroke="blue"><rect/></g></svg>)svg"},
        // A 10 by 10 view box in a 20 by 40 viewport: scaled by 2, centred vertically.
        {"a symbol's view box fitted into the use's size",
         R"svg(<svg viewBox="0 0 100 100"><symbol id="s" viewBox="0 0 10 10" fill="red"><rect width="10" height="10"/>)svg"
         R"svg(</symbol><use href="#s" x="1" width="20" height="40"/></svg>)svg",
         R"svg(<svg viewBox="0 0 100 100"><g transform="translate(1 0)"><g transform="matrix(2 0 0 2 0 10)" fill="red">)svg"
         R"svg(<rect width="10" height="10"/></g></g></svg>)svg"},
        {"a symbol without the use's size fills the viewport",
         R"svg(<svg viewBox="0 0 100 50"><symbol id="s" viewBox="0 0 10 10"><rect/></symbol><use href="#s"/></svg>)svg",
         R"svg(<svg viewBox="0 0 100 50"><g><g transform="matrix(5 0 0 5 25 0)"><rect/></g></g></svg>)svg"},
        {"a symbol's aspect ratio: slice at the lower right",
         R"svg(<svg viewBox="0 0 100 100"><symbol id="s" viewBox="5 0 10 10" preserveAspectRatio="xMaxYMax slice">)svg"
         R"svg(<rect/></symbol><use href="#s" width="20" height="40"/></svg>)svg",
         R"svg(<svg viewBox="0 0 100 100"><g><g transform="matrix(4 0 0 4 -40 0)"><rect/></g></g></svg>)svg"},
        {"a symbol's aspect ratio: none",
         R"svg(<svg viewBox="0 0 100 100"><symbol id="s" viewBox="5 0 10 10" preserveAspectRatio="none">)svg"
         R"svg(<rect/></symbol><use href="#s" width="20" height="40"/></svg>)svg",
         R"svg(<svg viewBox="0 0 100 100"><g><g transform="matrix(2 0 0 4 -10 0)"><rect/></g></g></svg>)svg"},
        {"a symbol without view box is not scaled",
         R"svg(<svg><symbol id="s"><rect/></symbol><use href="#s" width="7" height="9"/></svg>)svg",
         R"svg(<svg><g><g><rect/></g></g></svg>)svg"},
        {"a symbol no use names draws nothing",
         R"svg(<svg><symbol id="s"><rect/></symbol><rect id="r"/><use href="#r"/></svg>)svg",
         R"svg(<svg><rect id="r"/><g><rect/></g></svg>)svg"},
        {"a symbol in a viewport of no size draws nothing",
         R"svg(<svg><symbol id="s" viewBox="0 0 1 1"><rect/></symbol><use href="#s" width="0"/></svg>)svg",
         R"svg(<svg><g/></svg>)svg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Converted converted = convert(c.withUse);
        EXPECT_EQ(converted.losses, "");
        expectSamePackage(converted, c.asGroups);
    }
}

TEST(UseElements, CopiesAnnounceNoIdAndInheritFromTheUse) {
    const std::string text = R"svg(<svg><g fill="red"><rect id="r"/></g><use id="u" href="#r" fill="blue"/></svg>)svg";
    SVGParser parser;
    std::unique_ptr<SVGDOM> dom = parser.createSVGDOM(text.data(), text.size());
    const auto& root = dynamic_cast<const SVGSVG&>(*dom->getRoot());
    ASSERT_EQ(root.children.size(), 2u);
    const auto& holder = dynamic_cast<const SVGGroup&>(*root.children.list()[0]);
    const auto& group = dynamic_cast<const SVGGroup&>(*root.children.list()[1]);
    // The id still names the original, and the use's id its group.
    EXPECT_EQ(dom->findElementById("r"), holder.children.list()[0].get());
    EXPECT_EQ(dom->findElementById("u"), &group);
    ASSERT_EQ(group.children.size(), 1u);
    const SVGElement& copy = *group.children.list()[0];
    EXPECT_TRUE(copy.getID().empty());
    EXPECT_EQ(std::get<SVGColor>(copy.style.fill.value.value().value), (SVGColor{0, 0, 255, 255}));
}

TEST(UseElements, RefusedUsesAreLeftOutWithAWarning) {
    struct Case {
        const char* name;
        const char* withUse;
        const char* kept;
        const char* losses;
    };
    const Case cases[] = {
        {"a missing element",
         R"svg(<svg><rect id="r"/><use href="#nothing"/><use/></svg>)svg",
         R"svg(<svg><rect id="r"/></svg>)svg",
         "<use> of a missing element x2"},
        {"an element of another file",
         R"svg(<svg><rect id="r"/><use href="other.svg#r"/></svg>)svg",
         R"svg(<svg><rect id="r"/></svg>)svg",
         "<use> of a missing element x1"},
        {"itself",
         R"svg(<svg><use id="u" href="#u"/><rect/></svg>)svg",
         R"svg(<svg><rect/></svg>)svg",
         "<use> cycle x1"},
        {"an element holding it",
         R"svg(<svg><g id="a"><rect/><use href="#a"/></g></svg>)svg",
         R"svg(<svg><g id="a"><rect/></g></svg>)svg",
         "<use> cycle x1"},
        // Each group's use copies the other group, whose use then names an element being copied.
        {"a cycle through another use",
         R"svg(<svg><g id="a"><use href="#b"/></g><g id="b"><rect/><use href="#a"/></g></svg>)svg",
         R"svg(<svg><g id="a"><g><g><rect/></g></g></g><g id="b"><rect/><g><g/></g></g></svg>)svg",
         "<use> cycle x2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Converted converted = convert(c.withUse);
        EXPECT_EQ(converted.losses, c.losses);
        expectSamePackage(converted, c.kept);
    }
}

// A chain of uses, each naming the one before: "u8" holds 8 uses inside each other, "u9" would
// hold 9 and loses its innermost, the one that would copy the rectangle.
TEST(UseElements, NestingDeeperThanEightIsRefused) {
    std::string text = R"svg(<svg><rect id="u0"/>)svg";
    for (int i = 1; i <= 9; ++i) {
        text += "<use id=\"u" + std::to_string(i) + "\" href=\"#u" + std::to_string(i - 1) + "\"/>";
    }
    const Converted converted = convert(text + "</svg>");
    EXPECT_EQ(converted.losses, "<use> nested deeper than 8 x1");
    size_t rectangles = 0;
    for (const SVDElement& record : converted.records) {
        rectangles += record.type == static_cast<uint8_t>(SVGElement::Type::Rect);
    }
    EXPECT_EQ(rectangles, 9u);  // the original and one for each of u1 to u8
}

// Expansion recurses per level of the tree: far below the document's top a use stays
// unexpanded, and the rest of the document is built as ever.
TEST(UseElements, UsesThatNestTheTreeTooDeepAreRefused) {
    // Each half is within the depth a document may have; the copy of one inside the other is not.
    std::string half;
    for (int i = 0; i < 200; ++i) {
        half += "<g>";
    }
    const auto close = [](std::string text) {
        for (int i = 0; i < 200; ++i) {
            text += "</g>";
        }
        return text;
    };
    const std::string text = R"svg(<svg><g id="deep">)svg" + close(half + "<rect/>") + "</g>" +
                             close(half + R"svg(<use href="#deep"/>)svg") + "</svg>";
    SVGParser parser;
    EXPECT_EQ(parser.createSVGDOM(text.data(), text.size()), nullptr);
    EXPECT_TRUE(parser.wasTooDeep());
}

// Ten uses of a group of ten uses of a group ...: a billion copies, were there no limit.
TEST(UseElements, CopiesStopAtTheLimit) {
    std::string text = R"svg(<svg><rect id="g0" width="1" height="1"/>)svg";
    for (int level = 1; level <= 8; ++level) {
        text += "<g id=\"g" + std::to_string(level) + "\">";
        for (int i = 0; i < 10; ++i) {
            text += "<use href=\"#g" + std::to_string(level - 1) + "\"/>";
        }
        text += "</g>";
    }
    const Converted converted = convert(text + "</svg>");
    EXPECT_NE(converted.losses.find("<use> copies past 32 MiB x"), std::string::npos) << converted.losses;
    EXPECT_LT(converted.records.size() * 150, kMaxUseCopyBytes);
}

TEST(UseElements, ExpandedInFilesToo) {
    TempDir dir;
    const std::string path =
        dir.write("use.svg", R"svg(<svg><rect id="r" width="2"/><use href="#r" x="3"/><use href="#no"/></svg>)svg");
    SVGParser parser;
    SVDPackage package;
    parser.createSVGDOM(path)->dumpToSvd(&package);
    EXPECT_EQ(parser.getLosses().summary(), "<use> of a missing element x1");
    expectSamePackage(
        {std::move(package.elements), ""},
        R"svg(<svg><rect id="r" width="2"/><g transform="translate(3 0)"><rect width="2"/></g></svg>)svg");
}

// Writes down every event it reports, for comparing two ways of reading a text.
class EventRecorder : public XMLDOMBuilder {
public:
    std::string events;

protected:
    void onStartElement(const char* name) override { events += std::string("<") + name; }
    void onAddAttribute(const char* name, const char* value) override {
        events += std::string(" ") + name + "=" + value;
    }
    void onContent(const char* text, size_t length) override { events += "|" + std::string(text, length); }
    void onEndElement(const char* name) override { events += std::string("/") + name; }
};

// Documents are built from their node trees exactly as from their text: the events replayed
// from the trees of every corpus document are the tokenizer's.
TEST(UseElements, NodeTreesReplayAsTheirText) {
    const std::filesystem::path corpus = std::filesystem::path(CORPUS_DIR) / "svg";
    if (!std::filesystem::is_directory(corpus)) {
        GTEST_SKIP() << "corpus not found at " << corpus;
    }
    size_t documents = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(corpus)) {
        if (entry.path().extension() != ".svg") {
            continue;
        }
        std::ifstream file(entry.path(), std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        std::string copy = text;
        EventRecorder streamed;
        streamed.parser(text.data(), text.size());
        EventRecorder replayed;
        replayed.replay(XMLDOMBuilder().buildAll(copy.data(), copy.size()));
        EXPECT_EQ(replayed.events, streamed.events) << entry.path();
        ++documents;
    }
    EXPECT_GT(documents, 1000u);
}

}  // namespace
