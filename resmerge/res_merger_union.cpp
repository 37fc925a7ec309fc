// Union files: packing a directory (unionRpk, combinFile, writeContent) and reading the head
// and entry table back (loadMoxInfo, loadMoxFilecontext).
#include <climits>
#include <cstdlib>
#include <cstring>

#include "log_interface.h"
#include "path_util.h"
#include "res_merger.h"

namespace {
// Log lines are kept word for word, misspellings included: callers match them as they stand.
const char* const kTag = "ResMerger";
}  // namespace

// The object keeps packageName_ and fileList_ between calls, so both are emptied before
// searchFullFile fills them again. The steps run in a fixed order: list the directory, refuse an
// empty list, check the name length, build the target path, then write the union.
bool ResMerger::unionRpk(const char* directory, bool filter, bool keep) {
    packageName_.clear();
    DataLinkBase::clean(&fileList_);
    // A failure reported by searchFullFile returns false here without a log line of its own.
    if (!searchFullFile(directory, nullptr, directory, &fileList_, packageName_, filter)) return false;
    if (!fileList_) {
        vlog_print(5, kTag, "nothing to do for: %s", directory);
        return false;
    }
    // A name longer than 99 bytes is refused here instead of being cut short by setPackage. Its
    // 100-byte head field then always keeps a zero byte at the end.
    if (packageName_.size() > kMaxPackageLength) {
        vlog_print(5, kTag, "package name is too long: %s", packageName_.c_str());
        return false;
    }
    std::string unionPath;
    if (!generateUnfPath(directory, packageName_, unionPath)) return false;
    // The union is written beside its target and renamed when complete, so a failure leaves
    // nothing to delete and an earlier union file in place.
    bool ok = combinFile(unionPath, packageName_, fileList_);
    // The hook runs only after combinFile has succeeded. Its third argument is the union file's
    // own name, the package name plus ".mox".
    if (ok && keep) removeDirectory(directory, nullptr, (packageName_ + ".mox").c_str());
    return ok;
}

// Builds directory/package.mox: "res" and "app" give "res/app.mox". The length must stay strictly
// below kPathBufferSize, so a path of exactly that many characters is refused.
bool ResMerger::generateUnfPath(const char* directory, const std::string& packageName, std::string& path) {
    path = std::string(directory) + "/" + packageName + ".mox";
    if (path.size() < kPathBufferSize) return true;
    vlog_print(5, kTag, "path is too long: %s", path.c_str());
    return false;
}

// Each record takes its path bytes plus 12 fixed bytes. Paths "a.png" (5) and "img/b.svg" (9) give
// 17 + 21 = 38. An empty list gives 0.
int64_t ResMerger::calculateSize(FileItem* list) {
    int64_t size = 0;
    for (FileItem* node = list; node; node = node->next)
        size += node->relativePathLength + kRpkItemFixedSize;
    return size;
}

// The removal hook of batch packing is called but removes nothing: batch runs have always left the
// packed folders as they were, and nothing may go missing from a resource tree.
int ResMerger::removeDirectory(const char*, const char*, const char*) { return 0; }

