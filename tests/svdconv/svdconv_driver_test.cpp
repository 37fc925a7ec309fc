// The svdconv command line: argument table, single-file and directory modes, output naming,
// failures and their exit statuses, help.
#include <gtest/gtest.h>

#include "svd_driver.h"
#include "svd_test_files.h"
#include "support/run_program.h"

namespace fs = std::filesystem;

namespace {

const std::string kOneRecord = "<svg/>";
const std::string kThreeRecords = "<svg><g><rect/></g></svg>";

struct RunResult {
    int status;
    std::string out;
    std::string errors;
};

// Runs the program in workingDir (the tests' own when empty).
RunResult svdconv(const std::vector<std::string>& arguments, const std::string& workingDir = "") {
    const ProgramRun run = runProgram(SVDCONV_EXE, arguments, workingDir);
    return {run.status, run.out, run.err};
}

// Number of records of a package file, from its first four bytes.
uint32_t recordCount(const std::string& path) {
    Bytes bytes = readBytes(path);
    return bytes.size() < 4 ? 0 : bytes[0] | bytes[1] << 8 | bytes[2] << 16 | bytes[3] << 24;
}

size_t lineCount(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

TEST(SvdconvDriverTest, SingleFileOutputNaming) {
    TempDir dir;
    dir.write("input.svg", kOneRecord);
    RunResult run = svdconv({}, dir.path().string());
    EXPECT_EQ(run.status, kSvdconvSuccess);
    EXPECT_TRUE(run.errors.empty());
    EXPECT_EQ(recordCount(dir.file("input.svd")), 1u);

    fs::create_directory(dir.file("a"));
    dir.write("a/b.svg", kThreeRecords);
    EXPECT_EQ(svdconv({dir.file("a/b.svg")}).status, kSvdconvSuccess);
    EXPECT_EQ(recordCount(dir.file("a/b.svd")), 3u);

    EXPECT_EQ(svdconv({dir.file("a/b.svg"), dir.file("named.bin")}).status, kSvdconvSuccess);
    EXPECT_EQ(recordCount(dir.file("named.svd")), 3u);

    // An output naming a directory: the package goes beside it, not into it.
    fs::create_directory(dir.file("out"));
    EXPECT_EQ(svdconv({dir.file("a/b.svg"), dir.file("out")}).status, kSvdconvSuccess);
    EXPECT_TRUE(fs::is_regular_file(dir.file("out.svd")));
    EXPECT_TRUE(fs::is_empty(dir.file("out")));
}

// The extension is that of the last component only, from its last dot.
TEST(SvdconvDriverTest, OutputExtensionIsReplacedInTheLastComponent) {
    const struct {
        const char* output;
        const char* written;
    } cases[] = {
        {"x.tar.gz", "x.tar.svd"},
        {"dir.d/name", "dir.d/name.svd"},
        {"dir.d/.hidden", "dir.d/.hidden.svd"},
        {"dir.d/name.", "dir.d/name.svd"},
    };
    TempDir dir;
    dir.write("in.svg", kOneRecord);
    fs::create_directory(dir.file("dir.d"));
    for (const auto& c : cases) {
        EXPECT_EQ(svdconv({dir.file("in.svg"), dir.file(c.output)}).status, kSvdconvSuccess) << c.output;
        EXPECT_EQ(recordCount(dir.file(c.written)), 1u) << c.output;
    }
}

TEST(SvdconvDriverTest, UnknownExtensionsAreLeftAlone) {
    TempDir dir;
    for (const char* name : {"x.SVG", "x.svgz", "x.txt", "noext", "v.XML", ".svg"}) {
        dir.write(name, kOneRecord);
        RunResult run = svdconv({dir.file(name)});
        EXPECT_EQ(run.status, kSvdconvSuccess) << name;
        EXPECT_TRUE(run.errors.empty()) << name;
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 6);
}

TEST(SvdconvDriverTest, DirectoryMode) {
    TempDir dir;
    fs::create_directories(dir.file("in/sub"));
    dir.write("in/a.svg", kOneRecord);
    dir.write("in/b.svg", kThreeRecords);
    dir.write("in/c.png", "not converted");
    dir.write("in/layout.xml", "<LinearLayout/>");
    dir.write("in/sub/d.svg", kOneRecord);

    EXPECT_EQ(svdconv({dir.file("in")}).status, kSvdconvSuccess);
    // Each package holds only its own input's records.
    EXPECT_EQ(recordCount(dir.file("in/a.svd")), 1u);
    EXPECT_EQ(recordCount(dir.file("in/b.svd")), 3u);
    EXPECT_FALSE(fs::exists(dir.file("in/sub/d.svd")));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.file("in")), {}), 7);

    // A link to a directory is a directory too.
    fs::create_directory_symlink(dir.file("in/sub"), dir.file("in/link.svg"));

    fs::create_directory(dir.file("out"));
    EXPECT_EQ(svdconv({dir.file("in"), dir.file("out/")}).status, kSvdconvSuccess);
    EXPECT_EQ(recordCount(dir.file("out/a.svd")), 1u);
    EXPECT_EQ(recordCount(dir.file("out/b.svd")), 3u);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.file("out")), {}), 2);

    // An output that is not a directory: every input writes to the same package.
    EXPECT_EQ(svdconv({dir.file("in"), dir.file("one.x")}).status, kSvdconvSuccess);
    uint32_t count = recordCount(dir.file("one.svd"));
    EXPECT_TRUE(count == 1 || count == 3) << count;
}

