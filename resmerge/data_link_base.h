// FileItem: one collected file; DataLinkBase: operations on the singly linked list of them,
// kept in byte order of relative paths.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

constexpr size_t kMaxPathLength = 511;  // paths live in 512-byte fields of the union formats

struct FileItem {
    std::string fullPath;      // as found on disk
    std::string relativePath;  // relative to the packed directory; the ordering key
    int64_t size = 0;          // real size, so that files of 2 GiB and more never wrap
    int32_t relativePathLength = 0;
    FileItem* next = nullptr;
};

class DataLinkBase {
public:
    // Frees every node and sets the head to null.
    static void clean(FileItem** list);
    // New node (paths cut to 511 characters) linked in ascending order; position is ignored.
    static void insert(FileItem** list, const char* fullPath, const char* relativePath, int64_t size, int position);
    // Links an existing node after the position-th node (0: in front, negative or past the end:
    // at the end).
    static void insert(FileItem** list, FileItem* item, int position);
    // Links an existing node in before the first node whose path is >= (ascending) or <=
    // (descending) the item's, so a new item lands before existing nodes with the same path.
    static void insertSort(FileItem** list, FileItem* item, bool ascending);
    // Same list as inserting each item in turn with insertSort ascending, in O(n log n) instead
    // of one list walk per item.
    static void insertSortAll(FileItem** list, std::vector<std::unique_ptr<FileItem>>& items);
    static void getFileCountSize(FileItem* list, int* count, int64_t* totalSize);
};
