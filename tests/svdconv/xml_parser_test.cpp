// The XML tokenizer's event sequences and the builder's tree rules.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "support/temp_dir.h"

#include "xml/xml_dom_builder.h"
#include "xml/xml_node_impl.h"

namespace {

// Records every tokenizer event as one short line.
class EventRecorder : public XMLParser {
public:
    std::vector<std::string> events;

protected:
    void onStartElement(const char* name) override { events.push_back(std::string("start ") + name); }
    void onAddAttribute(const char* name, const char* value) override {
        events.push_back(std::string("attr ") + name + "=" + value);
    }
    void onContent(const char* text, size_t length) override {
        events.push_back("text " + std::string(text, length) + "|" + std::to_string(length));
    }
    void onEndElement(const char* name) override { events.push_back(std::string("end ") + name); }
};

std::vector<std::string> tokenize(std::string text) {
    EventRecorder recorder;
    EXPECT_TRUE(recorder.parser(text.data(), text.size()));
    return recorder.events;
}

struct TokenizerCase {
    const char* text;
    std::vector<std::string> events;
};

TEST(XMLParserTest, EventSequences) {
    const TokenizerCase cases[] = {
        {"<?xml version=\"1.0\"?>\n<!-- note -->\n<svg/>", {"start svg", "end svg"}},
        {"<!DOCTYPE svg><![CDATA[x]]><svg></svg>", {"start svg", "end svg"}},
        // A comment ends at its first ">"; the rest of it is text.
        {"<!-- a > b --><g/>", {"text b -->|5", "start g", "end g"}},
        {"<a x = '1'/>", {"start a", "attr x=1", "end a"}},
        {"<a a=1 b='2'/>", {"start a", "attr a=2", "end a"}},
        // A bare name has no quote after it: dropped, and the reading of the tag stops there.
        {"<a b></a>", {"start a", "end a"}},
        {"<a c=\"3\" b />", {"start a", "attr c=3"}},
        {"<p>  hello  </p>", {"start p", "text hello  |7", "end p"}},
        {"<p> \t\r\n\v\f </p>", {"start p", "end p"}},
        {"<t>&lt;</t><u v=\"&lt;\"/>", {"start t", "text &lt;|4", "end t", "start u", "attr v=&lt;", "end u"}},
        {"<g/>", {"start g", "end g"}},
        {"<g/ x='1'>", {"start g", "end g"}},
        {"<svg width=\"10\"><path d=\"M0 0\"/></svg>",
         {"start svg", "attr width=10", "start path", "attr d=M0 0", "end path", "end svg"}},
        {"<a t='say \"hi\"' u=\"it's\"/>", {"start a", "attr t=say \"hi\"", "attr u=it's", "end a"}},
        {"<a t=\"abc/>", {"start a", "attr t=abc/"}},
        {"<a\tb=\"1\"\r\n/>", {"start a", "attr b=1", "end a"}},
        {"< a/>", {"start a", "end a"}},
        {"</x>", {"end x"}},
        {"</ x>", {"end "}},
        {"<></><?pi?>", {}},
        {"<a>tail", {"start a"}},
        {"<a><b c='1'", {"start a"}},
        {"text <a>", {"text text |5", "start a"}},
        {"<a>></a>", {"start a", "text >|1", "end a"}},
        {"<a <b='1'>", {"start a", "attr <b=1"}},
        {"", {}},
        // Names and white space of various lengths, ending at a separator or at the end of
        // the tag.
        {"<abcd\n  x1234567='v'     y12=\"w\"/>", {"start abcd", "attr x1234567=v", "attr y12=w", "end abcd"}},
        {"<abcdefg  \t\n  x123='1'/>", {"start abcdefg", "attr x123=1", "end abcdefg"}},
        {"<abcde x12345678>", {"start abcde"}},
        {"<abcdefgh      >", {"start abcdefgh"}},
    };
    for (const TokenizerCase& c : cases) {
        EXPECT_EQ(tokenize(c.text), c.events) << c.text;
    }
}

TEST(XMLParserTest, StopsAtLengthOrFirstNul) {
    std::string text = "<a/><b/>";
    EventRecorder limited;
    limited.parser(text.data(), 4);
    EXPECT_EQ(limited.events, (std::vector<std::string>{"start a", "end a"}));

    std::string withNul("<a/>\0<b/>", 9);
    EXPECT_EQ(tokenize(withNul), (std::vector<std::string>{"start a", "end a"}));
}

// An empty buffer may have no storage at all (an empty vector's data()).
TEST(XMLParserTest, EmptyTextWithoutStorageGivesNoEvents) {
    EventRecorder recorder;
    EXPECT_TRUE(recorder.parser(nullptr, 0));
    EXPECT_TRUE(recorder.events.empty());
}

TEST(XMLParserTest, AttributeCapDropsTheRestOfTheTag) {
    std::string text = "<e";
    for (int i = 0; i < 130; ++i) {
        text += " a" + std::to_string(i) + "='" + std::to_string(i) + "'";
    }
    text += "/>";
    const std::vector<std::string> events = tokenize(text);
    ASSERT_EQ(events.size(), 1 + XMLParser::kMaxAttributes);
    EXPECT_EQ(events.front(), "start e");
    EXPECT_EQ(events.back(), "attr a126=126");  // no end event although the tag ends in "/"
}

TEST(XMLParserTest, ReadsFiles) {
    TempDir dir;
    EventRecorder recorder;
    EXPECT_TRUE(recorder.parser(dir.write("a.svg", "<svg><g/></svg>")));
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"start svg", "start g", "end g", "end svg"}));
    EXPECT_TRUE(recorder.parser(dir.write("text.svg", "no tags at all")));
    // A shorter file after a longer one: nothing of the longer one is read again.
    recorder.events.clear();
    EXPECT_TRUE(recorder.parser(dir.write("b.svg", "<b/>")));
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"start b", "end b"}));
    EXPECT_FALSE(recorder.parser(dir.write("empty.svg", "")));
    EXPECT_FALSE(recorder.parser(dir.file("missing.svg")));
    EXPECT_FALSE(recorder.parser(dir.path()));  // a directory opens but cannot be read
}

