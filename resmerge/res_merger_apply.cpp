// Patch application: rebuilds the newer union file from a union file and a patch.
#include <algorithm>
#include <climits>
#include <cstring>

#include "log_interface.h"
#include "path_index.h"
#include "res_merger.h"

namespace {
// Log lines are kept word for word, misspellings included: callers match them as they stand.
const char* const kTag = "ResMerger";
const char* const kNotNear = "the mox file is not near to the patch mox, please check";
}  // namespace

// Finds which input is the union, loads the patch's lost, add and modify lists, removes the lost
// entries from the union's table and refuses adds that the trimmed table still holds. Writing is
// then left to flushNewMoxFile, and any failure returns false at once.
bool ResMerger::applyPatch(const char* first, const char* second, const char* output) {
    RpkHeadInfo head;
    RpkItemList base, lost, add, modify;
    const char* unionPath = first;
    const char* patchPath = second;
    // A damaged union fails the run; only a file that is no union at all (the patch) hands the
    // union's role to the other input.
    MoxLoad load = loadMoxInfo(first, head, base);
    if (load == MoxLoad::partial) return refuseDamaged(first);
    // A complete load of an empty table also counts as no union, so a union with no entries cannot
    // be patched in either argument order.
    if (base.empty()) {
        // The first attempt may have filled fields of head, and clearing them keeps the second
        // load from starting on leftovers.
        head.clear();
        load = loadMoxInfo(second, head, base);
        if (load == MoxLoad::partial) return refuseDamaged(second);
        if (base.empty()) {
            vlog_print(5, kTag, "is not exist normal mox file");
            return false;
        }
        unionPath = second;
        patchPath = first;
    }
    // The patch head is not asked for: only its three lists are used, and the new head is the
    // union's with counts and sizes replaced.
    switch (loadPatchMoxInfo(patchPath, nullptr, lost, add, modify)) {
    case MoxLoad::complete:
        break;
    case MoxLoad::partial:
        return refuseDamaged(patchPath);
    case MoxLoad::failed:
        return false;
    }
    // One base entry is taken per lost path: base {a, b, c} with lost {b} leaves {a, c}, while
    // lost {d} fails the run.
    if (!trimListFile(base, lost)) {
        vlog_print(5, kTag, "%s", kNotNear);
        return false;
    }
    // An added path that the union still holds would appear twice in the new file.
    const PathIndex inBase(base);
    for (const RpkItemInfo& item : add) {
        if (!inBase.contains(item.path)) continue;
        fprintf(stderr, "resmerge: %s is added by the patch but already in %s\n", item.path.c_str(), unionPath);
        vlog_print(5, kTag, "%s", kNotNear);
        return false;
    }
    return flushNewMoxFile(unionPath, patchPath, output, head, base, add, modify);
}

// Removes one entry per name from list, looked up by path, and returns false at the first name
// that is not found.
bool ResMerger::trimListFile(RpkItemList& list, const RpkItemList& names) {
    bool ok = true;
    {
        PathRemover remover(list);
        for (const RpkItemInfo& name : names) {
            if (remover.remove(name.path)) continue;
            vlog_print(5, kTag, "cannot found file in other list: %s", name.path.c_str());
            ok = false;
            break;
        }
        // Applied even after a miss, so the names found before it stay removed from list although
        // false is returned.
        remover.applyTo(list);
    }
    return ok;
}

// Scans the list for the first entry whose path equals item's. index is written only on a match,
// and null means no entry has the path.
const RpkItemInfo* ResMerger::findItem(const RpkItemList& list, const RpkItemInfo& item, int* index) {
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].path != item.path) continue;
        if (index) *index = static_cast<int>(i);
        return &list[i];
    }
    return nullptr;
}

// True when every path in names occurs at least once in list. An empty names list passes, and a
// repeated name needs only one entry.
bool ResMerger::isInList(const RpkItemList& names, const RpkItemList& list) {
    const PathIndex index(list);
    for (const RpkItemInfo& name : names) {
        if (index.contains(name.path)) continue;
        vlog_print(5, kTag, "cannot found file in othrer list: %s", name.path.c_str());
        return false;
    }
    return true;
}

void ResMerger::appendList(const RpkItemList& source, RpkItemList& destination) {
    destination.insert(destination.end(), source.begin(), source.end());
}

