// Help and version of every program: -h and --help print a usage that fits one 24-line screen
// and names every mode and option; --version prints the project's version.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "restools_version.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace {

struct ProgramCase {
    const char* name;
    const char* path;
    std::vector<std::string> words;  // every mode and option the usage must name
};

const ProgramCase kPrograms[] = {
    {"qimconv", QIMCONV_EXE, {"directory", "compress", "format", "tiled", "png-config.json", "--help", "--version"}},
    {"svdconv", SVDCONV_EXE, {"input", "output", "--strict", "--quiet", "--depfile", "--help", "--version"}},
    {"resmerge", RESMERGE_EXE, {"[-c]", "--filter", "-cd", "-x", "-patch", "-apply", "-dump", "--help", "--version"}},
    {"resview",
     RESVIEW_EXE,
     {"INPUT", "-o", "--size", "--width", "--height", "--background", "--time", "--frames", "--duration", "--fps",
      ".webp", "--help", "--version"}},
};

class ProgramText : public ::testing::TestWithParam<ProgramCase> {};

std::string caseName(const ::testing::TestParamInfo<ProgramCase>& info) { return info.param.name; }

TEST_P(ProgramText, HelpFitsOneScreenAndNamesEveryModeAndOption) {
    const ProgramCase& program = GetParam();
    TempDir dir;  // no file there is named like an option, where some programs would take it as a path
    for (const char* option : {"-h", "--help"}) {
        const ProgramRun run = runProgram(program.path, {option}, dir.path().string());
        SCOPED_TRACE(option);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_LE(std::count(run.out.begin(), run.out.end(), '\n'), 24) << run.out;
        for (const std::string& word : program.words)
            EXPECT_NE(run.out.find(word), std::string::npos) << word << " missing from\n" << run.out;
    }
}

TEST_P(ProgramText, VersionIsTheProjectVersion) {
    const ProgramCase& program = GetParam();
    TempDir dir;
    const ProgramRun run = runProgram(program.path, {"--version"}, dir.path().string());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, std::string(program.name) + " " + kRestoolsVersion + "\n");
    EXPECT_NE(std::string(kRestoolsVersion), "");
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramText, ::testing::ValuesIn(kPrograms), caseName);

// The help words stay paths where a file has their name: "resmerge --help" beside a folder
// "--help" packs it, as a lone argument always did, instead of printing the usage.
TEST(ResmergeHelp, ALoneArgumentNamingAFolderIsStillPacked) {
    TempDir dir;
    dir.write("--help/manifest.json", std::string(R"({"package": "com.example.help"})"));
    dir.write("--help/a.txt", std::string("a"));
    const ProgramRun run = runProgram(RESMERGE_EXE, {"--help"}, dir.path().string());
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.out.find("Usage"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(dir.file("--help/com.example.help.mox")));
}

}  // namespace
