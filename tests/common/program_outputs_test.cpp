// The outputs qimconv, svdconv and resview write through AtomicOutput, seen from outside the
// programs: onto a disk that fills up part way (SmallDisk) a run fails naming its output and
// leaves no file, cut or empty, and an earlier output as it was; two runs converting to the same
// output at the same time leave one whole output, one run's, never a mix.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <map>

#include "support/png_pixels.h"
#include "support/run_program.h"
#include "support/small_disk.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every regular file under root (hidden ones included), relative path to size.
std::map<std::string, uintmax_t> sizesUnder(const fs::path& root) {
    std::map<std::string, uintmax_t> sizes;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file()) sizes[fs::relative(entry.path(), root).string()] = entry.file_size();
    return sizes;
}

// A side x side picture of noise, seeded: it compresses to nothing, so every output made from it
// is large.
void writeNoisePng(const std::string& path, uint32_t side, uint32_t seed) {
    RgbaImage image{side, side, std::vector<uint8_t>(size_t(side) * side * 4)};
    uint32_t state = seed * 2654435761u + 1;
    for (uint8_t& byte : image.rgba) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        byte = uint8_t(state);
    }
    ASSERT_TRUE(writePngRgba(path, image));
}

// An SVG document of many shapes, their places seeded: a package of a few hundred kilobytes.
void writeBusySvg(const std::string& path, int seed) {
    std::ofstream out(path);
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"512\" height=\"512\">\n";
    for (int i = 0; i < 4000; ++i)
        out << "<path fill=\"#" << std::hex << (0x100000 + i * 37 + seed) << std::dec << "\" d=\"M"
            << (i * 7 + seed) % 512 << ' ' << i % 509 << " l10 " << seed + 3 << " q4 5 -9 -" << i % 11 << "z\"/>\n";
    out << "</svg>\n";
}

// One program writing one output from input "a" or input "b" in the test's folder.
struct OutputCase {
    const char* name;
    const char* program;
    std::vector<std::string> (*args)(const std::string& input, const std::string& output);
    const char* extension;  // of the inputs "a" and "b" (the output's is added by the program)
    const char* outputExtension;
};

// Makes the inputs a and b of the row in dir (resview's noise images come from qimconv).
void makeInputs(const OutputCase& row, const TempDir& dir) {
    for (const int seed : {1, 2}) {
        const std::string name = seed == 1 ? "a" : "b";
        if (std::string(row.extension) == ".svg") {
            writeBusySvg(dir.file(name + ".svg"), seed);
            continue;
        }
        writeNoisePng(dir.file(name + ".png"), 512, seed);
        if (std::string(row.extension) == ".qim") {
            ASSERT_EQ(runProgram(QIMCONV_EXE, {name + ".png", name, "0", "2"}, dir.path().string()).status, 0);
        }
    }
}

const OutputCase kCases[] = {
    {"Qimconv",
     QIMCONV_EXE,
     [](const std::string& in, const std::string& out) {
         return std::vector<std::string>{in, out, "0", "2"};
     },
     ".png",
     ".qim"},
    {"Svdconv",
     SVDCONV_EXE,
     [](const std::string& in, const std::string& out) {
         return std::vector<std::string>{in, out};
     },
     ".svg",
     ".svd"},
    {"Resview",
     RESVIEW_EXE,
     [](const std::string& in, const std::string& out) {
         return std::vector<std::string>{in, "-o", out + ".png"};
     },
     ".qim",
     ".png"},
};

class ProgramOutputs : public ::testing::TestWithParam<OutputCase> {};

TEST_P(ProgramOutputs, FullDiskFailsNamingTheOutputAndLeavesItAsItWas) {
    const OutputCase& row = GetParam();
    TempDir dir;
    makeInputs(row, dir);
    SmallDisk disk(dir.file("disk"));
    const std::string output = "disk/out" + std::string(row.outputExtension);
    dir.write(output, "earlier");

    const ProgramRun run =
        disk.run(64 << 10, row.program, row.args(std::string("a") + row.extension, "disk/out"), dir.path().string());
    EXPECT_EQ(run.signal, 0);
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.err.find("out" + std::string(row.outputExtension)), std::string::npos) << run.err;
    EXPECT_EQ(readFile(dir.file(output)), "earlier");
    EXPECT_EQ(sizesUnder(disk.folder()).size(), 1u) << (disk.mounted() ? "tmpfs" : "file size limit");
}

TEST_P(ProgramOutputs, TwoRunsToOneOutputLeaveOneRunsWholeFile) {
    const OutputCase& row = GetParam();
    TempDir dir;
    makeInputs(row, dir);
    const std::string a = std::string("a") + row.extension, b = std::string("b") + row.extension;
    // What each run writes on its own.
    ASSERT_EQ(runProgram(row.program, row.args(a, "solo-a"), dir.path().string()).status, 0);
    ASSERT_EQ(runProgram(row.program, row.args(b, "solo-b"), dir.path().string()).status, 0);
    const std::string fromA = readFile(dir.file("solo-a" + std::string(row.outputExtension)));
    const std::string fromB = readFile(dir.file("solo-b" + std::string(row.outputExtension)));
    ASSERT_NE(fromA, fromB);
    const size_t files = sizesUnder(dir.path()).size() + 1;

    for (int round = 0; round < 8; ++round) {
        auto other = std::async(std::launch::async,
                                [&] { return runProgram(row.program, row.args(b, "out"), dir.path().string()); });
        const ProgramRun one = runProgram(row.program, row.args(a, "out"), dir.path().string());
        const ProgramRun two = other.get();
        ASSERT_EQ(one.status, 0) << one.err;
        ASSERT_EQ(two.status, 0) << two.err;
        const std::string out = readFile(dir.file("out" + std::string(row.outputExtension)));
        EXPECT_TRUE(out == fromA || out == fromB) << "round " << round << ": " << out.size() << " bytes";
        EXPECT_EQ(sizesUnder(dir.path()).size(), files) << "a temporary file was left in round " << round;
    }
}

INSTANTIATE_TEST_SUITE_P(Programs,
                         ProgramOutputs,
                         ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<OutputCase>& info) { return std::string(info.param.name); });

}  // namespace
