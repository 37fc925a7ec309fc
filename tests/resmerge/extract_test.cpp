// Extraction of union and patch files, and what crafted files cannot make it do.
#include <gtest/gtest.h>

#include "mox_files.h"
#include "resmerge_run.h"
#include "support/temp_dir.h"

namespace {
// The union's entries are extracted under a folder named after this package, so every output path
// below starts with "pkg/".
const Bytes kManifest = "{\"package\":\"pkg\"}";

// Packs a folder holding a nested file, a 5000-byte file and an empty one; the union is named
// after the package and written inside the packed folder, and its path relative to dir is
// returned.
std::string packTree(const TempDir& dir) {
    dir.write("res/manifest.json", kManifest);
    dir.write("res/img/a.png", Bytes(5000, 'p'));
    dir.write("res/img/deep/b.9.png", "nine");
    dir.write("res/empty", "");
    EXPECT_EQ(runResmerge(dir.path(), {"-c", "res"}).status, 0);
    return "res/pkg.mox";
}

// A union whose table is given record by record (path length field, path, offset, length).
struct RawItem {
    // Kept apart from path so that a record can claim a length its path does not have.
    int32_t pathLength;
    std::string path;
    int32_t offset;
    int32_t length;
};
// The head carries zero table and total sizes and the given count, which need not equal
// items.size(); each record takes 12 bytes plus its path, and tail follows the table directly.
Bytes craftedUnion(const std::vector<RawItem>& items, int32_t count, const Bytes& tail) {
    Bytes out = headBytes("zarn union file", 0, 0, "pkg", count);
    for (const auto& i : items)
        out += le32(i.pathLength) + i.path + le32(i.offset) + le32(i.length);
    return out + tail;
}

TEST(Extract, UnionReproducesTheTreeUnderThePackageFolder) {
    TempDir dir;
    const std::string mox = packTree(dir);
    auto expected = listTree(dir.file("res"));
    // The union lies inside the packed folder, so it is dropped from the expected tree.
    expected.erase(std::remove_if(expected.begin(), expected.end(), [](const auto& f) { return f.first == "pkg.mox"; }),
                   expected.end());
    // The second positional slot is ignored by "-x": the default folder beside the file is used.
    RunResult run = runResmerge(dir.path(), {"-x", mox, "ignored"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.lines, (std::vector<std::string>{"ResMergerMain: extra finished"}));
    EXPECT_EQ(listTree(dir.file("res/pkg")), expected);
    // With a third argument the package folder goes under that folder instead.
    ASSERT_EQ(runResmerge(dir.path(), {"-x", mox, "slot2", "dest"}).status, 0);
    EXPECT_EQ(listTree(dir.file("dest/pkg")), expected);
}

TEST(Extract, PatchWritesAddedAndChangedFilesOnly) {
    TempDir dir;
    const std::string older = packTree(dir);
    ASSERT_EQ(runResmerge(dir.path(), {"-c", "res"}).status, 0);
    // Keeps a copy of the older union outside res, since the next pack writes res/pkg.mox again.
    dir.write("old.mox", readFile(dir.file(older)));
    // One file removed, one changed and one added: a patch carries bytes only for added and
    // changed entries, so only those two may appear after extraction.
    std::remove(dir.file("res/empty").c_str());
    dir.write("res/img/a.png", "changed");
    dir.write("res/new/n.txt", "n");
    ASSERT_EQ(runResmerge(dir.path(), {"-c", "res"}).status, 0);
    ASSERT_EQ(runResmerge(dir.path(), {"-patch", "old.mox", "res/pkg.mox", "p.mox"}).status, 0);
    RunResult run = runResmerge(dir.path(), {"-x", "p.mox", "slot2", "out"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(listTree(dir.file("out")),
              (std::vector<std::pair<std::string, Bytes>>{{"pkg/img/a.png", "changed"}, {"pkg/new/n.txt", "n"}}));
}

TEST(Extract, EntriesLeavingTheOutputFolderAreRefusedOneByOne) {
    TempDir dir;
    // Parent escapes, absolute and drive paths, a backslash and an empty path; each must be
    // refused with its own log line while the safe entry "ok" is still written.
    const std::vector<std::string> bad = {"../evil", "/abs", "a/../../x", "c:/x", "a\\b", ""};
    std::vector<RawItem> items;
    for (const auto& path : bad)
        items.push_back({static_cast<int32_t>(path.size()), path, 0, 3});
    items.push_back({2, "ok", 0, 3});
    // Built once only to learn the file size: offsets are fixed-width, so setting them moves
    // nothing, and every record then points at the three tail bytes "abc".
    Bytes file = craftedUnion(items, static_cast<int32_t>(items.size()), "");
    for (auto& i : items)
        i.offset = static_cast<int32_t>(file.size());
    file = craftedUnion(items, static_cast<int32_t>(items.size()), "abc");
    dir.write("in/evil.mox", file);
    RunResult run = runResmerge(dir.path(), {"-x", "in/evil.mox", "slot2", "in/out"});
    EXPECT_EQ(run.status, 1);
    for (const auto& path : bad)
        EXPECT_TRUE(hasLine(run, "ResMerger: extract " + path + " failed")) << path;
    // A refused entry makes the status 1, but the later entry "ok" is still written.
    EXPECT_EQ(listTree(dir.path()).size(), 2u);  // the union and in/out/pkg/ok
    EXPECT_EQ(readFile(dir.file("in/out/pkg/ok")), "abc");

    // The package name of a patch or union is a folder too.
    dir.write("pkg.mox", headBytes("zarn union file", 0, 0, "../up", 1) + le32(1) + "x" + le32(0) + le32(0));
    RunResult package = runResmerge(dir.path(), {"-x", "pkg.mox", "slot2", "in/out2"});
    EXPECT_EQ(package.status, 1);
    EXPECT_TRUE(hasLine(package, "ResMerger: extract ../up failed"));
    EXPECT_FALSE(exists(dir.file("in/up")));
}

TEST(Extract, CraftedTablesAreReadFailures) {
    struct Case {
        const char* name;
        Bytes file;
        std::vector<std::string> lines;  // expected among the log lines
        std::vector<std::string> written;
    };
    // Entry "g" of two bytes, its bytes right after a table of the given number of records.
    auto good = [](int records) { return le32(1) + "g" + le32(176 + 13 * records) + le32(2); };
    // Counts of 1 << 30 and -5 cannot match the single record present; in the last case the file
    // is 176 + 26 + 2 = 204 bytes, so "g" at 202 is readable while "h" at 1000 is not.
    const std::vector<Case> cases = {
        {"length 600",
         headBytes("zarn union file", 0, 0, "pkg", 1) + le32(600) + Bytes(700, 'x'),
         {"ResMerger: read path failed len: 600", "ResMerger: read c.mox failed"},
         {}},
        {"length -1",
         headBytes("zarn union file", 0, 0, "pkg", 1) + le32(-1) + Bytes(20, 'x'),
         {"ResMerger: read path failed len: -1"},
         {}},
        {"count larger than the file",
         headBytes("zarn union file", 0, 0, "pkg", 1 << 30) + good(1) + "gg",
         {"ResMerger: read head for c.mox failed", "ResMerger: read c.mox failed"},
         {}},
        {"negative count",
         headBytes("zarn union file", 0, 0, "pkg", -5) + good(1) + "gg",
         {"ResMerger: read head for c.mox failed", "ResMerger: read c.mox failed"},
         {}},
        {"offset past the end",
         headBytes("zarn union file", 0, 0, "pkg", 2) + good(2) + le32(1) + "h" + le32(1000) + le32(2) + "gg",
         {"ResMerger: read content for flush out/pkg/h failed", "ResMerger: extract h failed"},
         {"g"}},
    };
    for (const auto& c : cases) {
        TempDir dir;
        dir.write("c.mox", c.file);
        RunResult run = runResmerge(dir.path(), {"-x", "c.mox", "slot2", "out"});
        EXPECT_EQ(run.status, 1) << c.name;
        for (const auto& line : c.lines)
            EXPECT_TRUE(hasLine(run, line)) << c.name << ": " << line;
        // A damaged table writes nothing; an entry that cannot be read leaves no file.
        std::vector<std::pair<std::string, Bytes>> written;
        for (const auto& name : c.written)
            written.emplace_back("pkg/" + name, "gg");
        // When nothing was written the output folder may not exist at all, so an absent folder
        // counts as an empty tree.
        EXPECT_EQ(exists(dir.file("out")) ? listTree(dir.file("out")) : decltype(written){}, written) << c.name;
        RunResult dump = runResmerge(dir.path(), {"-dump", "c.mox"});
        // Dumping succeeds only for the last case, whose table is intact and where only one
        // entry's offset is out of range.
        EXPECT_EQ(dump.status, c.written.empty() ? 1 : 0) << c.name;
    }
}

TEST(Extract, CraftedPatchesAreReadFailures) {
    // Four 176-byte heads (main, lost, add, modify) with add records whose bytes are all 2 long;
    // the main and add counts are both addCount, which need not match the records given.
    auto patch = [](int32_t addCount, const std::vector<std::pair<std::string, int32_t>>& adds, const Bytes& tail) {
        Bytes out = headBytes("zarn union patch", 0, 0, "pkg", addCount);
        out += headBytes("lost", 0, 0, "", 0) + headBytes("add", 0, 0, "", addCount);
        for (const auto& [path, offset] : adds)
            out += le32(static_cast<int32_t>(path.size())) + path + le32(offset) + le32(2);
        return out + headBytes("modify", 0, 0, "", 0) + tail;
    };
    // 704 for the four heads, 12 fixed bytes per record and the paths "../up", "/abs" and "ok" of
    // 5, 4 and 2 bytes give 751; all three entries share the two bytes "ok" at the end.
    const int32_t contents = 704 + 3 * 12 + 5 + 4 + 2;  // where the bytes of the three entries start
    const std::vector<std::pair<std::string, int32_t>> entries = {
        {"../up", contents}, {"/abs", contents}, {"ok", contents}};
    TempDir dir;
    dir.write("p.mox", patch(3, entries, "ok"));
    RunResult run = runResmerge(dir.path(), {"-x", "p.mox", "slot2", "out"});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(hasLine(run, "ResMerger: write file failed: ../up"));
    EXPECT_TRUE(hasLine(run, "ResMerger: write file failed: /abs"));
    EXPECT_EQ(listTree(dir.file("out")), (std::vector<std::pair<std::string, Bytes>>{{"pkg/ok", "ok"}}));

    // A count of 1 << 30 with no records cannot be read even by -dump.
    dir.write("count.mox", patch(1 << 30, {}, ""));
    RunResult count = runResmerge(dir.path(), {"-dump", "count.mox"});
    EXPECT_EQ(count.status, 1);
    EXPECT_TRUE(hasLine(count, "ResMerger: read head info failed: count.mox"));
    EXPECT_EQ(count.lines[count.lines.size() - 1], "ResMerger: read count.mox failed");

    // Offset 1 << 20 lies far past the end of a file of a few hundred bytes.
    dir.write("past.mox", patch(1, {{"far", 1 << 20}}, "ok"));
    RunResult past = runResmerge(dir.path(), {"-x", "past.mox", "slot2", "out2"});
    EXPECT_EQ(past.status, 1);
    EXPECT_TRUE(hasLine(past, "ResMerger: read file failed: far"));
}
}  // namespace
