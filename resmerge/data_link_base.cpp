// Operations on the FileItem list: ordered insertion, positional insertion, counting, freeing.
#include "data_link_base.h"

#include <algorithm>
#include <cstring>

namespace {
// True when item belongs in front of node under the given order.
bool goesBefore(const FileItem* item, const FileItem* node, bool ascending) {
    // With ascending order, the item goes before the first node whose path is >= its own, e.g. "b"
    // inserted into a, b, c lands between a and b, ahead of the old "b".
    int order = strcmp(node->relativePath.c_str(), item->relativePath.c_str());
    return ascending ? order >= 0 : order <= 0;
}
}  // namespace

void DataLinkBase::clean(FileItem** list) {
    FileItem* node = *list;
    while (node) {
        // The next pointer is taken before the node is deleted.
        FileItem* next = node->next;
        delete node;
        node = next;
    }
    *list = nullptr;
}

void DataLinkBase::insert(
    FileItem** list, const char* fullPath, const char* relativePath, int64_t size, int /*position*/) {
    FileItem* item = new FileItem;
    // strnlen caps each copy at 511 bytes even when the source has no terminator within that
    // range.
    item->fullPath.assign(fullPath, strnlen(fullPath, kMaxPathLength));
    item->relativePath.assign(relativePath, strnlen(relativePath, kMaxPathLength));
    item->relativePathLength = static_cast<int32_t>(item->relativePath.size());
    item->size = size;
    insertSort(list, item, true);
}

void DataLinkBase::insert(FileItem** list, FileItem* item, int position) {
    // An empty list or position 0 puts the item at the head.
    if (!*list || position == 0) {
        item->next = *list;
        *list = item;
        return;
    }
    FileItem* node = *list;
    // This stops on the position-th node or on the tail, e.g. position 2 in a, b, c gives a, b, X,
    // c.
    for (int n = 1; node->next && (position < 0 || n < position); ++n)
        node = node->next;
    item->next = node->next;
    node->next = item;
}

void DataLinkBase::insertSort(FileItem** list, FileItem* item, bool ascending) {
    // Walking the link fields instead of the nodes lets the head be replaced with no special case.
    FileItem** link = list;
    while (*link && !goesBefore(item, *link, ascending))
        link = &(*link)->next;
    item->next = *link;
    *link = item;
}

void DataLinkBase::insertSortAll(FileItem** list, std::vector<std::unique_ptr<FileItem>>& items) {
    // Items inserted later land before earlier ones of the same path: reverse, then sort stably.
    std::reverse(items.begin(), items.end());
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
        return strcmp(a->relativePath.c_str(), b->relativePath.c_str()) < 0;
    });
    FileItem** link = list;
    for (auto& owned : items) {
        FileItem* item = owned.release();
        while (*link && !goesBefore(item, *link, true))
            link = &(*link)->next;
        item->next = *link;
        *link = item;
        // Because items are sorted, each search resumes after the previous insertion, so the whole
        // merge is one pass over the list. An equal later item still lands before the old nodes of
        // that path.
        link = &item->next;
    }
    items.clear();
}

void DataLinkBase::getFileCountSize(FileItem* list, int* count, int64_t* totalSize) {
    int n = 0;
    int64_t sum = 0;
    for (FileItem* node = list; node; node = node->next) {
        ++n;
        sum += node->size;
    }
    // Either output may be null; an empty list yields 0 and 0.
    if (count) *count = n;
    if (totalSize) *totalSize = sum;
}
