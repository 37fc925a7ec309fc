// Union and patch files that cannot be read completely, from fixtures/must-fail/resmerge/, through
// every mode that reads them: each fails with the reader's line and "read FILE failed", lists what
// it read (-dump), and writes nothing (-x, -patch, -apply; an earlier output stays as it was).
#include <gtest/gtest.h>

#include <filesystem>

#include "mox_files.h"
#include "resmerge_run.h"
#include "support/temp_dir.h"
#include "support/must_fail.h"

namespace {

struct Damage {
    const char* fixture;
    bool patch;          // a patch file, else a union file
    std::string reader;  // the reader's line; "@" stands for the file's path
};

const Damage kDamages[] = {
    {"path-length-600.mox", false, "read path failed len: 600"},
    {"path-length-negative.mox", false, "read path failed len: -1"},
    {"path-length-min.mox", false, "read path failed len: -2147483648"},
    {"count-negative.mox", false, "read head for @ failed"},
    {"count-beyond-file.mox", false, "read head for @ failed"},
    {"table-cut-short.mox", false, "read path failed len: 40"},
    {"patch-count-beyond-file.mox", true, "read head info failed: @"},
    {"patch-path-length-600.mox", true, "read item failed: @"},
    {"patch-table-cut-short.mox", true, "read item failed: @"},
};

class DamagedInput : public ::testing::TestWithParam<Damage> {
protected:
    DamagedInput() {
        // Sound files of the fixtures' package, to stand beside the damaged one.
        dir_.write("good.mox", goldenUnion("pkg", {{"a", "1"}, {"b", "22"}}));
        dir_.write("good-patch.mox", goldenPatch("pkg", {{"a", 1}}, {{"c", "3"}}, {}));
        dir_.write("earlier.mox", "earlier");
        std::filesystem::copy_file(std::string(FIXTURE_DIR) + "/must-fail/resmerge/" + GetParam().fixture,
                                   dir_.file(input_));
    }

    std::string line(std::string text) const {
        const size_t at = text.find('@');
        if (at != std::string::npos) text.replace(at, 1, input_);
        return "ResMerger: " + text;
    }

    // The run failed on the damaged input with both lines, and left the folder as it was.
    void expectRefused(const std::vector<std::string>& args) const {
        SCOPED_TRACE(args.front() + " " + args[1] + " " + args[2]);
        const auto before = listTree(dir_.path());
        const RunResult run = runResmerge(dir_.path(), args);
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(hasLine(run, line(GetParam().reader)));
        EXPECT_TRUE(hasLine(run, line("read @ failed")));
        EXPECT_EQ(listTree(dir_.path()), before);
    }

    TempDir dir_;
    const std::string input_ = "in.mox";
};

TEST_P(DamagedInput, DumpListsWhatWasReadThenFails) {
    const RunResult run = runResmerge(dir_.path(), {"-dump", input_});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(hasLine(run, line(GetParam().reader)));
    EXPECT_TRUE(hasLine(run, GetParam().patch ? "ResMerger: is a patch mox file" : "ResMerger: is a normal mox file"));
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ(run.lines.back(), line("read @ failed"));
}

TEST_P(DamagedInput, EveryOtherModeWritesNothing) {
    expectRefused({"-x", input_, "slot2", "out"});
    if (GetParam().patch) {
        expectRefused({"-apply", "good.mox", input_, "earlier.mox"});
        expectRefused({"-apply", input_, "good.mox", "earlier.mox"});
        return;
    }
    expectRefused({"-patch", input_, "good.mox", "p.mox"});
    expectRefused({"-patch", "good.mox", input_, "p.mox"});
    expectRefused({"-apply", input_, "good-patch.mox", "earlier.mox"});
    expectRefused({"-apply", "good-patch.mox", input_, "earlier.mox"});
}

INSTANTIATE_TEST_SUITE_P(Fixtures,
                         DamagedInput,
                         ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& info) {
                             return mustFailCaseName({info.param.fixture, info.index});
                         });

}  // namespace
