// svdconv's lines on lost content: one warning per input, the count at the end of a directory
// run, --strict and --quiet with their exit statuses, and over the corpus.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "svd_compiler.h"
#include "svd_driver.h"
#include "svd_test_files.h"
#include "support/run_program.h"

namespace fs = std::filesystem;

namespace {

// A single rect; the tests expect no warning and no lost-content count for it.
const std::string kClean = R"(<svg><rect width="1" height="1"/></svg>)";
// Holds one <text> element and one stroke-dasharray, which the tests expect summed up as "<text>
// x1, stroke-dasharray x1".
const std::string kLossy = R"(<svg><text>a</text><path d="M0 0" stroke-dasharray="2"/></svg>)";
// A vector drawable whose one clip-path is expected to be reported as "<clip-path> x1".
const std::string kLossyVector =
    R"(<vector android:width="1dp" android:height="1dp"><clip-path android:pathData="M0 0"/></vector>)";

// Passes workingDir on to runProgram; the ProgramRun holds the exit status and the text of both
// output streams.
ProgramRun svdconv(const std::vector<std::string>& arguments, const std::string& workingDir = "") {
    return runProgram(SVDCONV_EXE, arguments, workingDir);
}

// getline drops each '\n', so a trailing newline adds no empty line and empty text gives no lines;
// this is why a directory run's count line can be read as lines.back().
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The expected form of a lost-content line, e.g. "svdconv: <path>: warning: <clip-path> x1".
std::string warning(const std::string& path, const std::string& summary) {
    return "svdconv: " + path + ": warning: " + summary;
}

// Lost content alone is no failure: the status stays success, the warning goes only to standard
// error and the .svd package is still written beside the input.
TEST(LossReport, OneWarningLinePerInputThatLostContent) {
    TempDir dir;
    const ProgramRun lossy = svdconv({dir.write("lossy.svg", kLossy)});
    EXPECT_EQ(lossy.status, kSvdconvSuccess);
    EXPECT_EQ(lossy.err, warning(dir.file("lossy.svg"), "<text> x1, stroke-dasharray x1") + "\n");
    EXPECT_TRUE(lossy.out.empty());
    EXPECT_TRUE(fs::exists(dir.file("lossy.svd")));

    const ProgramRun vector = svdconv({dir.write("v.xml", kLossyVector)});
    EXPECT_EQ(vector.status, kSvdconvSuccess);
    EXPECT_EQ(vector.err, warning(dir.file("v.xml"), "<clip-path> x1") + "\n");

    const ProgramRun clean = svdconv({dir.write("clean.svg", kClean)});
    EXPECT_EQ(clean.status, kSvdconvSuccess);
    EXPECT_TRUE(clean.err.empty()) << clean.err;
}

TEST(LossReport, DirectoryRunEndsWithTheCountOfConvertedOrFailedFiles) {
    TempDir dir;
    dir.write("in/clean.svg", kClean);
    dir.write("in/lossy.svg", kLossy);
    dir.write("in/lossy.xml", kLossyVector);
    dir.write("in/layout.xml", "<LinearLayout/>");  // passed over: not counted
    dir.write("in/notes.txt", "text");              // skipped: not counted
    dir.write("in/broken.svg", "<html/>");          // failed: counted
    // Only broken.svg fails, and that one failure makes the whole run's status kSvdconvFailed even
    // though the other files convert.
    const ProgramRun run = svdconv({dir.file("in")});
    EXPECT_EQ(run.status, kSvdconvFailed);
    std::vector<std::string> lines = linesOf(run.err);
    // Three per-file lines (broken.svg and two warnings; clean.svg adds none) plus the count line.
    ASSERT_EQ(lines.size(), 4u) << run.err;
    // Two lossy files out of the four counted: clean.svg, lossy.svg, lossy.xml and broken.svg.
    // layout.xml and notes.txt are not in the total.
    EXPECT_EQ(lines.back(), "svdconv: 2 of 4 files lost content");
    lines.pop_back();
    std::sort(lines.begin(), lines.end());  // in the order the directory lists its files
    // The expected list is written in sorted order: every line shares the prefix up to "in/", then
    // "broken" sorts before "lossy.svg", which sorts before "lossy.xml".
    EXPECT_EQ(lines,
              (std::vector<std::string>{
                  "svdconv: " + dir.file("in/broken.svg") + ": holds no \"svg\" element",
                  warning(dir.file("in/lossy.svg"), "<text> x1, stroke-dasharray x1"),
                  warning(dir.file("in/lossy.xml"), "<clip-path> x1"),
              }));

    // Without lost content, no count.
    dir.write("clean/a.svg", kClean);
    const ProgramRun clean = svdconv({dir.file("clean")});
    EXPECT_EQ(clean.status, kSvdconvSuccess);
    EXPECT_TRUE(clean.err.empty()) << clean.err;
}

TEST(LossReport, StrictFailsTheInputWithItsOwnStatusAndWritesNoPackage) {
    TempDir dir;
    const std::string lossy = dir.write("lossy.svg", kLossy);
    // An existing package at the output path; each strict run below must leave its three bytes
    // unchanged.
    const std::string kept = dir.write("out.svd", "old");
    // Options may come anywhere.
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--strict", lossy, dir.file("out")},
                                                      {lossy, "--strict", dir.file("out")},
                                                      {lossy, dir.file("out"), "--strict"}}) {
        const ProgramRun run = svdconv(arguments);
        EXPECT_EQ(run.status, kSvdconvLostContent);
        EXPECT_EQ(run.err, warning(lossy, "<text> x1, stroke-dasharray x1") + "\n");
        EXPECT_EQ(readBytes(kept), Bytes({'o', 'l', 'd'}));
    }
    EXPECT_EQ(svdconv({"--strict", dir.write("clean.svg", kClean)}).status, kSvdconvSuccess);
    EXPECT_TRUE(fs::exists(dir.file("clean.svd")));

    // A directory run goes on; the clean file gets its package.
    dir.write("in/clean.svg", kClean);
    dir.write("in/lossy.svg", kLossy);
    const ProgramRun run = svdconv({"--strict", dir.file("in")});
    // --strict turns the directory run's status into kSvdconvLostContent, and the count line is
    // still printed last.
    EXPECT_EQ(run.status, kSvdconvLostContent);
    EXPECT_EQ(linesOf(run.err).back(), "svdconv: 1 of 2 files lost content");
    EXPECT_TRUE(fs::exists(dir.file("in/clean.svd")));
    // The lossy file gets no package, while the clean file beside it does.
    EXPECT_FALSE(fs::exists(dir.file("in/lossy.svd")));
    // A failure outweighs lost content.
    dir.write("in/broken.svg", "<html/>");
    // The same directory plus a failing file gives kSvdconvFailed, not kSvdconvLostContent; this
    // time --strict comes after the path.
    EXPECT_EQ(svdconv({dir.file("in"), "--strict"}).status, kSvdconvFailed);
}

