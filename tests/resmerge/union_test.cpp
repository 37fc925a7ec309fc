// Packing a directory into a union file: layout, file-name rules, package name, limits.
#include <gtest/gtest.h>

#include <filesystem>

#include "mox_files.h"
#include "resmerge_run.h"
#include "support/temp_dir.h"

namespace {
// A manifest naming the package, padded with spaces to the given size.
Bytes manifest(const std::string& package, size_t size = 0) {
    // Spaces go in before the closing brace, so the JSON stays valid; for example
    // "com.example.demo" gives 30 characters, and padding to 40 adds ten spaces.
    Bytes text = "{\"package\":\"" + package + "\"}";
    if (text.size() < size) text.insert(text.size() - 1, size - text.size(), ' ');
    return text;
}

// The head is 176 bytes; a table entry is a 4-byte name length, the name, a 4-byte offset and 4
// more bytes, so the entries take 21 and 25 bytes.
TEST(Union, WorkedExampleIsByteExact) {
    TempDir dir;
    const Bytes image(100, '\x89');
    const Bytes json = manifest("com.example.demo", 40);
    dir.write("res/img/a.png", image);
    dir.write("res/manifest.json", json);
    RunResult run = runResmerge(dir.path(), {"-c", "res"});
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.stampsValid);
    EXPECT_EQ(run.lines, (std::vector<std::string>{"ResMergerMain: generate finished"}));
    const Bytes packed = readFile(dir.file("res/com.example.demo.mox"));
    EXPECT_EQ(packed, goldenUnion("com.example.demo", {{"img/a.png", image}, {"manifest.json", json}}));
    // Table size 46, total 362, entries at 222 and 322.
    EXPECT_EQ(packed.substr(64, 8), le32(46) + le32(362));
    EXPECT_EQ(packed.substr(176 + 4 + 9, 4), le32(222));
    EXPECT_EQ(packed.substr(176 + 21 + 4 + 13, 4), le32(322));
}

TEST(Union, FileNameRulesWithAndWithoutFilter) {
    const char* names[] = {
        "icon.png", "logo.svg", "button.9.png", "app.mox", ".mox", ".png", ".svg", "img.qim", "9.png"};
    // The same names are packed without the filter and with it, checking both the content and the
    // order of the result.
    for (bool filter : {false, true}) {
        TempDir dir;
        for (const char* name : names)
            dir.write(std::string("res/") + name, name);
        dir.write("res/manifest.json", manifest("p"));
        std::vector<std::string> args{"res"};
        if (filter) args = {"-c", "--filter", "res"};
        ASSERT_EQ(runResmerge(dir.path(), args).status, 0);
        std::vector<Entry> expected;
        // Entries are expected in byte order of their names, and app.mox is expected in neither
        // run, whereas the bare name ".mox" is packed.
        for (const char* name : {".mox", ".png", ".svg", "9.png", "button.9.png", "icon.png", "img.qim", "logo.svg"}) {
            // With the filter, exactly these four names are left out; ".png", button.9.png,
            // img.qim and ".mox" are still packed.
            bool plain = std::string(name) == "icon.png" || std::string(name) == "logo.svg" ||
                         std::string(name) == "9.png" || std::string(name) == ".svg";
            if (!filter || !plain) expected.push_back({name, name});
        }
        expected.push_back({"manifest.json", manifest("p")});
        EXPECT_EQ(readFile(dir.file("res/p.mox")), goldenUnion("p", expected)) << "filter " << filter;
    }
}

// All three manifests are packed as plain entries in byte order of their paths, but only
// sub/manifest.json names the output, so top.mox is never written.
TEST(Union, PackageNameComesFromTheLastManifestReadAndEmptyFilesHaveNoBytes) {
    TempDir dir;
    dir.write("res/manifest.json", manifest("top"));
    dir.write("res/sub/manifest.json", manifest("deep"));
    dir.write("res/sub/deeper/manifest.json", "{\"package\": 7}");  // not a string: ignored
    dir.write("res/empty", "");
    ASSERT_EQ(runResmerge(dir.path(), {"res"}).status, 0);
    EXPECT_FALSE(exists(dir.file("res/top.mox")));
    EXPECT_EQ(readFile(dir.file("res/deep.mox")),
              goldenUnion("deep",
                          {{"empty", ""},
                           {"manifest.json", manifest("top")},
                           {"sub/deeper/manifest.json", "{\"package\": 7}"},
                           {"sub/manifest.json", manifest("deep")}}));
}

