// Every SVG of the corpus converts, and its package reads back into the records written.
#include <gtest/gtest.h>

#include <filesystem>

#include "package/svd_package.h"
#include "svg_parser.h"
#include "svd_test_files.h"

namespace fs = std::filesystem;

TEST(SvdCorpusTest, EverySvgConvertsAndReadsBack) {
    const fs::path corpus = fs::path(CORPUS_DIR) / "svg";
    // Without a corpus folder the test is skipped, not failed.
    if (!fs::is_directory(corpus)) {
        GTEST_SKIP() << "no SVG corpus at " << corpus;
    }
    TempDir dir;
    // One output file is overwritten for every input.
    const std::string output = dir.file("out.svd");
    SVGParser parser;
    SVDPackage written;
    size_t files = 0;
    for (const fs::path& path : corpusFiles(corpus, ".svg")) {
        ++files;
        SCOPED_TRACE(path.string());
        std::unique_ptr<SVGDOM> document = parser.createSVGDOM(path.string());
        ASSERT_TRUE(document && document->getRoot());
        // The package object is reused across inputs, so it must be emptied or each file's records
        // would follow the previous file's.
        written.clear();
        document->dumpToSvd(&written);
        written.serializeToFile(output);

        SVDPackage read;
        read.serializeFromFile(output);
        ASSERT_EQ(read.elements.size(), written.elements.size());
        for (size_t i = 0; i < read.elements.size(); ++i) {
            // ASSERT stops at the first differing record, and the message gives its index.
            ASSERT_EQ(read.elements[i], written.elements[i]) << "record " << i;
        }
        EXPECT_TRUE(read.animations.empty());
    }
    // Guards against a corpus folder with no SVG files passing without checking anything.
    EXPECT_GT(files, 0u);
}