TEST(LossReport, QuietSilencesTheLinesButNotTheStatus) {
    TempDir dir;
    dir.write("in/lossy.svg", kLossy);
    dir.write("in/lossy.xml", kLossyVector);
    for (const std::string& input : {dir.file("in"), dir.file("in/lossy.svg")}) {
        const ProgramRun quiet = svdconv({input, "--quiet"});
        EXPECT_EQ(quiet.status, kSvdconvSuccess);
        // No warning and no count line, yet the status is the same as for a run without --quiet.
        EXPECT_TRUE(quiet.err.empty()) << quiet.err;
        const ProgramRun strict = svdconv({"--quiet", input, "--strict"});
        EXPECT_EQ(strict.status, kSvdconvLostContent);
        EXPECT_TRUE(strict.err.empty()) << strict.err;
    }
    EXPECT_TRUE(fs::exists(dir.file("in/lossy.svd")));
    // A failure still says why.
    dir.write("in/broken.svg", "<html/>");
    // The failure line is all of standard error, so the failed directory run's count line stays
    // silent as well.
    EXPECT_EQ(svdconv({"--quiet", dir.file("in")}).err,
              "svdconv: " + dir.file("in/broken.svg") + ": holds no \"svg\" element\n");
}

TEST(LossReport, OptionNamesAreInputsWhenSuchFilesExist) {
    TempDir dir;
    // Without such a file: an option, and the default input is missing.
    EXPECT_EQ(svdconv({"--quiet"}, dir.path().string()).status, kSvdconvMissingInput);
    dir.write("--quiet", kLossy);
    // Now the same argument names an existing file and is taken as the input.
    const ProgramRun run = svdconv({"--quiet"}, dir.path().string());
    EXPECT_EQ(run.status, kSvdconvSuccess);  // an input without a converted extension
    EXPECT_TRUE(run.err.empty()) << run.err;
}

