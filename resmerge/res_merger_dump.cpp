// Listing of union and patch files as log lines (dumpFile, dumpNormalMox, dumpPatchMox).
#include "log_interface.h"
#include "res_merger.h"

namespace {
const char* const kTag = "ResMerger";
const char* const kDashes = "----------------------------------------";

// Prints one separator line; each listing opens and closes with two of them.
void logDashes() { vlog_print(5, kTag, "%s", kDashes); }

// Logs the list's size through countFormat and then one line per path through itemFormat, so the
// first format takes an int and the second a C string.
void dumpList(const char* countFormat, const char* itemFormat, const RpkItemList& list) {
    vlog_print(5, kTag, countFormat, static_cast<int>(list.size()));
    for (const RpkItemInfo& item : list)
        vlog_print(5, kTag, itemFormat, item.path.c_str());
}
}  // namespace

// A union that was only partly read is still listed as a union. A complete load with no entries
// falls through to the patch attempt. The result is true for a complete load and otherwise
// whatever refuseDamaged returns.
bool ResMerger::dumpFile(const char* path) {
    RpkHeadInfo head;
    RpkItemList list, lost, add, modify;
    // A damaged file is listed as far as it was read, then fails.
    const MoxLoad unionLoad = loadMoxInfo(path, head, list);
    if (unionLoad == MoxLoad::partial || !list.empty()) {
        dumpNormalMox(head, list);
        return unionLoad == MoxLoad::complete || refuseDamaged(path);
    }
    // Cleared so that the patch listing does not show fields left over from the union attempt.
    head.clear();
    const MoxLoad patchLoad = loadPatchMoxInfo(path, &head, lost, add, modify);
    // A patch whose lists were only partly read is still listed before the call fails.
    if (patchLoad != MoxLoad::failed) {
        dumpPatchMox(head, lost, add, modify);
        return patchLoad == MoxLoad::complete || refuseDamaged(path);
    }
    vlog_print(5, kTag, "is not mox file");
    return false;
}

void ResMerger::dumpNormalMox(const RpkHeadInfo& head, const RpkItemList& list) {
    vlog_print(5, kTag, "is a normal mox file");
    logDashes();
    logDashes();
    vlog_print(
        5, kTag, "package: %s, file count: %d, total size: %d", head.package().c_str(), head.count, head.totalSize);
    logDashes();
    for (const RpkItemInfo& item : list)
        vlog_print(5, kTag, "file: %s, offset: %d, len: %d", item.path.c_str(), item.offset, item.length);
    logDashes();
    logDashes();
}

void ResMerger::dumpPatchMox(const RpkHeadInfo& head,
                             const RpkItemList& lost,
                             const RpkItemList& add,
                             const RpkItemList& modify) {
    vlog_print(5, kTag, "is a patch mox file");
    logDashes();
    logDashes();
    vlog_print(5, kTag, "package: %s", head.package().c_str());
    logDashes();
    dumpList("delete files: %d", "delete: %s", lost);
    logDashes();
    dumpList("new files: %d", "new: %s", add);
    logDashes();
    dumpList("modify files: %d", "modify: %s", modify);
    logDashes();
    logDashes();
}
