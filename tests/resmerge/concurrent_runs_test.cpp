// Two resmerge runs writing the same outputs at the same time, several times over: every output
// left is whole and is one run's, never a mix of both, and no temporary file stays behind.
#include <gtest/gtest.h>

#include <future>

#include "mox_files.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace {
constexpr int kRounds = 12;

// Starts both runs at once in dir and waits for both.
std::pair<ProgramRun, ProgramRun> runTogether(const std::string& dir,
                                              const std::vector<std::string>& first,
                                              const std::vector<std::string>& second) {
    auto other = std::async(std::launch::async, [&] { return runProgram(RESMERGE_EXE, second, dir); });
    ProgramRun one = runProgram(RESMERGE_EXE, first, dir);
    return {one, other.get()};
}

// Entries in folders of their own, several levels deep (both runs make them at once), large
// enough that writing one takes many system calls; each version fills its entries with its own
// letter, and version b's are shorter, so that a file written over by both would show it.
std::vector<Entry> version(char letter) {
    std::vector<Entry> entries;
    const size_t size = letter == 'a' ? 2 << 20 : 300 << 10;
    for (const char* path : {"a.png", "d1/e/f/b.png", "d2/e/f/c.png", "d3/e/f/g/d.png", "manifest.json", "z"})
        entries.push_back({path, Bytes(size, letter)});
    return entries;
}

TEST(ConcurrentRuns, TwoExtractionsIntoOneFolderNeverMixAFile) {
    TempDir dir;
    dir.write("a.mox", goldenUnion("pkg", version('a')));
    dir.write("b.mox", goldenUnion("pkg", version('b')));
    const std::vector<Entry> a = version('a'), b = version('b');
    for (int round = 0; round < kRounds; ++round) {
        const auto [one, two] =
            runTogether(dir.path(), {"-x", "a.mox", "slot2", "out"}, {"-x", "b.mox", "slot2", "out"});
        ASSERT_EQ(one.status, 0) << one.out;
        ASSERT_EQ(two.status, 0) << two.out;
        const auto files = listTree(dir.file("out"));
        ASSERT_EQ(files.size(), a.size()) << "round " << round;
        for (size_t i = 0; i < files.size(); ++i) {
            EXPECT_EQ(files[i].first, "pkg/" + a[i].path);
            EXPECT_TRUE(files[i].second == a[i].bytes || files[i].second == b[i].bytes)
                << files[i].first << " mixes both versions in round " << round;
        }
    }
}

TEST(ConcurrentRuns, TwoRunsWritingOneUnionLeaveOneWholeFile) {
    TempDir dir;
    dir.write("base.mox", goldenUnion("pkg", {{"base", "0"}}));
    dir.write("pa.mox", goldenPatch("pkg", {}, version('a'), {}));
    dir.write("pb.mox", goldenPatch("pkg", {}, version('b'), {}));
    // What each run writes on its own.
    ASSERT_EQ(runProgram(RESMERGE_EXE, {"-apply", "base.mox", "pa.mox", "a.mox"}, dir.path()).status, 0);
    ASSERT_EQ(runProgram(RESMERGE_EXE, {"-apply", "base.mox", "pb.mox", "b.mox"}, dir.path()).status, 0);
    const Bytes a = readFile(dir.file("a.mox")), b = readFile(dir.file("b.mox"));
    for (int round = 0; round < kRounds; ++round) {
        const auto [one, two] = runTogether(
            dir.path(), {"-apply", "base.mox", "pa.mox", "out.mox"}, {"-apply", "base.mox", "pb.mox", "out.mox"});
        ASSERT_EQ(one.status, 0) << one.out;
        ASSERT_EQ(two.status, 0) << two.out;
        const Bytes out = readFile(dir.file("out.mox"));
        EXPECT_TRUE(out == a || out == b) << "round " << round;
        EXPECT_EQ(listTree(dir.path()).size(), 6u) << "a temporary file was left in round " << round;
    }
}
}  // namespace