// The new table is base minus the modified paths, plus add and modify, sorted by path. Head, table
// and contents are written in that order, and the output is committed only when every write
// succeeded.
bool ResMerger::flushNewMoxFile(const char* unionPath,
                                const char* patchPath,
                                const char* output,
                                const RpkHeadInfo& head,
                                const RpkItemList& base,
                                const RpkItemList& add,
                                const RpkItemList& modify) {
    RpkHeadInfo newHead = head;
    // Base minus the modified paths: these are the entries whose bytes are still copied from the
    // union file.
    RpkItemList unchanged = base;
    trimListFile(unchanged, modify);  // a miss is reported by isInList below
    RpkItemList list = base;
    // Checked on the untrimmed copy, so a modify path that the union lacks stops the run here.
    if (!isInList(modify, list)) {
        vlog_print(5, kTag, "cannot found update file in moxfile, cause is not near to patch mox app");
        return false;
    }
    trimListFile(list, modify);
    appendList(add, list);
    appendList(modify, list);
    // The stable sort keeps entries with equal paths in their base, add, modify order. The content
    // loop below walks this same order, so the offsets assigned next match the order of writing.
    std::stable_sort(
        list.begin(), list.end(), [](const RpkItemInfo& a, const RpkItemInfo& b) { return a.path < b.path; });

    // Two entries with path lengths 5 and 7 and lengths 100 and 0 give a table of 2 ×
    // kRpkItemFixedSize + 12, and a total of kRpkHeadSize + table + 100.
    const int64_t tableSize = calculateOneListSize(list, false);
    const int64_t totalSize = kRpkHeadSize + calculateOneListSize(list, true);
    // The head stores sizes as 32-bit integers, so a larger union is refused before anything is
    // written.
    if (totalSize > INT32_MAX) {
        vlog_print(5, kTag, "union size is too large: %lld", static_cast<long long>(totalSize));
        return false;
    }
    newHead.count = static_cast<int32_t>(list.size());
    newHead.tableSize = static_cast<int32_t>(tableSize);
    newHead.totalSize = static_cast<int32_t>(totalSize);

    MoxOutput out;
    FILE* file = out.open(output, CopyBuffer::kChunk);
    SourceFile unionFile, patchFile;
    unionFile.open(unionPath);
    patchFile.open(patchPath);
    // The first entry sits at kRpkHeadSize + tableSize, and each following entry sits further on
    // by the length of the one before it.
    int64_t offset = kRpkHeadSize + tableSize;
    assignOffsetOneList(list, &offset, true);
    // All three opens are checked at once, and nothing has been written when one of them fails.
    if (!file || !unionFile.file || !patchFile.file) {
        vlog_print(5, kTag, "open file failed when flush new mox file by apply patch");
        return false;
    }
    if (!writeRpkHead(file, newHead)) {
        vlog_print(5, kTag, "flush mox head failed: %s", output);
        return false;
    }
    bool ok = true;
    for (const RpkItemInfo& item : list) {
        const char* path = item.path.c_str();
        switch (writeRpkItem(file, item)) {
        case ItemField::none:
            continue;
        case ItemField::pathLength:
            vlog_print(5, kTag, "flush path len failed for file: %s", path);
            break;
        case ItemField::path:
            vlog_print(5, kTag, "flush path failed for file: %s", path);
            break;
        case ItemField::offset:
            vlog_print(5, kTag, "flush offset failed for file: %s", path);
            break;
        case ItemField::length:
            vlog_print(5, kTag, "flush file size failed for file: %s", path);
            break;
        }
        ok = false;
        break;
    }

    // An unchanged path takes its bytes from the union file; an added or modified path takes them
    // from the patch. last() gives the index of the last entry with the path, or a negative value
    // when there is none.
    const PathIndex inUnchanged(unchanged), inAdd(add), inModify(modify);
    CopyBuffer buffer;
    for (const RpkItemInfo& item : list) {
        int found;
        if ((found = inUnchanged.last(item.path)) >= 0) {
            if (flushContent(file, unionFile, unchanged[static_cast<size_t>(found)], buffer)) continue;
            vlog_print(5, kTag, "flush orignal file failed");
        } else if ((found = inAdd.last(item.path)) >= 0) {
            if (flushContent(file, patchFile, add[static_cast<size_t>(found)], buffer)) continue;
            vlog_print(5, kTag, "flush new file failed");
        } else if ((found = inModify.last(item.path)) >= 0) {
            if (flushContent(file, patchFile, modify[static_cast<size_t>(found)], buffer)) continue;
            vlog_print(5, kTag, "flush update file failed");
        } else {
            // The table already promises this entry's bytes: without them the file would be corrupt.
            vlog_print(5, kTag, "flush file is not exist: %s", item.path.c_str());
            ok = false;
            continue;
        }
        ok = false;
        break;
    }
    // commit runs only when head, table and every entry's bytes were written.
    if (!ok) return false;
    return out.commit();
}

// Copies item.length bytes from item.offset in input onto output at its current position. No
// output position is set, so callers must write entries in the order their offsets were assigned.
// A zero-length entry succeeds without touching either file.
bool ResMerger::flushContent(FILE* output, const SourceFile& input, const RpkItemInfo& item, CopyBuffer& buffer) {
    if (!input.file) return false;
    if (item.length == 0) return true;
    const char* path = item.path.c_str();
    // Offset and length come from a file: they must lie inside it before anything is copied.
    if (!input.holds(item.offset, item.length)) {
        vlog_print(5, kTag, "read file failed: %s", path);
        return false;
    }
    switch (FileUtil::copyRange(input.file.get(), item.offset, item.length, output, buffer)) {
    case CopyStatus::ok:
        return true;
    case CopyStatus::readFailed:
        vlog_print(5, kTag, "read file failed: %s", path);
        break;
    case CopyStatus::writeFailed:
        vlog_print(5, kTag, "write file failed: %s", path);
        break;
    }
    return false;
}

// Copies each entry's bytes in list order through one shared buffer and stops at the first
// failure.
bool ResMerger::flushContent(FILE* output, const SourceFile& input, const RpkItemList& list) {
    if (!input.file) return false;
    CopyBuffer buffer;
    for (const RpkItemInfo& item : list)
        if (!flushContent(output, input, item, buffer)) return false;
    return true;
}
