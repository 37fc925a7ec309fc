// Every vector drawable and every animated vector of the corpus (with the drawing, animators and
// interpolators it names by reference) converts, and its package reads back into the records
// written.
#include <gtest/gtest.h>

#include <filesystem>

#include "package/svd_package.h"
#include "svg_parser.h"
#include "svd_test_files.h"

namespace fs = std::filesystem;

namespace {

// The package is read back from disk and compared record by record with what was written, so a
// failure names the first differing element or animation index.
void expectReadBack(const SVDPackage& written, const std::string& path) {
    SVDPackage read;
    read.serializeFromFile(path);
    ASSERT_EQ(read.elements.size(), written.elements.size());
    for (size_t i = 0; i < read.elements.size(); ++i) {
        ASSERT_EQ(read.elements[i], written.elements[i]) << "element " << i;
    }
    ASSERT_EQ(read.animations.size(), written.animations.size());
    for (size_t i = 0; i < read.animations.size(); ++i) {
        ASSERT_EQ(read.animations[i], written.animations[i]) << "animation " << i;
    }
}

}  // namespace

TEST(AsvdCorpusTest, EveryVectorDrawableConvertsAndReadsBack) {
    const fs::path corpus = fs::path(CORPUS_DIR) / "vd";
    // The corpus is optional; without it the test is skipped, not failed.
    if (!fs::is_directory(corpus)) {
        GTEST_SKIP() << "no vector-drawable corpus at " << corpus;
    }
    TempDir dir;
    const std::string output = dir.file("out.asvd");
    SVGParser parser;
    SVDPackage written;
    size_t files = 0;
    for (const fs::path& path : corpusFiles(corpus, ".xml")) {
        ++files;
        SCOPED_TRACE(path.string());
        std::unique_ptr<XMLAnimator> animator = parser.createXMLAnimator(path.string());
        ASSERT_TRUE(animator && animator->getRoot());
        // One package object serves every file, so it is cleared before each conversion.
        written.clear();
        animator->dumpToSvd(&written);
        ASSERT_FALSE(written.elements.empty());
        // A plain vector drawable writes no animation records.
        EXPECT_TRUE(written.animations.empty());
        written.serializeToFile(output);
        expectReadBack(written, output);
    }
    EXPECT_GT(files, 0u);
}

TEST(AsvdCorpusTest, EveryAnimatedVectorConvertsAndReadsBack) {
    const fs::path corpus = fs::path(CORPUS_DIR) / "avd";
    if (!fs::is_directory(corpus)) {
        GTEST_SKIP() << "no animated-vector corpus at " << corpus;
    }
    TempDir dir;
    const std::string output = dir.file("out.asvd");
    SVGParser parser;
    SVDPackage written;
    size_t converted = 0;
    for (const fs::path& path : corpusFiles(corpus, ".xml")) {
        SCOPED_TRACE(path.string());
        std::unique_ptr<XMLAnimator> animator = parser.createXMLAnimator(path.string());
        ASSERT_TRUE(animator);
        // Every file is parsed, but only those whose first element is animated-vector are
        // converted and counted.
        if (parser.getFirstElementName() != "animated-vector") {
            continue;  // the drawables and animators the animated vectors refer to
        }
        // Most name their drawing in another file of the same resource folder.
        ASSERT_TRUE(animator->getRoot());
        ++converted;
        written.clear();
        animator->dumpToSvd(&written);
        written.serializeToFile(output);
        expectReadBack(written, output);
    }
    std::cout << "[          ] animated vectors: " << converted << " converted\n";
    // Fails when the folder exists but nothing in it was converted.
    EXPECT_GT(converted, 0u);
}
