// Every kind of file resmerge writes, onto a disk that fills up part way (SmallDisk): the run fails
// naming the output, leaves no file cut or empty and no temporary file, and an earlier file under
// the output's name as it was; entries of an extraction that fit are written whole.
#include <gtest/gtest.h>

#include <map>

#include "mox_files.h"
#include "support/small_disk.h"
#include "support/temp_dir.h"

namespace {
using Tree = std::map<std::string, Bytes>;

constexpr std::size_t kRoom = 64 << 10;

// A megabyte that neither compresses nor repeats, far more than the room.
Bytes bigBytes() {
    Bytes bytes(1 << 20, '\0');
    uint32_t state = 2463534242u;
    for (char& c : bytes) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        c = static_cast<char>(state);
    }
    return bytes;
}

struct FullDiskCase {
    const char* name;
    Tree inputs;                    // written before the run; "disk/..." lies on the small disk
    std::vector<std::string> args;  // run in the test's folder
    std::string output;             // the file the failure must name
    Tree written;                   // what the run adds to the disk
};

std::vector<FullDiskCase> cases() {
    const Bytes big = bigBytes();
    const Bytes small(1000, 's');
    const Bytes manifest = "{\"package\":\"pkg\"}";
    const Bytes older = goldenUnion("pkg", {{"a", "1"}});
    return {
        {"Pack",
         {{"disk/res/manifest.json", manifest},
          {"disk/res/a.txt", small},
          {"disk/res/img/big.png", big},
          {"disk/res/pkg.mox", "earlier"}},
         {"-c", "disk/res"},
         "disk/res/pkg.mox",
         {}},
        {"Patch",
         {{"v1.mox", older}, {"v2.mox", goldenUnion("pkg", {{"a", "1"}, {"big", big}})}, {"disk/p.mox", "earlier"}},
         {"-patch", "v1.mox", "v2.mox", "disk/p.mox"},
         "disk/p.mox",
         {}},
        {"Apply",
         {{"v1.mox", older}, {"p.mox", goldenPatch("pkg", {}, {{"big", big}}, {})}, {"disk/out.mox", "earlier"}},
         {"-apply", "v1.mox", "p.mox", "disk/out.mox"},
         "disk/out.mox",
         {}},
        {"Extract",
         {{"u.mox", goldenUnion("pkg", {{"a.txt", small}, {"big.png", big}, {"manifest.json", manifest}})},
          {"disk/out/pkg/big.png", "earlier"}},
         {"-x", "u.mox", "slot2", "disk/out"},
         "disk/out/pkg/big.png",
         {{"disk/out/pkg/a.txt", small}, {"disk/out/pkg/manifest.json", manifest}}},
        {"ExtractPatch",
         {{"p.mox", goldenPatch("pkg", {}, {{"a.txt", small}, {"big.png", big}}, {})},
          {"disk/out/pkg/big.png", "earlier"}},
         {"-x", "p.mox", "slot2", "disk/out"},
         "disk/out/pkg/big.png",
         {{"disk/out/pkg/a.txt", small}}},
    };
}

Tree treeOf(const std::string& root) {
    Tree tree;
    for (auto& [path, bytes] : listTree(root))
        tree["disk/" + path] = std::move(bytes);
    return tree;
}

// Paths and sizes, for a failure message of readable length.
std::string describe(const Tree& tree) {
    std::string text;
    for (const auto& [path, bytes] : tree)
        text += path + " (" + std::to_string(bytes.size()) + " bytes)\n";
    return text;
}

class ResmergeFullDisk : public ::testing::TestWithParam<FullDiskCase> {};

TEST_P(ResmergeFullDisk, FailsNamingTheOutputAndLeavesNoPartialFile) {
    const FullDiskCase& c = GetParam();
    TempDir dir;
    SmallDisk disk(dir.file("disk"));
    for (const auto& [path, bytes] : c.inputs)
        dir.write(path, bytes);
    Tree expected = treeOf(disk.folder());
    expected.insert(c.written.begin(), c.written.end());

    const ProgramRun run = disk.run(kRoom, RESMERGE_EXE, c.args, dir.path().string());
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(c.output), std::string::npos) << run.err;
    const Tree after = treeOf(disk.folder());
    EXPECT_TRUE(after == expected) << (disk.mounted() ? "tmpfs" : "file size limit") << ", left:\n"
                                   << describe(after) << "expected:\n"
                                   << describe(expected);
}

INSTANTIATE_TEST_SUITE_P(Modes,
                         ResmergeFullDisk,
                         ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<FullDiskCase>& info) { return info.param.name; });

}  // namespace
