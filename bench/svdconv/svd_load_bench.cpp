// Times reading compiled packages back into element trees against parsing the SVG text they were
// compiled from into trees, every file of a folder already in memory, in alternating rounds.
// Usage: svd_load_bench <folder> [rounds]. Prints the medians of CPU seconds, files per second,
// the speed ratio (target: packages at least 5 x faster) and the bytes of both forms.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "bench_rounds.h"
#include "package/svd_package.h"
#include "svd_compiler.h"
#include "svg_parser.h"

namespace {

// One document in both forms: its SVG text and the package svdconv compiles from it.
struct Document {
    std::string path;
    std::string text;
    std::vector<uint8_t> package;
};

bool readFile(const std::string& path, std::string& text) {
    std::ifstream file(path, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: %s <folder> [rounds]\n", argv[0]);
        return 2;
    }
    const int rounds = argc > 2 ? atoi(argv[2]) : 15;
    const std::vector<std::string> paths = svgFilesBelow(argv[1]);

    // The package bytes as svdconv writes them; files it refuses are left out of both sides.
    SVDCompiler compiler;
    std::vector<Document> documents;
    size_t left = 0;
    for (const std::string& path : paths) {
        Document document{path, {}, {}};
        SVDPackage package;
        if (readFile(path, document.text) && compiler.compileSVG(path, package).status == SVDCompileResult::Compiled) {
            document.package = package.serializeToBytes();
            documents.push_back(std::move(document));
        } else {
            ++left;
        }
    }

    if (documents.empty() || rounds < 1) {
        fprintf(stderr, "no convertible .svg files below %s (or no rounds)\n", argv[1]);
        return 1;
    }

    SVGParser parser;

    size_t sink = 0;  // keeps the trees observable
    // Each tree lives until its file's step ends: destroying it is part of the step.
    auto readPackages = [&] {
        SVDPackage package;
        for (const Document& document : documents) {
            package.serializeFromBytes(document.package.data(), document.package.size());
            std::unique_ptr<SVGDOM> tree = parser.buildDOM(package);
            sink += tree && tree->getRoot();
        }
    };
    auto parseTexts = [&] {
        for (const Document& document : documents) {
            std::unique_ptr<SVGDOM> tree = parser.createSVGDOM(document.text.data(), document.text.size());
            sink += tree && tree->getRoot();
        }
    };
    std::vector<double> readTimes;
    std::vector<double> parseTimes;
    // One warm-up round of each, then alternating rounds.
    for (int round = 0; round <= rounds; ++round) {
        const double read = secondsOf(readPackages);
        const double parse = secondsOf(parseTexts);
        if (round > 0) {
            readTimes.push_back(read);
            parseTimes.push_back(parse);
        }
    }

    size_t textBytes = 0;
    size_t packageBytes = 0;
    for (const Document& document : documents) {
        textBytes += document.text.size();
        packageBytes += document.package.size();
    }
    const double files = static_cast<double>(documents.size());
    const double read = median(readTimes);
    const double parse = median(parseTimes);
    const double speedup = read > 0 ? parse / read : 0;
    printf("%zu files (%zu not convertible, left out), median of %d rounds (checksum %zu)\n",
           documents.size(),
           left,
           rounds,
           sink);
    printf("%-32s %9s %12s\n", "case", "cpu s", "files/s");
    printf("%-32s %9.4f %12.0f\n", "read packages into trees", read, read > 0 ? files / read : 0);
    printf("%-32s %9.4f %12.0f\n", "parse SVG text into trees", parse, parse > 0 ? files / parse : 0);
    printf("packages read %.2f x faster than SVG is parsed (target at least 5)%s\n",
           speedup,
           speedup < 5.0 ? " TIME-TARGET-MISSED" : "");
    printf("bytes: packages %zu, SVG %zu, packages are %.1f%% of the SVG\n",
           packageBytes,
           textBytes,
           textBytes > 0 ? 100.0 * static_cast<double>(packageBytes) / static_cast<double>(textBytes) : 0.0);
    return 0;
}
