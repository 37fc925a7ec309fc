// Patches between two union files: layout, offsets and lists, log lines, and the round trip
// apply(old, patch(old, new)) == new.
#include <gtest/gtest.h>

#include <map>

#include "mox_files.h"
#include "resmerge_run.h"
#include "support/temp_dir.h"

namespace {
using Tree = std::map<std::string, Bytes>;

// Writes the tree as directory name and packs it; returns the union's path.
std::string pack(const TempDir& dir,
                 const std::string& name,
                 const Tree& tree,
                 const std::string& package = "com.example.app") {
    // The manifest becomes an entry of the union too, and the union is written inside the folder
    // under the package's name.
    for (const auto& [path, bytes] : tree)
        dir.write(name + "/" + path, bytes);
    dir.write(name + "/manifest.json", "{\"package\":\"" + package + "\"}");
    EXPECT_EQ(runResmerge(dir.path(), {"-c", name}).status, 0);
    return name + "/" + package + ".mox";
}

TEST(Patch, ListsOffsetsAndContentsAreByteExact) {
    TempDir dir;
    // Against newer: "a" is removed, "b" and "c/long" change, "c/same" and "d" stay, "e" is new
    // and "moved" reappears as "z/moved".
    const Tree older = {{"a", "1"}, {"b", "22"}, {"c/long", "333"}, {"c/same", "4444"}, {"d", ""}, {"moved", "mm"}};
    const Tree newer = {{"b", "2x"}, {"c/long", "33"}, {"c/same", "4444"}, {"d", ""}, {"e", "new!"}, {"z/moved", "mm"}};
    const std::string oldMox = pack(dir, "v1", older);
    const std::string newMox = pack(dir, "v2", newer);
    RunResult run = runResmerge(dir.path(), {"-patch", oldMox, newMox, "p.mox"});
    EXPECT_EQ(run.status, 0);
    // A moved file is a removal plus an addition; unchanged entries, the identical manifest
    // included, do not appear; lost records carry the old lengths 1 and 2.
    const Bytes expected = goldenPatch("com.example.app",
                                       {{"a", 1}, {"moved", 2}},
                                       {{"e", "new!"}, {"z/moved", "mm"}},
                                       {{"b", "2x"}, {"c/long", "33"}});
    EXPECT_EQ(readFile(dir.file("p.mox")), expected);
    // 704 for the four heads plus 12 bytes and the path of each of the six records: a, moved, e,
    // z/moved, b and c/long.
    const int s = 704 + (12 + 1) + (12 + 5) + (12 + 1) + (12 + 7) + (12 + 1) + (12 + 6);
    // The logged offsets equal where the add bytes start (s), where the modify bytes start after
    // "new!" and "mm" (s + 6), and the end after "2x" and "33" (s + 10).
    EXPECT_EQ(run.lines,
              (std::vector<std::string>{"ResMerger: flush patch offset: " + std::to_string(s),
                                        "ResMerger: flush patch offset: " + std::to_string(s + 6),
                                        "ResMerger: flush patch offset: " + std::to_string(s + 10),
                                        "ResMergerMain: generate finished"}));
}

TEST(Patch, OnlyRemovalsHaveNoContents) {
    TempDir dir;
    const std::string oldMox = pack(dir, "v1", {{"a", "1"}, {"gone", "xyz"}});
    const std::string newMox = pack(dir, "v2", {{"a", "1"}});
    ASSERT_EQ(runResmerge(dir.path(), {"-patch", oldMox, newMox}).status, 0);
    const Bytes patch = readFile(dir.file("v2/patch.mox"));  // default: beside the new file
    EXPECT_EQ(patch, goldenPatch("com.example.app", {{"gone", 3}}, {}, {}));
    // One lost record of 12 + 4 bytes after the four heads, and no content bytes.
    EXPECT_EQ(patch.size(), 704u + 12 + 4);
}

TEST(Patch, SameFilesOrOtherAppsWriteNoPatch) {
    TempDir dir;
    const std::string one = pack(dir, "v1", {{"a", "1"}});
    const std::string other = pack(dir, "v2", {{"a", "1"}}, "org.other");
    // Patching a file against itself succeeds with a note and writes no patch.
    RunResult same = runResmerge(dir.path(), {"-patch", one, one, "p.mox"});
    EXPECT_EQ(same.status, 0);
    EXPECT_EQ(same.lines.front(), "ResMerger: the mox is same");
    RunResult apps = runResmerge(dir.path(), {"-patch", one, other, "p.mox"});
    EXPECT_EQ(apps.status, 1);
    EXPECT_EQ(apps.lines.front(), "ResMerger: is not the same app");
    // A missing newer file fails at open; none of the three runs leaves p.mox behind.
    RunResult notUnion = runResmerge(dir.path(), {"-patch", one, "missing.mox", "p.mox"});
    EXPECT_EQ(notUnion.status, 1);
    EXPECT_TRUE(hasLine(notUnion, "ResMerger: open missing.mox failed"));
    EXPECT_FALSE(exists(dir.file("p.mox")));
}

TEST(Patch, UnreadableBytesOfACommonEntryWriteNoPatch) {
    TempDir dir;
    const Bytes newer = goldenUnion("p", {{"a", "xy"}});
    Bytes older = newer;
    // 176 + 4 + 1 skips the head, the path length field and the one-byte path "a", landing on the
    // entry's offset; the file is 191 bytes, so 1000 is out of range.
    older.replace(176 + 4 + 1, 4, le32(1000));  // entry "a" points past the end of the file
    dir.write("old.mox", older);
    dir.write("new.mox", newer);
    RunResult run = runResmerge(dir.path(), {"-patch", "old.mox", "new.mox", "p.mox"});
    // The finishing line is still logged, but the run exits with 1 and writes no patch.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.lines,
              (std::vector<std::string>{"ResMerger: read file failed ret: 0, len: 2 old.mox",
                                        "ResMerger: compare content failed for file: a",
                                        "ResMergerMain: generate finished"}));
    EXPECT_FALSE(exists(dir.file("p.mox")));
}

