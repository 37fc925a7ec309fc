// Patch files: comparing two union files (compareFile), writing the patch (flushMoxPatch and
// its list and content writers) and reading it back (loadItemInfo, loadPatchMoxInfo).
#include <climits>
#include <cstring>

#include "log_interface.h"
#include "path_index.h"
#include "res_merger.h"

namespace {
const char* const kTag = "ResMerger";
constexpr int kPatchFixedSize = 4 * kRpkHeadSize;  // file head and the three list heads

// An entry's range reaches past the end of its union file: nothing of it can be read.
void logShortRange(const char* path, int32_t length) {
    vlog_print(5, kTag, "read file failed ret: %d, len: %lld %s", 0, static_cast<long long>(length), path);
}
}  // namespace

// An entry whose path is in both files goes to modified, as the newer entry, when its length or
// bytes differ. Old entries left unmatched become lost, and unmatched new ones become added: old
// {a, b} and new {b, c} with b changed give lost {a}, added {c} and modified {b}.
bool ResMerger::compareFile(const char* oldPath, const char* newPath, const char* patchPath) {
    RpkHeadInfo oldHead, newHead;
    RpkItemList oldList, newList;
    const MoxLoad oldLoad = loadMoxInfo(oldPath, oldHead, oldList);
    const MoxLoad newLoad = loadMoxInfo(newPath, newHead, newList);
    // Packages are compared before the load results are checked, so a mismatch is reported even
    // when a load failed.
    if (oldHead.package() != newHead.package()) {
        vlog_print(5, kTag, "is not the same app");
        return false;
    }
    // A file that is not a union file is not an empty union, and a damaged one is not the union
    // it was: no patch from either.
    if (oldLoad == MoxLoad::failed || newLoad == MoxLoad::failed) return false;
    if (oldLoad == MoxLoad::partial) return refuseDamaged(oldPath);
    if (newLoad == MoxLoad::partial) return refuseDamaged(newPath);

    // Hash lookups in place of list scans; removals take the first entry with the path.
    const PathIndex inOld(oldList), inNew(newList);
    PathRemover lostRemover(oldList), addedRemover(newList);
    RpkItemList modified;
    SourceFile oldFile, newFile;
    CopyBuffer buffer;
    for (const RpkItemInfo& entry : oldList) {
        // Both lookups take the last entry with the path, so when a path repeats, the same pair is
        // compared each time.
        const int b = inNew.last(entry.path);
        const int a = inOld.last(entry.path);
        if (b < 0 || a < 0) continue;
        const RpkItemInfo& newer = newList[static_cast<size_t>(b)];
        const RpkItemInfo& older = oldList[static_cast<size_t>(a)];
        bool changed = newer.length != older.length;
        if (!changed && newer.length > 0) {
            // Opened only at the first byte comparison. If every matched entry differs in length
            // or is empty, the files are never opened.
            if (!oldFile.file) oldFile.open(oldPath);
            if (!newFile.file) newFile.open(newPath);
            // Starts as a failure, so a range outside either file ends the run just as a failed
            // read does.
            CompareStatus status = CompareStatus::readFailed;
            if (!oldFile.holds(older.offset, older.length))
                logShortRange(oldPath, older.length);
            else if (!newFile.holds(newer.offset, newer.length))
                logShortRange(newPath, newer.length);
            else
                status = FileUtil::compareRanges(
                    oldFile.file.get(), older.offset, newFile.file.get(), newer.offset, newer.length, buffer);
            // Bytes that cannot be read are never taken as equal or as changed: no patch.
            if (status == CompareStatus::readFailed) {
                vlog_print(5, kTag, "compare content failed for file: %s", entry.path.c_str());
                return false;
            }
            changed = status == CompareStatus::differ;
        }
        if (changed) modified.push_back(newer);
        addedRemover.remove(entry.path);
        lostRemover.remove(entry.path);
    }
    RpkItemList lost = oldList;
    lostRemover.applyTo(lost);
    RpkItemList added = newList;
    addedRemover.applyTo(added);
    // No differences: true is returned and no patch file is written.
    if (lost.empty() && added.empty() && modified.empty()) {
        vlog_print(5, kTag, "the mox is same");
        return true;
    }
    return flushMoxPatch(oldPath, newPath, patchPath, lost, added, modified, newHead.package());
}

