// Times the reading layer over every SVG document below a folder against a baseline measured in
// the same run: reading the same files into memory and one memchr pass for '<' over each.
// Usage: svd_parse_bench <folder> [rounds]. Prints the median CPU seconds of both and their ratio.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "bench_rounds.h"
#include "values/svg_attribute_parser.h"
#include "values/svg_matrix.h"
#include "values/svg_path_data.h"
#include "values/svg_style_properties.h"
#include "xml/xml_parser.h"

namespace {

// Parses every attribute the way the element tree does: geometry by its own type, everything
// else as a presentation attribute of a fresh style per element.
class ReadingLayer : public XMLParser {
public:
    size_t checksum = 0;  // keeps the results observable

protected:
    void onStartElement(const char*) override { style_ = SVGStyleProperties(false); }
    void onAddAttribute(const char* name, const char* value) override {
        SVGAttributeParser parser(value);
        switch (kindOf(name)) {
        case Kind::path:
            checksum += parser.parse<std::vector<SVGPathCommand>>()->size();
            break;
        case Kind::transform:
            checksum += parser.parse<std::shared_ptr<SVGMatrix>>().has_value();
            break;
        case Kind::points:
            checksum += parser.parse<std::vector<tavix::gfx::Point<float>>>().has_value();
            break;
        case Kind::viewBox:
            checksum += parser.parse<std::vector<float>>().has_value();
            break;
        case Kind::length:
            checksum += parser.parse<SVGLength>()->unit;
            break;
        case Kind::presentation:
            checksum += style_.fromPresentationAttribute(name, value);
            break;
        }
    }
    void onContent(const char*, size_t length) override { checksum += length; }
    void onEndElement(const char*) override {}

private:
    enum class Kind { path, transform, points, viewBox, length, presentation };

    // One hash lookup per attribute, as an element's handler table would do.
    static Kind kindOf(const char* name) {
        static const std::unordered_map<std::string_view, Kind> kKinds = {
            {"d", Kind::path},
            {"transform", Kind::transform},
            {"gradientTransform", Kind::transform},
            {"points", Kind::points},
            {"viewBox", Kind::viewBox},
            {"x", Kind::length},
            {"y", Kind::length},
            {"width", Kind::length},
            {"height", Kind::length},
            {"rx", Kind::length},
            {"ry", Kind::length},
            {"cx", Kind::length},
            {"cy", Kind::length},
            {"r", Kind::length},
            {"x1", Kind::length},
            {"y1", Kind::length},
            {"x2", Kind::length},
            {"y2", Kind::length},
            {"offset", Kind::length},
        };
        const auto found = kKinds.find(name);
        return found == kKinds.end() ? Kind::presentation : found->second;
    }

    SVGStyleProperties style_{false};
};

// The tokenizer alone, for the share of the reading layer that is not attribute parsing.
class TokenizerOnly : public XMLParser {
public:
    size_t checksum = 0;

protected:
    void onStartElement(const char*) override { ++checksum; }
    void onAddAttribute(const char*, const char* value) override { checksum += value[0]; }
    void onContent(const char*, size_t length) override { checksum += length; }
    void onEndElement(const char*) override {}
};

struct FileCloser {
    void operator()(FILE* file) const { fclose(file); }
};

// The baseline: the file into a reused buffer, then one memchr pass counting '<'.
size_t readAndScan(const std::string& path, std::vector<char>& buffer) {
    std::unique_ptr<FILE, FileCloser> file(fopen(path.c_str(), "r"));
    if (!file) {
        return 0;
    }
    buffer.resize(std::filesystem::file_size(path) + 1);
    const size_t size = fread(buffer.data(), 1, buffer.size() - 1, file.get());
    size_t count = 0;
    for (const char *p = buffer.data(), *end = p + size;
         (p = static_cast<const char*>(memchr(p, '<', static_cast<size_t>(end - p)))) != nullptr;
         ++p) {
        ++count;
    }
    return count;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: %s <folder> [rounds]\n", argv[0]);
        return 2;
    }
    const int rounds = argc > 2 ? atoi(argv[2]) : 15;
    const std::vector<std::string> files = svgFilesBelow(argv[1]);
    if (files.empty() || rounds < 1) {
        fprintf(stderr, "no .svg files below %s (or no rounds)\n", argv[1]);
        return 1;
    }

    std::vector<double> tokenizeTimes;
    std::vector<double> parseTimes;
    std::vector<double> baseTimes;
    size_t sink = 0;
    std::vector<char> buffer;
    auto readAll = [&](auto layerType) {
        for (const std::string& file : files) {
            decltype(layerType) layer;
            if (!layer.parser(file)) {
                fprintf(stderr, "cannot read %s\n", file.c_str());
            }
            sink += layer.checksum;
        }
    };
    // One warm-up round of each, then alternating rounds.
    for (int round = 0; round <= rounds; ++round) {
        const double tokenize = secondsOf([&] { readAll(TokenizerOnly()); });
        const double parse = secondsOf([&] { readAll(ReadingLayer()); });
        const double base = secondsOf([&] {
            for (const std::string& file : files) {
                sink += readAndScan(file, buffer);
            }
        });
        if (round > 0) {
            tokenizeTimes.push_back(tokenize);
            parseTimes.push_back(parse);
            baseTimes.push_back(base);
        }
    }
    const double base = median(baseTimes);
    printf("%zu files, median of %d rounds, baseline %.4f s (checksum %zu)\n", files.size(), rounds, base, sink);
    printf("%-28s %9s %9s %6s %6s\n", "case", "cpu s", "base s", "ratio", "target");
    const double tokenize = median(tokenizeTimes);
    printf("%-28s %9.4f %9.4f %6.2f %6s\n", "tokenize only", tokenize, base, tokenize / base, "-");
    const double parse = median(parseTimes);
    const double ratio = parse / base;
    printf("%-28s %9.4f %9.4f %6.2f %6.1f%s\n",
           "tokenize+attributes+paths",
           parse,
           base,
           ratio,
           4.0,
           ratio > 4.0 ? " TIME-TARGET-MISSED" : "");
    return 0;
}
