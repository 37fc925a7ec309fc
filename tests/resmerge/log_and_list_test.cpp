// Logging, whole-file loading and the FileItem list.
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>

#include "data_link_base.h"
#include "file_util.h"
#include "log_interface.h"
#include "support/temp_dir.h"

namespace {
TEST(VlogPrint, DropsLowLevelsAndCutsLongMessages) {
    testing::internal::CaptureStdout();
    // Level 2 prints nothing while level 5 does, so only two lines are captured.
    vlog_print(2, "Tag", "hidden");
    vlog_print(5, "Tag", "shown %d", 7);
    vlog_print(5, "Tag", "%s", std::string(2000, 'x').c_str());
    std::string out = testing::internal::GetCapturedStdout();
    // Each line is a bracketed timestamp, the tag, a colon and the message; the run of x's is
    // captured to count how much of the 2000-character message is kept.
    std::regex expected(R"(^\[\d\d-\d\d \d\d:\d\d:\d\d\] Tag: shown 7\n\[\d\d-\d\d \d\d:\d\d:\d\d\] Tag: (x+)\n$)");
    std::smatch match;
    ASSERT_TRUE(std::regex_match(out, match, expected)) << out.substr(0, 200);
    EXPECT_EQ(match[1].length(), 1023);
}

TEST(LoadFilecontext, ReturnsTheFileWithATerminatorOrNullForEmptyFiles) {
    TempDir dir;
    dir.write("full", "abc");
    dir.write("empty", "");
    int length = -1;
    // The buffer is released with free; the terminator lets it be read as a C string while length
    // counts only the file's bytes.
    char* text = FileUtil::loadFilecontext(dir.file("full").c_str(), &length);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "abc");
    EXPECT_EQ(length, 3);
    free(text);
    testing::internal::CaptureStdout();
    // An empty file gives no buffer, a length of 0 and no log output.
    EXPECT_EQ(FileUtil::loadFilecontext(dir.file("empty").c_str(), &length), nullptr);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

std::vector<std::string> paths(FileItem* list) {
    std::vector<std::string> out;
    for (; list; list = list->next)
        out.push_back(list->relativePath);
    return out;
}

// Only relativePath is set on the new node.
FileItem* item(const char* path) {
    FileItem* node = new FileItem;
    node->relativePath = path;
    return node;
}

TEST(DataLinkBase, SortedAndPositionalInsertion) {
    FileItem* ascending = nullptr;
    FileItem* descending = nullptr;
    for (const char* p : {"b", "a", "c"}) {
        DataLinkBase::insertSort(&ascending, item(p), true);
        DataLinkBase::insertSort(&descending, item(p), false);
    }
    EXPECT_EQ(paths(ascending), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(paths(descending), (std::vector<std::string>{"c", "b", "a"}));

    // Positions count from the head: "x" at 1 lands after "a"; 10 is past the end and -1 appends,
    // so "y" and "z" go last; 0 puts "w" first.
    DataLinkBase::insert(&ascending, item("x"), 1);
    DataLinkBase::insert(&ascending, item("y"), 10);
    DataLinkBase::insert(&ascending, item("z"), -1);
    DataLinkBase::insert(&ascending, item("w"), 0);
    EXPECT_EQ(paths(ascending), (std::vector<std::string>{"w", "a", "x", "b", "c", "y", "z"}));

    int count = -1;
    int64_t size = -1;
    // clean leaves the head pointer null, and counting an empty list writes 0 into both outputs,
    // replacing their -1 starting values.
    DataLinkBase::clean(&ascending);
    DataLinkBase::clean(&descending);
    EXPECT_EQ(ascending, nullptr);
    DataLinkBase::getFileCountSize(ascending, &count, &size);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(size, 0);
}

TEST(DataLinkBase, BatchInsertMatchesOneByOneInsertion) {
    // Both lists start with one node "dup"; equal paths are told apart by their sizes.
    FileItem* single = nullptr;
    FileItem* batch = nullptr;
    // The five-argument insert adds "dup" of size 100 at position -1, the end.
    DataLinkBase::insert(&single, "full/pre", "dup", 100, -1);
    DataLinkBase::insert(&batch, "full/pre", "dup", 100, -1);
    const char* order[] = {"m", "b", "dup", "a", "dup", "z", "b2"};
    std::vector<std::unique_ptr<FileItem>> items;
    // Sizes record insertion order: m 0, b 1, dup 2, a 3, dup 4, z 5, b2 6.
    for (int i = 0; i < 7; ++i) {
        FileItem* node = item(order[i]);
        node->size = i;
        DataLinkBase::insertSort(&single, node, true);
        items.emplace_back(item(order[i]));
        items.back()->size = i;
    }
    DataLinkBase::insertSortAll(&batch, items);
    std::vector<std::pair<std::string, int64_t>> a, b;
    for (FileItem* n = single; n; n = n->next)
        a.emplace_back(n->relativePath, n->size);
    for (FileItem* n = batch; n; n = n->next)
        b.emplace_back(n->relativePath, n->size);
    // Among equal paths a later node goes before earlier ones: "dup" 4 precedes "dup" 2, which
    // precedes the first "dup" of size 100.
    EXPECT_EQ(a,
              (std::vector<std::pair<std::string, int64_t>>{
                  {"a", 3}, {"b", 1}, {"b2", 6}, {"dup", 4}, {"dup", 2}, {"dup", 100}, {"m", 0}, {"z", 5}}));
    EXPECT_EQ(b, a);
    DataLinkBase::clean(&single);
    DataLinkBase::clean(&batch);
}
}  // namespace
