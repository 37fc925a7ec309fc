// Applying patches that do not fit the union file, and outputs that stay untouched.
#include <gtest/gtest.h>

#include "mox_files.h"
#include "resmerge_run.h"
#include "support/temp_dir.h"

namespace {
// The base union for every apply case: package com.example.app with entries a, b and c, where c is
// empty.
const Bytes kUnion = goldenUnion("com.example.app", {{"a", "1"}, {"b", "22"}, {"c", ""}});

struct ApplyCase {
    const char* name;
    Bytes patch;
    std::vector<std::string> lines;  // the log lines of the operation, closing line excluded
};

// Each patch must be refused with exit status 1 and exactly its listed lines plus the closing
// line. out.mox must keep "earlier", and the folder must hold only the three files written here.
TEST(Apply, PatchesThatDoNotFitAreRefusedAndWriteNothing) {
    const std::string dashNote = "ResMerger: the mox file is not near to the patch mox, please check";
    // The two cut-short patches are truncated to fixed byte lengths. The first fails while its
    // head info is read, and the second fails only while an entry's content is read.
    const std::vector<ApplyCase> cases = {
        {"lost entry missing",
         goldenPatch("com.example.app", {{"a", 1}, {"x", 1}}, {}, {}),
         {"ResMerger: cannot found file in other list: x", dashNote}},
        {"modified entry missing",
         goldenPatch("com.example.app", {}, {}, {{"b", "zz"}, {"y", "1"}}),
         {"ResMerger: cannot found file in other list: y",
          "ResMerger: cannot found file in othrer list: y",
          "ResMerger: cannot found update file in moxfile, cause is not near to patch mox app"}},
        {"added entry already there", goldenPatch("com.example.app", {}, {{"b", "33"}}, {}), {dashNote}},
        {"patch cut short",
         goldenPatch("com.example.app", {}, {{"n", "new"}}, {}).substr(0, 3 * 176 + 5),
         {"ResMerger: read head info failed: p.mox", "ResMerger: read p.mox failed"}},
        {"content past the end",
         goldenPatch("com.example.app", {}, {{"n", "new"}}, {}).substr(0, 704 + 13 + 1),
         {"ResMerger: read file failed: n", "ResMerger: flush new file failed"}},
    };
    // A fresh TempDir per case keeps one case's files out of the next.
    for (const auto& c : cases) {
        TempDir dir;
        dir.write("u.mox", kUnion);
        dir.write("p.mox", c.patch);
        dir.write("out.mox", "earlier");
        RunResult run = runResmerge(dir.path(), {"-apply", "u.mox", "p.mox", "out.mox"});
        EXPECT_EQ(run.status, 1) << c.name;
        std::vector<std::string> expected = c.lines;
        expected.push_back("ResMergerMain: generate finished");
        EXPECT_EQ(run.lines, expected) << c.name;
        EXPECT_EQ(readFile(dir.file("out.mox")), "earlier") << c.name;
        // The three entries are u.mox, p.mox and out.mox. Anything more is a leftover from
        // writing.
        EXPECT_EQ(listTree(dir.path()).size(), 3u) << c.name << ": no temporary file is left";
    }
}

TEST(Apply, NeitherInputIsAUnion) {
    TempDir dir;
    const Bytes patch = goldenPatch("com.example.app", {}, {{"n", "new"}}, {});
    dir.write("p.mox", patch);
    dir.write("q.mox", patch);
    RunResult run = runResmerge(dir.path(), {"-apply", "p.mox", "q.mox", "out.mox"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.lines,
              (std::vector<std::string>{"ResMerger: p.mox is not mox normal file",
                                        "ResMerger: q.mox is not mox normal file",
                                        "ResMerger: is not exist normal mox file",
                                        "ResMergerMain: generate finished"}));
    EXPECT_FALSE(exists(dir.file("out.mox")));
}

// The patch is given first here, yet the program still finds the union among the two inputs and
// logs the patch as not normal. The output name is also the union's own input name.
TEST(Apply, KeepsTheUnionPackageAndMayOverwriteItsInput) {
    TempDir dir;
    dir.write("u.mox", kUnion);
    // A patch of another package: applied all the same, the union's name stays.
    dir.write("p.mox", goldenPatch("org.other", {{"a", 1}}, {{"d/e", "eee"}}, {{"c", "now"}}));
    RunResult run = runResmerge(dir.path(), {"-apply", "p.mox", "u.mox", "u.mox"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.lines.front(), "ResMerger: p.mox is not mox normal file");
    // Lost entry a is dropped, b is kept, c now holds "now", and d/e is added. The package name
    // remains com.example.app even though the patch is for org.other.
    EXPECT_EQ(readFile(dir.file("u.mox")), goldenUnion("com.example.app", {{"b", "22"}, {"c", "now"}, {"d/e", "eee"}}));
}

// The directory is empty, so the only line shows the missing output name is caught before either
// input is opened.
TEST(Apply, MissingOutputNameIsRefused) {
    TempDir dir;
    RunResult run = runResmerge(dir.path(), {"-apply", "u.mox", "p.mox"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.lines, (std::vector<std::string>{"ResMergerMain: must indicator out file name"}));
}
}  // namespace