TEST(Patch, ApplyRebuildsTheNewerUnionForManyPairsInBothOrders) {
    // Versions share, change, drop and add entries; the fourth holds a single entry and the fifth
    // is the first plus "zz/more", and every ordered pair of the five, twenty in all, is tried.
    const std::vector<Tree> versions = {
        {{"a.png", Bytes(300, 'a')}, {"dir/b.xml", "<b/>"}, {"dir/sub/c", ""}, {"z", "zz"}},
        {{"a.png", Bytes(300, 'b')}, {"dir/b.xml", "<b/>"}, {"dir/sub/c", ""}, {"new/d", "dd"}},
        {{"dir/b.xml", "<b></b>"}, {"e", ""}, {"new/d", "dd"}, {"z", "zz"}},
        {{"only", "1"}},
        {{"a.png", Bytes(300, 'a')}, {"dir/b.xml", "<b/>"}, {"dir/sub/c", ""}, {"z", "zz"}, {"zz/more", "m"}},
    };
    TempDir dir;
    std::vector<std::string> unions;
    for (size_t i = 0; i < versions.size(); ++i)
        unions.push_back(pack(dir, "v" + std::to_string(i), versions[i]));
    for (size_t from = 0; from < unions.size(); ++from)
        for (size_t to = 0; to < unions.size(); ++to) {
            if (from == to) continue;
            const std::string label = std::to_string(from) + "->" + std::to_string(to);
            ASSERT_EQ(runResmerge(dir.path(), {"-patch", unions[from], unions[to], "p.mox"}).status, 0) << label;
            const Bytes target = readFile(dir.file(unions[to]));
            ASSERT_EQ(runResmerge(dir.path(), {"-apply", unions[from], "p.mox", "out1.mox"}).status, 0) << label;
            EXPECT_EQ(readFile(dir.file("out1.mox")), target) << label;
            // Apply takes the union and the patch in either order and must give the same bytes.
            ASSERT_EQ(runResmerge(dir.path(), {"-apply", "p.mox", unions[from], "out2.mox"}).status, 0) << label;
            EXPECT_EQ(readFile(dir.file("out2.mox")), target) << label;
        }
}

TEST(Dump, ListsUnionAndPatchFiles) {
    TempDir dir;
    const std::string oldMox = pack(dir, "v1", {{"a", "1"}});
    const std::string newMox = pack(dir, "v2", {{"a", "1"}, {"b", "22"}});
    RunResult unionDump = runResmerge(dir.path(), {"-dump", newMox});
    EXPECT_EQ(unionDump.status, 0);
    const std::string dashes = "ResMerger: " + std::string(40, '-');
    // The manifest {"package":"com.example.app"} is 29 bytes and is the third entry; the table is
    // 13 + 13 + 25 = 51, so the first offset is 176 + 51 = 227 and the total 227 + 1 + 2 + 29 =
    // 259.
    EXPECT_EQ(unionDump.lines,
              (std::vector<std::string>{"ResMerger: is a normal mox file",
                                        dashes,
                                        dashes,
                                        "ResMerger: package: com.example.app, file count: 3, total size: 259",
                                        dashes,
                                        "ResMerger: file: a, offset: 227, len: 1",
                                        "ResMerger: file: b, offset: 228, len: 2",
                                        "ResMerger: file: manifest.json, offset: 230, len: 29",
                                        dashes,
                                        dashes}));

    ASSERT_EQ(runResmerge(dir.path(), {"-patch", oldMox, newMox, "p.mox"}).status, 0);
    RunResult patchDump = runResmerge(dir.path(), {"-dump", "p.mox"});
    EXPECT_EQ(patchDump.status, 0);
    // A patch is first tried as a union, which logs that it is not one; "b" is the only addition
    // and "a" is unchanged, so the delete and modify lists are empty.
    EXPECT_EQ(patchDump.lines,
              (std::vector<std::string>{"ResMerger: p.mox is not mox normal file",
                                        "ResMerger: is a patch mox file",
                                        dashes,
                                        dashes,
                                        "ResMerger: package: com.example.app",
                                        dashes,
                                        "ResMerger: delete files: 0",
                                        dashes,
                                        "ResMerger: new files: 1",
                                        "ResMerger: new: b",
                                        dashes,
                                        "ResMerger: modify files: 0",
                                        dashes,
                                        dashes}));
}

TEST(Dump, AUnionWithoutEntriesIsNoMoxFile) {
    TempDir dir;
    // A head with count 0 and a correct total of 176 bytes is rejected both as a patch and as a
    // union.
    dir.write("empty.mox", headBytes("zarn union file", 0, 176, "p", 0));
    RunResult run = runResmerge(dir.path(), {"-dump", "empty.mox"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.lines,
              (std::vector<std::string>{"ResMerger: is not patch mox file: empty.mox", "ResMerger: is not mox file"}));
}
}  // namespace