// With no package string the output is named just ".mox", and reading it back fails with status 1.
TEST(Union, WithoutPackageTheFileIsDotMoxAndCannotBeReadBack) {
    TempDir dir;
    dir.write("res/manifest.json", "{\"name\":\"x\"}");
    ASSERT_EQ(runResmerge(dir.path(), {"-c", "res"}).status, 0);
    ASSERT_TRUE(exists(dir.file("res/.mox")));
    RunResult dump = runResmerge(dir.path(), {"-dump", "res/.mox"});
    EXPECT_EQ(dump.status, 1);
    EXPECT_TRUE(hasLine(dump, "ResMerger: res/.mox package is nullptr exception"));
    EXPECT_EQ(dump.lines.back(), "ResMerger: is not mox file");
}

// A 0x13FFFFF-byte entry is accepted, but a 0x1400000-byte one (the 20971520 of the log line)
// fails the run.
TEST(Union, EntrySizeLimitFailsTheWholeUnionAndKeepsAnEarlierFile) {
    TempDir dir;
    dir.write("res/manifest.json", manifest("big"));
    dir.write("res/data", "");
    std::filesystem::resize_file(dir.file("res/data"), 0x13FFFFF);
    ASSERT_EQ(runResmerge(dir.path(), {"-c", "res"}).status, 0);
    const Bytes earlier = readFile(dir.file("res/big.mox"));
    // Each of the two table entries takes 12 bytes plus its name: 4 for "data" and 13 for
    // "manifest.json".
    EXPECT_EQ(earlier.size(), 176u + 2 * 12 + 4 + 13 + 0x13FFFFF + manifest("big").size());

    std::filesystem::resize_file(dir.file("res/data"), 0x1400000);
    RunResult run = runResmerge(dir.path(), {"-c", "res"});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(hasLine(run, "ResMerger: file is too larger: 20971520"));
    // Even a failed run ends with the finish line, and it leaves the earlier output untouched.
    EXPECT_EQ(run.lines.back(), "ResMergerMain: generate finished");
    EXPECT_EQ(readFile(dir.file("res/big.mox")), earlier);
    // The three files are data, manifest.json and big.mox.
    EXPECT_EQ(listTree(dir.file("res")).size(), 3u) << "no temporary file is left";
}

TEST(Union, OverlongPathOrPackageFailsWithALineNamingIt) {
    TempDir dir;
    // A relative path of 200 + 1 + 200 + 1 + 120 = 522 characters.
    const std::string deep = std::string(200, 'a') + "/" + std::string(200, 'b') + "/" + std::string(120, 'c');
    dir.write("res/" + deep, "x");
    dir.write("res/manifest.json", manifest("p"));
    RunResult run = runResmerge(dir.path(), {"res"});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(hasLine(run, "ResMerger: path is too long: " + deep));
    EXPECT_FALSE(exists(dir.file("res/p.mox")));

    const std::string longName(100, 'n');
    dir.write("app/manifest.json", manifest(longName));
    run = runResmerge(dir.path(), {"app"});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(hasLine(run, "ResMerger: package name is too long: " + longName));
    // Only the manifest remains, so no output was written for the long package name.
    EXPECT_EQ(listTree(dir.file("app")).size(), 1u);
}

TEST(Union, MissingDirectoryHasNothingToDo) {
    TempDir dir;
    // A lone argument is always taken as a directory, even one that looks like an option, and a
    // missing directory still exits with 1.
    RunResult run = runResmerge(dir.path(), {"-dump"});  // a single argument is a directory
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.lines,
              (std::vector<std::string>{"ResMerger: nothing to do for: -dump", "ResMergerMain: generate finished"}));
}
}  // namespace