TEST(LossReport, HelpListsTheOptions) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--help"}, {"--quiet", "-h"}, {"--strict", "--help"}}) {
        const ProgramRun run = svdconv(arguments);
        EXPECT_EQ(run.status, kSvdconvSuccess);
        // Help goes to standard output and names both options and exit status 3; other options
        // before -h or --help don't stop it.
        EXPECT_NE(run.out.find("--strict"), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("--quiet"), std::string::npos);
        EXPECT_NE(run.out.find("status 3"), std::string::npos);
    }
}

// Every folder of the corpus converted in directory mode: the files that lose content, as the
// compiler reports them, get one warning line each, the others none, and the count agrees. The
// icon sets lose nothing.
TEST(LossReportCorpus, WarnsExactlyForTheFilesThatLoseContent) {
    const fs::path corpus = CORPUS_DIR;
    if (!fs::is_directory(corpus / "svg")) {
        GTEST_SKIP() << "no corpus at " << corpus;
    }
    // Each folder that holds at least one corpus .svg or .xml file, listed once, in sorted path
    // order.
    std::set<fs::path> folders;
    for (const char* kind : {"svg", "vd", "avd"}) {
        for (const char* extension : {".svg", ".xml"}) {
            for (const fs::path& file : corpusFiles(corpus / kind, extension)) {
                folders.insert(file.parent_path());
            }
        }
    }
    TempDir out;
    // One compiler and one package are reused for every file; clearing the package after each
    // compile keeps one file's records out of the next file's.
    SVDCompiler compiler;
    SVDPackage package;
    size_t warned = 0;
    for (const fs::path& folder : folders) {
        SCOPED_TRACE(folder.string());
        std::set<std::string> expected;
        size_t converted = 0;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            // Canonical, so the expected warnings carry the path in the form the test compares
            // against svdconv's lines.
            const std::string path = fs::canonical(entry.path()).string();
            const std::string extension = entry.path().extension().string();
            // Only regular .svg and .xml files are compiled here; anything else adds neither a
            // warning nor a count.
            if (!entry.is_regular_file() || (extension != ".svg" && extension != ".xml")) {
                continue;
            }
            const SVDCompileResult result =
                extension == ".svg" ? compiler.compileSVG(path, package) : compiler.compileXML(path, package, true);
            package.clear();
            // Every result except PassedOver counts toward the total, failures included, just as
            // broken.svg did in the directory test.
            converted += result.status == SVDCompileResult::PassedOver ? 0 : 1;
            // A warning is expected only for a file that compiled and recorded losses, and its
            // text is the compiler's own summary.
            if (result.status == SVDCompileResult::Compiled && !compiler.getLosses().empty()) {
                expected.insert(warning(path, compiler.getLosses().summary()));
            }
        }
        const ProgramRun run = svdconv({folder.string(), out.path().string()});
        std::set<std::string> warnings;
        std::string count;
        // Lines are sorted into warnings and the count line; failure lines belong to neither.
        for (const std::string& line : linesOf(run.err)) {
            if (line.find(": warning: ") != std::string::npos) {
                warnings.insert(line);
            } else if (line.find("files lost content") != std::string::npos) {
                count = line;
            }
        }
        EXPECT_EQ(warnings, expected);
        // E.g. 3 lossy files among 40 converted give "svdconv: 3 of 40 files lost content"; with
        // no lossy file there must be no count line at all.
        EXPECT_EQ(count,
                  expected.empty() ? ""
                                   : "svdconv: " + std::to_string(expected.size()) + " of " +
                                         std::to_string(converted) + " files lost content");
        warned += warnings.size();
        if (folder.string().find("icons") != std::string::npos) {
            // The streamed *expected.begin() is evaluated only when the expectation fails, that
            // is, only when the set is not empty.
            EXPECT_TRUE(expected.empty()) << *expected.begin();
        }
    }
    // At least one warning over the whole corpus, so the test cannot pass by never producing one.
    EXPECT_GT(warned, 0u);
}

}  // namespace