// Prints a tree of default nodes as name[attr=value,...](children) and "text" for text.
std::string dump(const std::shared_ptr<XMLNode>& node) {
    if (!node) {
        return "null";
    }
    const auto& impl = static_cast<const XMLNodeImpl&>(*node);
    if (impl.getType() == XMLNode::Type::Text) {
        return "\"" + impl.getName() + "\"";
    }
    std::string out = impl.getName();
    if (impl.getAttributeCount() > 0) {
        out += "[";
        for (size_t i = 0; i < impl.getAttributeCount(); ++i) {
            out += std::string(i ? "," : "") + impl.getAttributes()[i].name + "=" + impl.getAttributes()[i].value;
        }
        out += "]";
    }
    if (!impl.getChildren().empty()) {
        out += "(";
        for (size_t i = 0; i < impl.getChildren().size(); ++i) {
            out += (i ? " " : "") + dump(impl.getChildren()[i]);
        }
        out += ")";
    }
    return out;
}

// Refuses elements by name, like a consumer that builds only the element kinds it knows.
class RefusingBuilder : public XMLDOMBuilder {
public:
    std::set<std::string> refused;
    std::vector<std::string> created;

protected:
    std::shared_ptr<XMLNode> onCreateXMLNode(XMLNode::Type type, const char* text, size_t length) override {
        const std::string name(text, length);
        if (refused.count(name)) {
            return nullptr;
        }
        created.push_back(name);
        return XMLDOMBuilder::onCreateXMLNode(type, text, length);
    }
};

std::string buildText(XMLDOMBuilder& builder, std::string text) {
    return dump(builder.build(text.data(), text.size()));
}

struct BuildCase {
    const char* text;
    const char* tree;
};

