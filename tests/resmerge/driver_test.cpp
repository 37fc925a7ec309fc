// The command line: option words, positional slots, mode choice, argument checks, batch mode.
#include <gtest/gtest.h>

#include "mox_files.h"
#include "resmerge_run.h"
#include "support/temp_dir.h"

namespace {
// A manifest naming package p, so packing res writes res/p.mox.
const Bytes kManifest = "{\"package\":\"p\"}";

// All cases share one empty directory and must fail with status 1 and only the listed line. Option
// words fill no path slot, so {"-c", "-x"} reports an empty path, and a 600-character path is
// echoed in full.
TEST(Driver, ArgumentChecks) {
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {{}, {"ResMergerMain: must indicator directory"}},
        {{"", ""}, {"ResMergerMain: path is invalid: "}},
        {{"-c", "-x"}, {"ResMergerMain: path is invalid: "}},
        {{"-patch", "a.mox"}, {"ResMergerMain: path is invalid: "}},
        {{"-apply", "a.mox", "b.mox"}, {"ResMergerMain: must indicator out file name"}},
        {{"-c", std::string(600, 'd')}, {"ResMergerMain: path is invalid: " + std::string(600, 'd')}},
    };
    TempDir dir;
    for (const auto& c : cases) {
        RunResult run = runResmerge(dir.path(), c.args);
        EXPECT_EQ(run.status, 1) << testing::PrintToString(c.args);
        EXPECT_TRUE(run.stampsValid);
        EXPECT_EQ(run.lines, c.lines) << testing::PrintToString(c.args);
    }
}

TEST(Driver, ModeChoiceAndPathNormalisation) {
    TempDir dir;
    dir.write("res/manifest.json", kManifest);
    dir.write("res/logo.svg", "<svg/>");
    // "-c" wins over "-x"; "--filter" works with "-c"; backslashes and trailing slashes go.
    RunResult run = runResmerge(dir.path(), {"-x", "--filter", "res\\\\", "-c"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.lines, (std::vector<std::string>{"ResMergerMain: generate finished"}));
    EXPECT_EQ(readFile(dir.file("res/p.mox")), goldenUnion("p", {{"manifest.json", kManifest}}));
    // "--filter" alone chooses no mode: packing, and empty arguments fill no slot.
    std::remove(dir.file("res/p.mox").c_str());
    ASSERT_EQ(runResmerge(dir.path(), {"", "--filter", "res"}).status, 0);
    EXPECT_EQ(readFile(dir.file("res/p.mox")), goldenUnion("p", {{"manifest.json", kManifest}}));
    // Extraction to the current directory for an input without separator.
    dir.write("p.mox", readFile(dir.file("res/p.mox")));
    // With no output slot, the union is extracted into p/ in the working directory.
    ASSERT_EQ(runResmerge(dir.path(), {"-x", "p.mox"}).status, 0);
    EXPECT_EQ(readFile(dir.file("p/manifest.json")), kManifest);
}

// Each subdirectory of apps is packed into a file named after its manifest's package, and
// loose.txt is skipped. The logged paths show the trailing slash of "apps/" is dropped before
// joining.
TEST(Driver, BatchModePacksEachSubdirectory) {
    TempDir dir;
    dir.write("apps/one/manifest.json", "{\"package\":\"one\"}");
    dir.write("apps/two/manifest.json", "{\"package\":\"two\"}");
    dir.write("apps/loose.txt", "not packed");
    RunResult run = runResmerge(dir.path(), {"-cd", "apps/"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.lines,
              (std::vector<std::string>{"ResMergerMain: process directory: apps/one",
                                        "ResMergerMain: process directory: apps/two",
                                        "ResMergerMain: generate finished"}));
    EXPECT_TRUE(exists(dir.file("apps/one/one.mox")));
    EXPECT_TRUE(exists(dir.file("apps/two/two.mox")));

    // A missing directory gives status 1, but the closing line is still printed last.
    RunResult missing = runResmerge(dir.path(), {"-cd", "nowhere"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.lines.back(), "ResMergerMain: generate finished");
}
}  // namespace