// Scans from the end, so the last entry with the path wins, and -1 means no entry has it. The
// length argument is not used.
int ResMerger::findFullPath(const RpkItemList& list, const std::string& path, int /*length*/) {
    for (size_t i = list.size(); i-- > 0;)
        if (list[i].path == path) return static_cast<int>(i);
    return -1;
}

void ResMerger::cloneList(const RpkItemList& source, RpkItemList& destination) {
    destination.insert(destination.end(), source.begin(), source.end());
}

// Paths of 3 and 4 bytes with lengths 10 and 20 give 2 × kRpkItemFixedSize + 7, and 30 more with
// contents.
int64_t ResMerger::calculateOneListSize(const RpkItemList& list, bool withContents) {
    int64_t size = 0;
    for (const RpkItemInfo& item : list)
        size += kRpkItemFixedSize + item.pathLength + (withContents ? item.length : 0);
    return size;
}

// Gives each entry the running offset. With advance false, every entry gets the same value and
// offset stays as it was, since lost entries carry no bytes. Callers check the total against
// INT32_MAX first, so the offsets fit the 32-bit field.
void ResMerger::assignOffsetOneList(RpkItemList& list, int64_t* offset, bool advance) {
    for (RpkItemInfo& item : list) {
        item.offset = static_cast<int32_t>(*offset);
        if (advance) *offset += item.length;
    }
}

bool ResMerger::flushMoxPatch(const char* /*oldPath*/,
                              const char* newPath,
                              const char* patchPath,
                              RpkItemList& lost,
                              RpkItemList& add,
                              RpkItemList& modify,
                              const std::string& packageName) {
    MoxOutput out;
    // The copies are taken before the offsets are reassigned below, and flushFileContentList reads
    // each entry's bytes at the copy's offset.
    RpkItemList addSource, modifySource;  // keep the offsets in the new union file
    cloneList(add, addSource);
    cloneList(modify, modifySource);
    FILE* file = out.open(patchPath, CopyBuffer::kChunk);
    if (!file) {
        vlog_print(5, kTag, "open file failed: %s", patchPath);
        return false;
    }
    const int64_t tables =
        calculateOneListSize(lost, false) + calculateOneListSize(add, false) + calculateOneListSize(modify, false);
    // Lost entries add only their records, since no bytes follow them; added and modified entries
    // add both records and contents.
    const int64_t total = kPatchFixedSize + calculateOneListSize(lost, false) + calculateOneListSize(add, true) +
                          calculateOneListSize(modify, true);
    if (total > INT32_MAX) {
        vlog_print(5, kTag, "patch size is too large: %lld", static_cast<long long>(total));
        return false;
    }
    RpkHeadInfo head;
    memcpy(head.magic, kPatchMagic, sizeof head.magic);
    head.setPackage(packageName);
    head.count = static_cast<int32_t>(lost.size() + add.size() + modify.size());
    head.totalSize = static_cast<int32_t>(total);
    if (!writeRpkHead(file, head)) {
        vlog_print(5, kTag, "flush head failed: %s", patchPath);
        return false;
    }
    // Contents begin after the four heads and the three tables. Every lost entry takes that offset
    // without advancing it. add's bytes follow, then modify's, which is the order in which they
    // are written below.
    int64_t offset = kPatchFixedSize + tables;
    assignOffsetOneList(lost, &offset, false);
    assignOffsetOneList(add, &offset, true);
    assignOffsetOneList(modify, &offset, true);
    if (!flushItemInfoList(file, "lost", lost) || !flushItemInfoList(file, "add", add) ||
        !flushItemInfoList(file, "modify", modify))
        return false;
    vlog_print(5, kTag, "flush patch offset: %ld", static_cast<long>(FileUtil::tell(file)));
    if (!flushFileContentList(newPath, file, add, addSource)) return false;
    vlog_print(5, kTag, "flush patch offset: %ld", static_cast<long>(FileUtil::tell(file)));
    if (!flushFileContentList(newPath, file, modify, modifySource)) return false;
    vlog_print(5, kTag, "flush patch offset: %ld", static_cast<long>(FileUtil::tell(file)));
    return out.commit();
}

