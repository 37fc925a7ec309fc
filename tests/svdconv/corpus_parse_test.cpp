// The reading layer over every real SVG and vector-drawable document of the shared corpus.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "values/svg_attribute_parser.h"
#include "values/svg_matrix.h"
#include "values/svg_path_data.h"
#include "xml/xml_dom_builder.h"

namespace fs = std::filesystem;

namespace {

// Tokenizes a document and parses every path, point list and transform it holds.
class CorpusScanner : public XMLParser {
public:
    // Running totals for one document, read by the test after parser() returns.
    size_t elements = 0;
    size_t pathValues = 0;
    size_t pathRecords = 0;
    size_t pointValues = 0;
    size_t transformValues = 0;
    std::vector<std::string> problems;

protected:
    void onStartElement(const char*) override { ++elements; }
    void onAddAttribute(const char* name, const char* value) override {
        // SVG "d" and vector-drawable "android:pathData" go through the same path parser.
        if (strcmp(name, "d") == 0 || strcmp(name, "android:pathData") == 0) {
            SVGAttributeParser parser(value);
            const auto commands = parser.parse<std::vector<SVGPathCommand>>();
            ++pathValues;
            // A path counts as read only if the parser returns a list and the cursor reaches the
            // terminating NUL; any leftover text is recorded as a problem.
            if (!commands || *parser.cursor() != '\0') {
                problems.push_back(std::string("path not read to its end: ") + value);
            } else {
                pathRecords += commands->size();
            }
        } else if (strcmp(name, "points") == 0) {
            // Point lists are parsed only to exercise the parser, and the result is not checked.
            SVGAttributeParser(value).parse<std::vector<tavix::gfx::Point<float>>>();
            ++pointValues;
        } else if (strcmp(name, "transform") == 0) {
            const auto matrix = SVGAttributeParser(value).parse<std::shared_ptr<SVGMatrix>>();
            ++transformValues;
            // An unreadable transform, with no value, is not flagged. Only a value holding a null
            // matrix pointer is.
            if (matrix && !*matrix) {
                problems.push_back(std::string("transform gave a null matrix: ") + value);
            }
        }
    }
    void onContent(const char*, size_t) override {}
    void onEndElement(const char*) override {}
};

std::vector<fs::path> documentsUnder(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const fs::path& path = entry.path();
        // Both SVG (".svg") and vector-drawable (".xml") files are collected, at any depth.
        if (entry.is_regular_file() && (path.extension() == ".svg" || path.extension() == ".xml")) {
            files.push_back(path);
        }
    }
    return files;
}

class CorpusParseTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::is_directory(corpus_)) {
            GTEST_SKIP() << "corpus not found at " << corpus_;
        }
    }
    const fs::path corpus_ = CORPUS_DIR;
};

TEST_F(CorpusParseTest, EveryDocumentReads) {
    struct Folder {
        const char* name;
        size_t minimumFiles;
    };
    // The minimum file counts keep a partly missing corpus from passing quietly.
    const Folder folders[] = {{"svg", 2400}, {"vd", 2400}, {"avd", 200}};
    size_t paths = 0;
    size_t records = 0;
    size_t transforms = 0;
    for (const Folder& folder : folders) {
        const std::vector<fs::path> files = documentsUnder(corpus_ / folder.name);
        EXPECT_GE(files.size(), folder.minimumFiles) << folder.name;
        for (const fs::path& file : files) {
            CorpusScanner scanner;
            ASSERT_TRUE(scanner.parser(file.string())) << file;
            EXPECT_GT(scanner.elements, 0u) << file;
            // GoogleTest evaluates the streamed message only when the check fails, so front() is
            // reached only when the list is non-empty.
            EXPECT_TRUE(scanner.problems.empty()) << file << ": " << scanner.problems.front();
            paths += scanner.pathValues;
            records += scanner.pathRecords;
            transforms += scanner.transformValues;

            // Each file is also built into a full DOM, separately from the callback scan.
            XMLDOMBuilder builder;
            EXPECT_NE(builder.build(file.string()), nullptr) << file;
        }
    }
    EXPECT_GT(paths, 9000u);
    // More commands than path values means that, on average, paths hold more than one command.
    EXPECT_GT(records, paths);
    EXPECT_GT(transforms, 1000u);
}

