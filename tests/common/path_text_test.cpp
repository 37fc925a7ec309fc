// The path and text helpers: prefixes and suffixes, file names, extensions by std::filesystem's
// rules, extension replacement and the directory to open for a path.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "path_text.h"

namespace {

// An empty part matches any text, even empty text. A part longer than the text, as with "png"
// against ".png", never matches.
TEST(PathText, PrefixAndSuffix) {
    struct Case {
        const char* text;
        const char* part;
        bool starts;
        bool ends;
    };
    const Case cases[] = {
        {"icon.png", "icon", true, false},
        {"icon.9.png", ".png", false, true},
        {"png", ".png", false, false},
        {"abc", "abc", true, true},
        {"abc", "", true, true},
        {"", "", true, true},
        {"", "a", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(startsWith(c.text, c.part), c.starts) << c.text << " / " << c.part;
        EXPECT_EQ(endsWith(c.text, c.part), c.ends) << c.text << " / " << c.part;
    }
    // The text is passed as a pointer and a length. At length 3 it starts with "set". At length 5
    // it also holds the '\0' and 'x', so it does not end with "set", and the length counts rather
    // than the NUL.
    const char bytes[] = {'s', 'e', 't', '\0', 'x'};
    EXPECT_TRUE(startsWith({bytes, 3}, "set"));
    EXPECT_FALSE(endsWith({bytes, 5}, "set"));
}

// The name is the text after the last '/'. The directory is the text before it, "." when there is
// no slash and "/" when the slash comes first. "a//b" drops only the last slash and gives "a/".
TEST(PathText, FileNameAndDirectory) {
    struct Case {
        const char* path;
        const char* name;
        const char* directory;
    };
    const Case cases[] = {
        {"a/b.c", "b.c", "a"},
        {"b.c", "b.c", "."},
        {"/b", "b", "/"},
        {"/a/b/c", "c", "/a/b"},
        {"a//b", "b", "a/"},
        {"a/", "", "a"},
        {"/", "", "/"},
        {"", "", "."},
        {"dir.d/.x", ".x", "dir.d"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fileNameOf(c.path), c.name) << c.path;
        EXPECT_EQ(directoryOf(c.path), c.directory) << c.path;
    }
}

// Each result must equal std::filesystem::path::extension. So ".hidden", "." and ".." have none,
// "a." gives ".", and case is kept.
TEST(PathText, ExtensionFollowsFilesystemRules) {
    const char* paths[] = {"a/b.svg",
                           "x.tar.gz",
                           "a.b/c",
                           "name",
                           ".hidden",
                           "dir/.hidden",
                           "dir/.x.svg",
                           ".",
                           "..",
                           "a/..",
                           "a.",
                           "a/",
                           "",
                           "x.SVG"};
    for (const char* path : paths) {
        EXPECT_EQ(extensionOf(path), std::filesystem::path(path).extension().string()) << path;
    }
}

// Only the last extension is replaced, so "x.tar.gz" becomes "x.tar.qim". A name with no
// extension, such as ".hidden" or "c" in "a.b", gets the new one appended.
TEST(PathText, WithExtensionReplacesOrAppendsAndReusesStorage) {
    struct Case {
        const char* path;
        const char* extension;
        const char* result;
    };
    const Case cases[] = {
        {"in.svg", ".svd", "in.svd"},
        {"out", ".svd", "out.svd"},
        {"dir.d/.hidden", ".svd", "dir.d/.hidden.svd"},
        {"a.b/c", ".asvd", "a.b/c.asvd"},
        {"x.tar.gz", ".qim", "x.tar.qim"},
    };
    // The buffer starts longer than every result, so each check shows the result overwrites it,
    // and the returned reference is the buffer itself.
    std::string into = "earlier text that is longer than any result";
    for (const Case& c : cases) {
        EXPECT_EQ(&withExtension(c.path, c.extension, into), &into);
        EXPECT_EQ(into, c.result) << c.path;
    }
}

}  // namespace