TEST(SvdconvDriverTest, FailuresAreReported) {
    TempDir dir;
    struct Case {
        const char* name;
        const char* content;
    };
    for (const Case& c : {Case{"empty.svg", ""}, Case{"noroot.svg", "<g><rect/></g>"}}) {
        RunResult run = svdconv({dir.write(c.name, c.content)});
        EXPECT_EQ(run.status, kSvdconvFailed) << c.name;
        EXPECT_EQ(lineCount(run.errors), 1u) << run.errors;
        EXPECT_NE(run.errors.find(dir.file(c.name)), std::string::npos) << run.errors;
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 2);

    // Directory mode goes on after a failed input and fails at the end.
    dir.write("good.svg", kOneRecord);
    RunResult run = svdconv({dir.path()});
    EXPECT_EQ(run.status, kSvdconvFailed);
    EXPECT_EQ(lineCount(run.errors), 2u) << run.errors;
    EXPECT_EQ(recordCount(dir.file("good.svd")), 1u);

    RunResult missing = svdconv({dir.file("missing.svg")});
    EXPECT_EQ(missing.status, kSvdconvMissingInput);
    EXPECT_EQ(lineCount(missing.errors), 1u);
}

TEST(SvdconvDriverTest, WriteFailureEndsTheRun) {
    TempDir dir;
    fs::create_directory(dir.file("in"));
    dir.write("in/a.svg", kOneRecord);
    dir.write("in/b.svg", kOneRecord);
    // Directories in the way of both packages: the first write fails and the run stops there.
    fs::create_directories(dir.file("out/a.svd"));
    fs::create_directory(dir.file("out/b.svd"));
    RunResult run = svdconv({dir.file("in"), dir.file("out")});
    EXPECT_NE(run.status, kSvdconvSuccess);
    EXPECT_EQ(lineCount(run.errors), 1u) << run.errors;
    EXPECT_NE(run.errors.find("Failed to write"), std::string::npos) << run.errors;

    RunResult noDirectory = svdconv({dir.file("in/a.svg"), dir.file("missing/out")});
    EXPECT_EQ(noDirectory.status, kSvdconvFailed);
    EXPECT_NE(noDirectory.errors.find("Failed to write 4 bytes to output stream! Wrote 0"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir.file("missing")));
}

TEST(SvdconvDriverTest, Help) {
    for (const char* option : {"-h", "--help"}) {
        RunResult run = svdconv({option});
        EXPECT_EQ(run.status, kSvdconvSuccess);
        EXPECT_EQ(run.out.rfind("Usage: svdconv", 0), 0u) << run.out;
    }
    // A file of that name is an input like any other.
    TempDir dir;
    dir.write("-h", kOneRecord);
    RunResult run = svdconv({"-h"}, dir.path().string());
    EXPECT_EQ(run.status, kSvdconvSuccess);
    EXPECT_TRUE(run.out.empty());
}

}  // namespace