// The values of one attribute name in document order.
class AttributeCollector : public XMLParser {
public:
    explicit AttributeCollector(const char* name) : name_(name) {}
    std::vector<std::string> values;

protected:
    void onStartElement(const char*) override {}
    void onAddAttribute(const char* name, const char* value) override {
        // The name must match exactly, prefix included, so "pathData" does not match
        // "android:pathData".
        if (name_ == name) {
            values.push_back(value);
        }
    }
    void onContent(const char*, size_t) override {}
    void onEndElement(const char*) override {}

private:
    std::string name_;
};

std::vector<std::string> attributeValues(const fs::path& file, const char* name) {
    AttributeCollector collector(name);
    // EXPECT rather than ASSERT, because an ASSERT cannot return early from a function that
    // returns a value.
    EXPECT_TRUE(collector.parser(file.string())) << file;
    return collector.values;
}

std::vector<SVGPathCommand> onlyPath(const fs::path& file, const char* name) {
    const std::vector<std::string> values = attributeValues(file, name);
    EXPECT_EQ(values.size(), 1u) << file;
    if (values.empty()) {
        return {};
    }
    // An unreadable path becomes an empty list, so the failure shows in the caller's size checks
    // instead of here.
    return SVGAttributeParser(values[0].c_str())
        .parse<std::vector<SVGPathCommand>>()
        .value_or(std::vector<SVGPathCommand>{});
}

std::vector<int> codesOf(const std::vector<SVGPathCommand>& commands) {
    std::vector<int> codes;
    for (const SVGPathCommand& c : commands) {
        codes.push_back(c.command);
    }
    return codes;
}

void expectPoint(const SVGPathCommand& command, float x, float y) {
    ASSERT_GE(command.args.size(), 2u);
    // The last two arguments are the end point, so the same check fits move, line and arc commands
    // alike.
    EXPECT_NEAR(command.args[command.args.size() - 2], x, 1e-4f);
    EXPECT_NEAR(command.args.back(), y, 1e-4f);
}

TEST_F(CorpusParseTest, KnownIcons) {
    // Four rounded arms: each an arc cap, then two relative lines, the last one implicit.
    const auto x = onlyPath(corpus_ / "svg/bootstrap-icons/x.svg", "d");
    EXPECT_EQ(codesOf(x), (std::vector<int>{1, 9, 2, 2, 9, 2, 2, 9, 2, 2, 9, 2, 2, 9}));
    ASSERT_EQ(x.size(), 14u);
    expectPoint(x[1], 5.354f, 4.646f);
    expectPoint(x[12], 4.646f, 5.354f);
    expectPoint(x[13], 4.646f, 4.646f);

    // Three sub-paths joined by "zm": each move is relative to the start of the one before.
    const auto alignTop = onlyPath(corpus_ / "svg/bootstrap-icons/align-top.svg", "d");
    EXPECT_EQ(codesOf(alignTop), (std::vector<int>{1, 9, 10, 1, 9, 10, 1, 2, 2, 2, 10}));
    ASSERT_EQ(alignTop.size(), 11u);
    expectPoint(alignTop[3], 14.5f, 1);
    expectPoint(alignTop[6], 1.5f, 1);
    expectPoint(alignTop[9], 1.5f, 2);
    const std::vector<std::string> transforms =
        attributeValues(corpus_ / "svg/bootstrap-icons/align-top.svg", "transform");
    ASSERT_EQ(transforms.size(), 1u);
    const auto matrix = SVGAttributeParser(transforms[0].c_str()).parse<std::shared_ptr<SVGMatrix>>();
    ASSERT_TRUE(matrix && *matrix);
    // All six matrix fields are compared exactly as floats, in the order a to f.
    EXPECT_EQ((std::vector<float>{(*matrix)->a, (*matrix)->b, (*matrix)->c, (*matrix)->d, (*matrix)->e, (*matrix)->f}),
              (std::vector<float>{1, 0, 0, -1, 6, 15}));

    const auto check = onlyPath(corpus_ / "vd/feather-icons-s2v/check.xml", "android:pathData");
    EXPECT_EQ(codesOf(check), (std::vector<int>{1, 2, 2}));
    ASSERT_EQ(check.size(), 3u);
    expectPoint(check[2], 4, 12);

    const std::vector<std::string> points = attributeValues(corpus_ / "svg/feather-icons/check.svg", "points");
    ASSERT_EQ(points.size(), 1u);
    const auto polyline = SVGAttributeParser(points[0].c_str()).parse<std::vector<tavix::gfx::Point<float>>>();
    ASSERT_TRUE(polyline);
    // Only the count of points is checked, not their coordinates.
    EXPECT_EQ(polyline->size(), 3u);
}

}  // namespace
