// Path functions of the driver: normalisation, default outputs, splitting and dot trimming,
// directory prefixes and the containment check of extraction.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "path_util.h"
#include "res_merger.h"
#include "support/temp_dir.h"

namespace {
struct PathCase {
    const char* input;
    const char* expected;
};

// Each case runs through a fresh string, so the expectation covers the whole output; a /cygdrive
// prefix becomes a drive only when a path follows the drive letter and the prefix is lower case,
// and dot components are kept as written.
TEST(ProcessPath, NormalisesSeparatorsSlashesAndCygwinDrives) {
    const PathCase cases[] = {
        {"C:\\work\\res\\", "C:/work/res"},
        {"res", "res"},
        {"res///", "res"},
        {"/", "/"},
        {"a//b", "a/b"},
        {"a///b", "a//b"},  // each pair of slashes becomes one
        {"/cygdrive/c/work/res", "c:/work/res"},
        {"/cygdrive/d/res/", "d:/res"},
        {"/cygdrive/c", "/cygdrive/c"},
        {"/CYGDRIVE/c/x", "/CYGDRIVE/c/x"},
        {"./a/../b", "./a/../b"},
    };
    for (const auto& c : cases) {
        std::string out;
        processPath(c.input, out);
        EXPECT_EQ(out, c.expected) << c.input;
    }
    // An empty or null input must leave the output as it was, so a non-empty value is put in first
    // to show that nothing was assigned.
    std::string untouched = "keep";
    processPath("", untouched);
    processPath(nullptr, untouched);
    EXPECT_EQ(untouched, "keep");
}

// Extra outputs go to the input's directory with a trailing slash, or "./" when the input has
// none; a backslash in the input comes back as a forward slash.
TEST(DefaultOutputs, BesideTheInputOrInTheCurrentDirectory) {
    const PathCase extra[] = {{"out/app.mox", "out/"}, {"app.mox", "./"}, {"a\\b.mox", "a/"}};
    for (const auto& c : extra) {
        std::string out;
        generateExtraOutPath(c.input, out);
        EXPECT_EQ(out, c.expected) << c.input;
    }
    // The patch file is always named patch.mox and placed by the same rule as the extra output
    // directory.
    const PathCase patch[] = {{"build/new.mox", "build/patch.mox"}, {"new.mox", "./patch.mox"}};
    for (const auto& c : patch) {
        std::string out;
        generatePatchOutPath(c.input, out);
        EXPECT_EQ(out, c.expected) << c.input;
    }
}

// Pieces between separators are trimmed and empty ones dropped; when no piece survives or no
// separator occurs, the untrimmed text is kept as one piece.
TEST(SplitWithRegex, TrimsPiecesDropsEmptyOnesOrKeepsTheWholeText) {
    struct SplitCase {
        const char* text;
        std::vector<std::string> parts;
    };
    const SplitCase cases[] = {
        {"a/ b /c", {"a", "b", "c"}},
        {"/a//b/", {"a", "b"}},
        {" plain ", {" plain "}},
        {"/ / ", {"/ / "}},
    };
    for (const auto& c : cases) {
        // The vector starts non-empty to show that results are appended after what is already
        // there rather than replacing it.
        std::vector<std::string> parts{"existing"};
        splitWithRegex(c.text, parts, '/');
        std::vector<std::string> expected{"existing"};
        expected.insert(expected.end(), c.parts.begin(), c.parts.end());
        EXPECT_EQ(parts, expected) << c.text;
    }
    // Spaces, tabs, carriage returns and line feeds are all cut from the end in place.
    char text[] = "name \t\r\n";
    trimEnd(text);
    EXPECT_STREQ(text, "name");
}

// A leading slash is lost once a dot component is resolved ("/x/../y" gives "y"), and a leading
// ".." simply disappears.
TEST(TrimDotPath, ResolvesDotComponentsFromTheFront) {
    const PathCase cases[] = {
        {"a/./b/../c", "a/c"},
        {"/x/../y", "y"},
        {"a/b/c", "a/b/c"},
        {"/abs/path", "/abs/path"},  // nothing removed: left as it was
        {"../a", "a"},
        {"", ""},
    };
    for (const auto& c : cases) {
        std::string path = c.input;
        trimDotPath(path);
        EXPECT_EQ(path, c.expected) << c.input;
    }
}

// n counts components from zero; a result of 0 means out holds the path up to and including
// component n, and a leading slash stays with the first component.
TEST(PickPath, BuildsPrefixesComponentByComponent) {
    ResMerger* merger = ResMerger::getInstance();
    char out[512];
    const struct {
        const char* path;
        int n;
        short result;
        const char* prefix;
    } cases[] = {{"a/b/c", 0, 0, "a"},
                 {"a/b/c", 1, 0, "a/b"},
                 {"a/b/c", 2, 0, "a/b/c"},
                 {"/x/y", 0, 0, "/x"},
                 {"a\\b", 1, 0, "a\\b"},
                 {"out/", 1, 1, nullptr}};
    // A backslash separates components as a slash does but is kept as written, while the trailing
    // slash of "out/" gives no second component, so n = 1 fails.
    for (const auto& c : cases) {
        EXPECT_EQ(merger->pickPath(c.path, out, c.n), c.result) << c.path << " " << c.n;
        if (c.prefix) {
            EXPECT_STREQ(out, c.prefix);
        }
    }
    // Asking for a fourth component of a three-component path returns 1.
    EXPECT_EQ(merger->pickPath("a/b/c", out, 3), 1);
}

TEST(MakeSureDirectory, CreatesEveryMissingLevel) {
    TempDir dir;
    ResMerger::getInstance()->makeSureDirectory(dir.file("x/y/z").c_str());
    struct stat status;
    ASSERT_EQ(stat(dir.file("x/y/z").c_str(), &status), 0);
    EXPECT_TRUE(S_ISDIR(status.st_mode));
}

// An empty path, an absolute path, a drive prefix, a backslash, any ".." component that climbs out
// and an embedded NUL are all refused; dots that are part of a longer name are accepted.
TEST(IsContainedPath, RefusesPathsThatLeaveTheFolder) {
    for (const char* bad : {"", "/etc/passwd", "../x", "a/../../x", "a/..", "c:/x", "a\\b"})
        EXPECT_FALSE(isContainedPath(bad)) << bad;
    // The length is given explicitly so that the NUL byte stays inside the string.
    EXPECT_FALSE(isContainedPath(std::string("a\0b", 3)));
    for (const char* good : {"a", "img/a.png", "..a/b..", "./a", ".mox"})
        EXPECT_TRUE(isContainedPath(good)) << good;
}

// Only the subdirectories are returned, as full paths, sorted by bytes so that "C" comes before
// "a"; the plain file is left out, and a missing directory gives false.
TEST(PeekDirectory, ListsSubdirectoriesInByteOrder) {
    TempDir dir;
    for (const char* name : {"b/f", "a/f", "C/f"})
        dir.write(name, "x");
    dir.write("file", "x");
    std::vector<std::string> found;
    ASSERT_TRUE(peekDirectory(dir.path(), found));
    EXPECT_EQ(found, (std::vector<std::string>{dir.file("C"), dir.file("a"), dir.file("b")}));
    EXPECT_FALSE(peekDirectory(dir.file("missing"), found));
}
}  // namespace