// Writes the 176-byte head, then the entry table, then each entry's bytes in list order. Both
// loops below walk the same list, so the offsets recorded in the table match where the bytes land.
// Any early return skips commit.
bool ResMerger::combinFile(const std::string& path, const std::string& packageName, FileItem* list) {
    int count = 0;
    int64_t contentSize = 0;
    // getFileCountSize fills in the entry count and the summed content size that the head needs.
    DataLinkBase::getFileCountSize(list, &count, &contentSize);
    const int64_t tableSize = calculateSize(list);

    MoxOutput out;
    FILE* file = out.open(path, CopyBuffer::kChunk);  // a table of small records, then many small entries
    if (!file) return false;
    RpkHeadInfo head;
    memcpy(head.magic, kUnionMagic, sizeof head.magic);
    // Both sizes are checked against the 32-bit fields entry by entry below; a wrapped value
    // here is never committed.
    head.tableSize = static_cast<int32_t>(tableSize);
    // The total is the head, the table and all content. A 38-byte table with entries of 100 and 50
    // bytes gives 176 + 38 + 150 = 364.
    head.totalSize = static_cast<int32_t>(kRpkHeadSize + tableSize + contentSize);
    head.setPackage(packageName);
    head.count = count;
    if (!writeRpkHead(file, head)) {
        vlog_print(5, kTag, "flush union head failed");
        return false;
    }

    // The first entry's bytes start right after the table. With the 38-byte table, that is offset
    // 214.
    int64_t offset = kRpkHeadSize + tableSize;
    for (FileItem* node = list; node; node = node->next) {
        const char* name = node->relativePath.c_str();
        // One entry of kMaxEntrySize bytes or more stops the whole union. By then the head and
        // earlier records are already written, but not committed.
        if (node->size >= kMaxEntrySize) {
            vlog_print(5, kTag, "file is too larger: %lld", static_cast<long long>(node->size));
            return false;
        }
        // The entry's end, offset + size, must not pass INT32_MAX. This keeps both the offset
        // field and the last byte's position within the signed 32-bit range.
        if (offset + node->size > INT32_MAX) {
            vlog_print(5, kTag, "union size is too large: %lld", static_cast<long long>(offset + node->size));
            return false;
        }
        RpkItemInfo item;
        item.pathLength = node->relativePathLength;
        item.path = node->relativePath;
        item.offset = static_cast<int32_t>(offset);
        item.length = static_cast<int32_t>(node->size);
        // writeRpkItem names the first field it failed to write. Each case logs that field and
        // abandons the union.
        switch (writeRpkItem(file, item)) {
        case ItemField::none:
            break;
        case ItemField::pathLength:
            vlog_print(5, kTag, "flush path len failed for file: %s", name);
            return false;
        case ItemField::path:
            vlog_print(5, kTag, "flush path failed for file: %s", name);
            return false;
        case ItemField::offset:
            vlog_print(5, kTag, "flush offset failed for file: %s", name);
            return false;
        case ItemField::length:
            vlog_print(5, kTag, "flush file size failed for file: %s", name);
            return false;
        }
        // Zero-size entries still get a record but do not move the offset. They therefore share an
        // offset with the entry after them.
        offset += node->size;
    }

    CopyBuffer buffer;
    for (FileItem* node = list; node; node = node->next) {
        // An empty entry has no bytes to copy. This skip matches the offset not advancing for it
        // in the table loop.
        if (node->size == 0) continue;
        if (writeContent(file, node->fullPath.c_str(), node->relativePath.c_str(), node->size, buffer) != 0) {
            vlog_print(5, kTag, "flush content: %s failed exception", node->relativePath.c_str());
            return false;
        }
    }
    // The result of commit is the result of the whole call.
    return out.commit();
}

// Returns 0 on success and -1 otherwise. The source is refused if its size now differs from the
// listed size, because the table already records the listed size and offset.
int ResMerger::writeContent(
    FILE* file, const char* fullPath, const char* relativePath, int64_t size, CopyBuffer& buffer) {
    SourceFile input;
    if (!input.open(fullPath)) {
        vlog_print(5, kTag, "size eror or cannot open: %lld, %s", static_cast<long long>(size), fullPath);
        return -1;
    }
    if (input.size != size) {
        vlog_print(5, kTag, "file: %s length is not same", relativePath);
        return -1;
    }
    // Exactly `size` bytes are copied from the source's start, appended where the previous entry's
    // bytes ended.
    switch (FileUtil::copyRange(input.file.get(), 0, size, file, buffer)) {
    case CopyStatus::ok:
        return 0;
    case CopyStatus::readFailed:
        vlog_print(5, kTag, "read file: %s failed exception", relativePath);
        break;
    case CopyStatus::writeFailed:
        vlog_print(5, kTag, "write file: %s failed exception", relativePath);
        break;
    }
    return -1;
}

