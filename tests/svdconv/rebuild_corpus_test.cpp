// Every package compiled from the corpus (SVG documents, vector drawables, animated vectors) and
// from the example files kept with the tests reads back into a tree like the one it was written
// from, and that tree writes the same bytes.
#include <gtest/gtest.h>

#include <filesystem>

#include "package/svd_package.h"
#include "svg_parser.h"
#include "rebuild_test_trees.h"
#include "svd_test_files.h"

namespace fs = std::filesystem;

namespace {

struct CorpusFolder {
    const char* name;
    const char* root;  // the shared corpus or the tests' fixtures
    const char* folder;
    const char* extension;
};

class RebuildCorpusTest : public ::testing::TestWithParam<CorpusFolder> {};

// Writes the package of `written`, reads it back through the parser's package road, checks the
// tree, writes the rebuilt tree and compares the two files byte for byte. Returns false when the
// parsed file made no drawing (an animated vector whose drawing is in another file).
template <class Document>
bool expectRoundTrip(const Document& written,
                     std::unique_ptr<Document> (SVGParser::*read)(const std::string&),
                     SVGParser& parser,
                     const TempDir& dir,
                     const std::string& extension) {
    if (!written.getRoot()) {
        return false;
    }
    SVDPackage first;
    written.dumpToSvd(&first);
    const std::string firstPath = dir.file("first" + extension);
    first.serializeToFile(firstPath);

    std::unique_ptr<Document> rebuilt = (parser.*read)(firstPath);
    EXPECT_TRUE(rebuilt);
    if (!rebuilt) {
        return true;
    }
    expectSameTree(written, *rebuilt);
    SVDPackage second;
    rebuilt->dumpToSvd(&second);
    const std::string secondPath = dir.file("second" + extension);
    second.serializeToFile(secondPath);
    EXPECT_EQ(readBytes(firstPath), readBytes(secondPath));
    return true;
}

}  // namespace

TEST_P(RebuildCorpusTest, PackagesReadBackIntoTheSameTreeAndBytes) {
    const fs::path corpus = fs::path(GetParam().root) / GetParam().folder;
    if (!fs::is_directory(corpus)) {
        GTEST_SKIP() << "no corpus folder at " << corpus;
    }
    const bool svg = std::string(GetParam().extension) == ".svg";
    TempDir dir;
    SVGParser parser;
    size_t files = 0;
    for (const fs::path& path : corpusFiles(corpus, GetParam().extension)) {
        SCOPED_TRACE(path.string());
        if (svg) {
            std::unique_ptr<SVGDOM> document = parser.createSVGDOM(path.string());
            ASSERT_TRUE(document);
            files += expectRoundTrip(*document, &SVGParser::createSVGDOM, parser, dir, ".svd") ? 1 : 0;
        } else {
            std::unique_ptr<XMLAnimator> animator = parser.createXMLAnimator(path.string());
            ASSERT_TRUE(animator);
            files += expectRoundTrip(*animator, &SVGParser::createXMLAnimator, parser, dir, ".asvd") ? 1 : 0;
        }
        if (HasFatalFailure()) {
            return;
        }
    }
    std::cout << "[          ] " << GetParam().name << ": " << files << " packages rebuilt\n";
    EXPECT_GT(files, 0u);
}

INSTANTIATE_TEST_SUITE_P(Corpus,
                         RebuildCorpusTest,
                         ::testing::Values(CorpusFolder{"svg", CORPUS_DIR, "svg", ".svg"},
                                           CorpusFolder{"vd", CORPUS_DIR, "vd", ".xml"},
                                           CorpusFolder{"avd", CORPUS_DIR, "avd", ".xml"},
                                           CorpusFolder{"FixtureSvg", FIXTURE_DIR, "svdconv", ".svg"},
                                           CorpusFolder{"FixtureXml", FIXTURE_DIR, "svdconv", ".xml"}),
                         [](const ::testing::TestParamInfo<CorpusFolder>& info) {
                             return std::string(info.param.name);
                         });
