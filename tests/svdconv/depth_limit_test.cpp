// Documents and packages nested deeper than the readers take are refused, never a crash: as
// text, through the reader that expands uses, as package records, and through the program.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "package/svd_package.h"
#include "support/run_program.h"
#include "support/temp_dir.h"
#include "svg_parser.h"

namespace {

constexpr int kLimit = XMLDOMBuilder::kMaxDepth;

// An "svg" root holding groups down to `depth` elements in all (the root included), `extra`
// placed at the root.
std::string nestedSVG(int depth, const std::string& extra = "") {
    std::string text = R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink">)" + extra;
    for (int i = 1; i < depth; ++i) {
        text += "<g>";
    }
    for (int i = 1; i < depth; ++i) {
        text += "</g>";
    }
    return text + "</svg>";
}

std::string nestedVector(int depth) {
    std::string text = R"(<vector xmlns:android="http://schemas.android.com/apk/res/android">)";
    for (int i = 1; i < depth; ++i) {
        text += "<group>";
    }
    for (int i = 1; i < depth; ++i) {
        text += "</group>";
    }
    return text + "</vector>";
}

// A package whose records nest `depth` levels: a root record, then groups of one child each.
SVDPackage nestedPackage(SVGElement::Type root, SVGElement::Type group, int depth) {
    SVDPackage package;
    for (int i = 0; i < depth; ++i) {
        SVDElement record;
        record.type = static_cast<uint8_t>(i == 0 ? root : group);
        record.childCount = i + 1 < depth ? 1 : 0;
        package.elements.push_back(std::move(record));
    }
    return package;
}

}  // namespace

TEST(DepthLimitTest, DocumentsDeeperThanTheLimitAreRefused) {
    SVGParser parser;
    for (int depth : {kLimit, kLimit + 1}) {
        SCOPED_TRACE(depth);
        const bool within = depth <= kLimit;
        const std::string svg = nestedSVG(depth);
        EXPECT_EQ(parser.createSVGDOM(svg.data(), svg.size()) != nullptr, within);
        EXPECT_EQ(parser.wasTooDeep(), !within);
        const std::string withUse = nestedSVG(depth, R"(<rect id="r"/><use xlink:href="#r"/>)");
        EXPECT_EQ(parser.createSVGDOM(withUse.data(), withUse.size()) != nullptr, within);
        EXPECT_EQ(parser.wasTooDeep(), !within);
        const std::string vector = nestedVector(depth);
        EXPECT_EQ(parser.createXMLAnimator(vector.data(), vector.size()) != nullptr, within);
        EXPECT_EQ(parser.wasTooDeep(), !within);
    }
    // The mark belongs to the last document only.
    const std::string flat = nestedSVG(2);
    EXPECT_NE(parser.createSVGDOM(flat.data(), flat.size()), nullptr);
    EXPECT_FALSE(parser.wasTooDeep());
}

TEST(DepthLimitTest, PackagesDeeperThanTheLimitAreRefused) {
    SVGParser parser;
    for (int depth : {kLimit, kLimit + 1}) {
        SCOPED_TRACE(depth);
        const bool within = depth <= kLimit;
        SVDPackage svg = nestedPackage(SVGElement::Type::SVG, SVGElement::Type::G, depth);
        EXPECT_EQ(parser.buildDOM(svg) != nullptr, within);
        EXPECT_EQ(parser.wasTooDeep(), !within);
        SVDPackage vector = nestedPackage(SVGElement::Type::Vector, SVGElement::Type::Group, depth);
        EXPECT_EQ(parser.buildAnimator(vector) != nullptr, within);
        EXPECT_EQ(parser.wasTooDeep(), !within);
    }
}

TEST(DepthLimitTest, TheProgramRefusesAVeryDeepDocumentWithOneLineAndNoOutput) {
    TempDir dir;
    constexpr int kDeep = 200000;
    struct Case {
        const char* input;
        const char* output;
        std::string text;
    };
    const Case cases[] = {
        {"deep.svg", "deep.svd", nestedSVG(kDeep)},
        {"deep.xml", "deep.asvd", nestedVector(kDeep)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        const std::string input = dir.write(c.input, c.text);
        const ProgramRun run = runProgram(SVDCONV_EXE, {input});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "svdconv: " + input + ": nests elements deeper than 256 levels\n");
        EXPECT_FALSE(std::filesystem::exists(dir.file(c.output)));
    }
}