// Each list is written as a head holding the list name in its magic field and the entry count,
// followed by one record per entry.
bool ResMerger::flushItemInfoList(FILE* file, const char* name, const RpkItemList& list) {
    RpkHeadInfo listHead;
    strncpy(listHead.magic, name, sizeof listHead.magic - 1);
    listHead.count = static_cast<int32_t>(list.size());
    if (!writeRpkHead(file, listHead)) {
        vlog_print(5, kTag, "flush head info failed: %s", name);
        return false;
    }
    for (const RpkItemInfo& item : list) {
        const char* path = item.path.c_str();
        switch (writeRpkItem(file, item)) {
        case ItemField::none:
            continue;
        case ItemField::pathLength:
            vlog_print(5, kTag, "flush item path len failed: %s", path);
            break;
        case ItemField::path:
            vlog_print(5, kTag, "flush item path failed: %s", path);
            break;
        case ItemField::offset:
            vlog_print(5, kTag, "flush item offset failed: %s", path);
            break;
        case ItemField::length:
            vlog_print(5, kTag, "flush item len failed: %s", path);
            break;
        }
        return false;
    }
    return true;
}

// Entries are paired by index: list gives the path and length, and source gives the offset to read
// in the union. The loop stops at the shorter list, and zero-length entries copy nothing.
bool ResMerger::flushFileContentList(const char* unionPath,
                                     FILE* patch,
                                     const RpkItemList& list,
                                     const RpkItemList& source) {
    SourceFile input;
    if (!input.open(unionPath)) {
        vlog_print(5, kTag, "open file failed: %s", unionPath);
        return false;
    }
    CopyBuffer buffer;
    for (size_t i = 0; i < list.size() && i < source.size(); ++i) {
        const RpkItemInfo& item = source[i];
        const char* path = list[i].path.c_str();
        if (list[i].length == 0) continue;
        if (!input.holds(item.offset, list[i].length)) {
            vlog_print(5, kTag, "read file failed: %s", path);
            return false;
        }
        switch (FileUtil::copyRange(input.file.get(), item.offset, list[i].length, patch, buffer)) {
        case CopyStatus::ok:
            continue;
        case CopyStatus::readFailed:
            vlog_print(5, kTag, "read file failed: %s", path);
            break;
        case CopyStatus::writeFailed:
            vlog_print(5, kTag, "write file failed: %s", path);
            break;
        }
        return false;
    }
    return true;
}

// Reads one list head and then that many records, appending them to list without clearing it. On a
// failed record, the entries read so far stay in list.
bool ResMerger::loadItemInfo(const char* path, FILE* file, RpkItemList& list) {
    RpkHeadInfo listHead;
    // A count the rest of the file cannot hold is refused before any record is read.
    if (!readRpkHead(file, listHead) || !countFits(listHead.count, FileUtil::remaining(file))) {
        vlog_print(5, kTag, "read head info failed: %s", path);
        return false;
    }
    list.reserve(list.size() + static_cast<size_t>(listHead.count));
    for (int32_t i = 0; i < listHead.count; ++i) {
        RpkItemInfo item;
        if (readRpkItem(file, item) != ItemField::none) {
            vlog_print(5, kTag, "read item failed: %s", path);
            return false;
        }
        list.push_back(std::move(item));
    }
    return true;
}

// failed means there is no file, no readable head or no patch head. partial means a patch head
// whose lists could not all be read. head is written only once the file is known to be a patch.
MoxLoad ResMerger::loadPatchMoxInfo(
    const char* path, RpkHeadInfo* head, RpkItemList& lost, RpkItemList& add, RpkItemList& modify) {
    FilePtr file = FileUtil::open(path, "rb");
    if (!file) return MoxLoad::failed;
    RpkHeadInfo read;
    if (!readRpkHead(file.get(), read)) {
        vlog_print(5, kTag, "read head info failed: %s", path);
        return MoxLoad::failed;
    }
    if (!read.isPatch()) {
        vlog_print(5, kTag, "is not patch mox file: %s", path);
        return MoxLoad::failed;
    }
    if (head) *head = read;
    // Short-circuit: a list that fails stops the reading of the lists after it, and the lists
    // already filled keep their entries.
    const bool complete = loadItemInfo(path, file.get(), lost) && loadItemInfo(path, file.get(), add) &&
                          loadItemInfo(path, file.get(), modify);
    return complete ? MoxLoad::complete : MoxLoad::partial;
}