TEST(XMLDOMBuilderTest, BuildsTrees) {
    const BuildCase cases[] = {
        {"<svg width='10'><path d='M0'/></svg>", "svg[width=10](path[d=M0])"},
        {"<?xml version='1.0'?><svg><g id='a'><rect/>hi <rect x='1'/></g><g/></svg>",
         "svg(g[id=a](rect \"hi \" rect[x=1]) g)"},
        // A refused element hides its attributes and its whole subtree; the next sibling is built.
        {"<svg><a href='x'><rect/><g><circle/></g></a><rect y='2'/></svg>", "svg(rect[y=2])"},
        {"<svg><a/><rect/></svg>", "svg(rect)"},
        {"<a><svg/></a>", "null"},
        // End tags are not matched by name: any end closes the innermost open node.
        {"<svg><g></svg><rect/></g>", "svg(g rect)"},
        {"<svg><g><rect/>", "svg(g(rect))"},
        {"<!-- a > b --><svg/>", "svg"},
        {"", "null"},
    };
    for (const BuildCase& c : cases) {
        RefusingBuilder builder;
        builder.refused = {"a"};
        EXPECT_EQ(buildText(builder, c.text), c.tree) << c.text;
    }
}

TEST(XMLDOMBuilderTest, RefusedSubtreeCreatesNothing) {
    RefusingBuilder builder;
    builder.refused = {"text"};
    EXPECT_EQ(buildText(builder, "<svg><text><tspan>t</tspan><g/></text><g/></svg>"), "svg(g)");
    EXPECT_EQ(builder.created, (std::vector<std::string>{"svg", "g"}));
}

// Logs, in order, when nodes receive their attributes and their children.
class LoggingNode : public XMLNode {
public:
    LoggingNode(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
    void onApplyAttributes(const Attribute* attributes, size_t count) override {
        std::string line = "apply " + name_;
        for (size_t i = 0; i < count; ++i) {
            line += std::string(" ") + attributes[i].name + "=" + attributes[i].value;
        }
        log_.push_back(line);
    }
    void onAppendChild(std::shared_ptr<XMLNode> child) override {
        log_.push_back("append " + static_cast<LoggingNode&>(*child).name_ + " to " + name_);
    }

private:
    std::string name_;
    std::vector<std::string>& log_;
};

class LoggingBuilder : public XMLDOMBuilder {
public:
    std::vector<std::string> log;

protected:
    std::shared_ptr<XMLNode> onCreateXMLNode(XMLNode::Type, const char* text, size_t length) override {
        log.push_back("create " + std::string(text, length));
        return std::make_shared<LoggingNode>(std::string(text, length), log);
    }
};

TEST(XMLDOMBuilderTest, AttributesArriveBeforeTheNodeJoinsItsParent) {
    LoggingBuilder builder;
    std::string text = "<svg width='1'><path d='M0'/></svg>";
    ASSERT_TRUE(builder.parser(text.data(), text.size()));
    EXPECT_EQ(builder.log,
              (std::vector<std::string>{
                  "create svg", "apply svg width=1", "create path", "apply path d=M0", "append path to svg"}));
}

TEST(XMLDOMBuilderTest, BuildsFromFilesAndStartsEachDocumentClean) {
    TempDir dir;
    XMLDOMBuilder builder;
    // The open g never ends, so it never receives its attributes and never joins svg.
    EXPECT_EQ(dump(builder.build(dir.write("open.svg", "<svg><g>"))), "svg");
    // What the truncated document left open does not capture the next one.
    EXPECT_EQ(dump(builder.build(dir.write("b.svg", "<svg><rect/></svg>"))), "svg(rect)");
    EXPECT_EQ(builder.build(dir.file("missing.svg")), nullptr);
    EXPECT_EQ(builder.build(dir.write("empty.svg", "")), nullptr);
}

TEST(XMLDOMBuilderTest, UnmatchedEndTagsAreHarmless) {
    const char* texts[] = {
        "</x></y><a></a><b><c><d><e></e></d></c></b>",
        "</x><svg><g/></svg></svg></svg><rect/><g><g/></g>",
        "</x></x><a a='1'><b b='2'><c/></b></a>",
    };
    for (const char* text : texts) {
        XMLDOMBuilder builder;
        std::string buffer = text;
        EXPECT_TRUE(builder.parser(buffer.data(), buffer.size())) << text;
    }
}

}  // namespace
