// qimconv driver: converts one PNG file, or every eligible PNG of a directory, into .qim files.
#include "path_text.h"
#include "progress_line.h"
#include "qim_factor.h"
#include "qim_format.h"
#include "restools_version.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char kUsageHead[] =
    "usage: qimconv [input.png [output [compress [format [tiled]]]]]\n"
    "       qimconv directory [compress [format [tiled]]]\n"
    "       qimconv -h | --help | --version\n"
    "Converts PNG images into .qim files. png-config.json beside the input may set\n"
    "compress, format and tiled per file name or under \"global\".\n";

// The format line comes from the table of codes the writer accepts, so the two cannot differ.
void printUsage() {
    std::cout << kUsageHead << "format:";
    const char* separator = " ";
    for (const QimFormat::Row& row : QimFormat::kRows) {
        std::cout << separator << unsigned(row.code) << ' ' << row.description;
        separator = ", ";
    }
    std::cout << '\n';
}

// ".png" but not ".9.png" (nine-patch images are never converted); case-sensitive.
bool isEligible(const std::string& path) {
    return path.size() > 3 && endsWith(path, ".png") && !(path.size() > 6 && endsWith(path, ".9.png"));
}

long settingArg(const char* text) { return std::strtol(text, nullptr, 10); }

// Applies the compress, format and tiled arguments that are present, starting at argv[first].
void applySettings(QimFactor& factor, int argc, char** argv, int first) {
    if (argc > first) factor.compress = int(settingArg(argv[first])) != 0;
    // The format is one byte: only the low 8 bits of the number count (257 means 1), as in png-config.json.
    if (argc > first + 1) factor.format = uint8_t(settingArg(argv[first + 1]));
    if (argc > first + 2) factor.tiled = int(settingArg(argv[first + 2])) != 0;
}

bool checkFormat(const QimFactor& factor, const std::string& input) {
    if (QimFormat::hasPixelData(factor.format)) return true;
    std::cerr << "qimconv: " << input << ": format " << unsigned(factor.format) << " has no pixel data\n";
    return false;
}

// A refused or undecodable input returns -1 (exit status 255), not the 1 of a stopped directory run:
// scripts that convert one file at a time test for 255.
int convertFile(QimFactor& factor, const fs::path& input, int argc, char** argv) {
    if (!isEligible(input.string())) {
        std::cerr << "qimconv: " << input.string() << ": not a .png file (or a .9.png image)\n";
        return -1;
    }
    fs::path output = argc > 2 ? argv[2] : "./output.qim";
    if (!output.has_parent_path()) output = input.parent_path() / output;
    if (!output.has_filename()) output /= input.filename();
    output.replace_extension(".qim");

    applySettings(factor, argc, argv, 3);
    if (!factor.decodeFromFile(input.string())) {
        std::cerr << "qimconv: " << input.string() << ": not a valid PNG image\n";
        return -1;
    }
    if (!checkFormat(factor, input.string())) return 1;
    if (!factor.encodeToFile(output.string())) {
        std::cerr << "qimconv: could not write " << output.string() << "\n";
        return 1;
    }
    return 0;
}

// Listed before converting, in directory order, so that the progress line knows the total.
std::vector<fs::path> eligibleFiles(const fs::path& directory) {
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
        if (!entry.is_directory() && isEligible(entry.path().string())) files.push_back(entry.path());
    }
    return files;
}

int convertDirectory(QimFactor& factor, const fs::path& directory, int argc, char** argv) {
    const std::vector<fs::path> files = eligibleFiles(directory);
    ProgressLine progress("qimconv");  // wiped by every message on standard error
    progress.setTotal(files.size());
    for (size_t done = 0; done < files.size(); ++done) {
        const std::string path = files[done].string();
        progress.show(done, path);
        fs::path output = files[done];
        output.replace_extension(".qim");

        factor.reset();
        applySettings(factor, argc, argv, 2);
        if (!factor.decodeFromFile(path)) {
            // Exact text, in Chinese, no program name: tooling on devices and in scripts matches it.
            std::cerr << "[" << path << "]不是合法的 png 图片\n";
            return 1;
        }
        if (!checkFormat(factor, path)) return 1;
        if (!factor.encodeToFile(output.string())) {
            std::cerr << "qimconv: could not write " << output.string() << "\n";
            return 1;
        }
    }
    return 0;
}

int run(int argc, char** argv) {
    QimFactor factor;
    fs::path input = argc > 1 ? argv[1] : "./input.png";
    if (!fs::exists(input)) {
        const std::string arg = input.string();
        if (arg == "-h" || arg == "--help") {
            printUsage();
            return 0;
        }
        if (arg == "--version") {
            std::cout << "qimconv " << kRestoolsVersion << '\n';
            return 0;
        }
        std::cerr << "qimconv: " << arg << ": no such file or directory\n";
        return -1;
    }
    input = fs::canonical(input);
    const bool batch = fs::is_directory(input);
    const fs::path config = batch ? input / "png-config.json" : input.parent_path() / "png-config.json";
    factor.loadConfig(config.c_str());
    return batch ? convertDirectory(factor, input, argc, argv) : convertFile(factor, input, argc, argv);
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const fs::filesystem_error& error) {
        std::cerr << "qimconv: " << error.what() << "\n";
        return 1;
    }
}