// Returns failed when the file is not a readable union at all, meaning the open, the head, an
// empty name or the wrong magic. Returns partial when the head is sound but the table is not. On
// partial, `list` keeps the records read before the failure.
MoxLoad ResMerger::loadMoxInfo(const char* path, RpkHeadInfo& head, RpkItemList& list) {
    FilePtr file = FileUtil::open(path, "rb");
    if (!file) {
        vlog_print(5, kTag, "open %s failed", path);
        return MoxLoad::failed;
    }
    if (!readRpkHead(file.get(), head)) {
        vlog_print(5, kTag, "read head for %s failed", path);
        return MoxLoad::failed;
    }
    // A zero first byte means the stored package name is empty.
    if (!head.packageName[0]) {
        vlog_print(5, kTag, "%s package is nullptr exception", path);
        return MoxLoad::failed;
    }
    if (!head.isUnion()) {
        vlog_print(5, kTag, "%s is not mox normal file", path);
        return MoxLoad::failed;
    }
    // A union file whose count the rest of the file cannot hold is damaged: refused before any
    // record is read, so that a count of a billion allocates nothing.
    if (!countFits(head.count, FileUtil::remaining(file.get()))) {
        vlog_print(5, kTag, "read head for %s failed", path);
        return MoxLoad::partial;
    }
    // The reserve is bounded by the countFits check above. With 120 bytes left after the head, the
    // count can be at most 10.
    list.reserve(static_cast<size_t>(head.count));
    // Records are read in stored order. The first one that fails stops the loop.
    for (int32_t i = 0; i < head.count; ++i) {
        RpkItemInfo item;
        switch (readRpkItem(file.get(), item)) {
        case ItemField::none:
            list.push_back(std::move(item));
            continue;
        case ItemField::pathLength:
            vlog_print(5, kTag, "read path len failed");
            break;
        case ItemField::path:
            vlog_print(5, kTag, "read path failed len: %d", item.pathLength);
            break;
        case ItemField::offset:
            vlog_print(5, kTag, "read file offset failed for file: %s", item.path.c_str());
            break;
        case ItemField::length:
            vlog_print(5, kTag, "read file len failed for file: %s", item.path.c_str());
            break;
        }
        return MoxLoad::partial;
    }
    return MoxLoad::complete;
}

bool ResMerger::refuseDamaged(const char* path) {
    vlog_print(5, kTag, "read %s failed", path);
    return false;
}

// Returns a malloc'd buffer of length + 1 bytes that ends in a zero; the caller frees it with
// free. *lengthOut is set to the requested length before any check, so it holds that value even
// when null is returned.
char* ResMerger::loadMoxFilecontext(const char* path, int offset, int length, int* lengthOut) {
    if (lengthOut) *lengthOut = length;
    vlog_print(2, kTag, "loadFilecontext path: %s", path);
    SourceFile input;
    if (!input.open(path)) {
        vlog_print(5, kTag, "error in load file: %s", path);
        return nullptr;
    }
    // A length of zero or less returns null without a log line. Callers must handle empty entries
    // themselves.
    if (length < 1) return nullptr;
    // Only what the file really holds is allocated and read.
    if (!input.holds(offset, length)) {
        vlog_print(5, kTag, "read file failed ret: %d, len: %lld %s", 0, static_cast<long long>(length), path);
        return nullptr;
    }
    // The extra byte holds the terminating zero, so text content can also be used as a C string.
    char* buffer = static_cast<char*>(malloc(static_cast<size_t>(length) + 1));
    if (!buffer) {
        vlog_print(5, kTag, "malloc memory failed when load file content");
        return nullptr;
    }
    buffer[length] = '\0';
    // A failed seek counts as zero bytes read, so the same length check below handles it.
    size_t got = fseeko(input.file.get(), offset, SEEK_SET) == 0
                     ? fread(buffer, 1, static_cast<size_t>(length), input.file.get())
                     : 0;
    if (got != static_cast<size_t>(length)) {
        vlog_print(5,
                   kTag,
                   "read file failed ret: %d, len: %lld %s",
                   static_cast<int>(got),
                   static_cast<long long>(length),
                   path);
        free(buffer);
        return nullptr;
    }
    return buffer;
}
