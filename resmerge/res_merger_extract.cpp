// Extraction of union files (extract, generateFile) and patch files (isPatchMoxFile,
// extractPatch, generateNormalFile). A damaged file is refused before anything is written; entry
// paths that would lead out of the output directory are refused one by one; every entry is
// written through MoxOutput, so that a file that cannot be written whole is not left behind.
#include <cstring>

#include "log_interface.h"
#include "path_util.h"
#include "res_merger.h"

namespace {
const char* const kTag = "ResMerger";
}  // namespace

// isPatchMoxFile returns true once it recognises a patch, and extracted then carries that
// extraction's outcome. Any other file is extracted as a union.
bool ResMerger::extractRpk(const char* file, const char* outDir) {
    makeSureDirectory(outDir);
    bool extracted = false;
    if (isPatchMoxFile(file, outDir, &extracted)) return extracted;
    return extract(file, outDir);
}

bool ResMerger::extract(const char* file, const char* outDir) {
    RpkHeadInfo head;
    RpkItemList list;
    // Only a table read completely is extracted: a damaged one leaves the output folder as it was.
    if (loadMoxInfo(file, head, list) != MoxLoad::complete || list.empty()) return refuseDamaged(file);
    SourceFile source;
    if (!source.open(file)) {
        vlog_print(5, kTag, "open %s failed", file);
        return false;
    }
    // The package name from the head becomes a folder under outDir, so it must pass
    // isContainedPath just as every entry path does.
    const std::string package = head.package();
    if (!isContainedPath(package)) {
        vlog_print(5, kTag, "extract %s failed", package.c_str());
        return false;
    }
    std::string root = outDir;
    // A slash is added only when outDir lacks one: "out" and "out/" both give "out/" + package.
    if (root.empty() || root.back() != '/') root += "/";
    root += package;
    makeSureDirectory(root.c_str());

    bool ok = true;
    CopyBuffer buffer;
    std::string madeDirectory;  // entries come in path order: most share the previous directory
    for (const RpkItemInfo& item : list) {
        // An entry whose path leads outside is skipped and the run goes on, but the result is then
        // false.
        if (!isContainedPath(item.path)) {
            vlog_print(5, kTag, "extract %s failed", item.path.c_str());
            ok = false;
            continue;
        }
        // Only entries with a slash need a folder. "a/b/x.png" followed by "a/b/y.png" creates
        // root/a/b just once.
        size_t slash = item.path.rfind('/');
        if (slash != std::string::npos) {
            std::string directory = root + "/" + item.path.substr(0, slash);
            if (directory != madeDirectory) {
                makeSureDirectory(directory.c_str());
                madeDirectory = directory;
            }
        }
        std::string target = root + "/" + item.path;
        if (generateFile(source, target.c_str(), item.offset, item.length, buffer) != 0) {
            vlog_print(5, kTag, "extract %s failed", item.path.c_str());
            ok = false;
        }
    }
    return ok;
}

// Returns 0 when the range was copied and the file committed, and -1 otherwise. A zero-length
// entry skips the range check and yields an empty file.
int ResMerger::generateFile(const SourceFile& source, const char* target, int offset, int length, CopyBuffer& buffer) {
    // An entry reaching past the end of the union file is a failed read, found before its file is
    // made.
    if (length > 0 && !source.holds(offset, length)) {
        vlog_print(5, kTag, "read content for flush %s failed", target);
        return -1;
    }
    MoxOutput out;
    FILE* file = out.open(target, 0);  // the bytes go by copyRange, not through the stream's buffer
    if (!file) {
        vlog_print(5, kTag, "generate %s failed", target);
        return -1;
    }
    CopyStatus status = FileUtil::copyRange(source.file.get(), offset, length, file, buffer);
    // A copy that succeeded but could not be committed counts as a write failure.
    if (status == CopyStatus::ok && !out.commit()) status = CopyStatus::writeFailed;
    if (status == CopyStatus::readFailed) vlog_print(5, kTag, "read content for flush %s failed", target);
    if (status == CopyStatus::writeFailed) vlog_print(5, kTag, "write content for %s failed", target);
    return status == CopyStatus::ok ? 0 : -1;
}

// Returns false when path cannot be opened, has no readable head or is not a patch, and the caller
// then tries it as a union. Reading the head leaves source positioned at the lost list.
bool ResMerger::isPatchMoxFile(const char* path, const char* outDir, bool* extracted) {
    SourceFile source;
    RpkHeadInfo head;
    if (!source.open(path) || !readRpkHead(source.file.get(), head) || !head.isPatch()) return false;
    bool ok = extractPatch(path, source, head.package(), outDir);
    if (extracted) *extracted = ok;
    return true;
}

bool ResMerger::extractPatch(const char* path,
                             const SourceFile& source,
                             const std::string& packageName,
                             const char* outDir) {
    // Built before the check only so that the log line can show it.
    std::string root = std::string(outDir) + "/" + packageName;
    if (!isContainedPath(packageName)) {
        vlog_print(5, kTag, "write file failed: %s", root.c_str());
        return false;
    }
    RpkItemList lost, add, modify;
    FILE* file = source.file.get();
    // The lists follow the head in the order lost, add, modify. lost is read only to reach add,
    // since deleted files have nothing to extract.
    if (!loadItemInfo(path, file, lost) || !loadItemInfo(path, file, add) || !loadItemInfo(path, file, modify))
        return refuseDamaged(path);
    makeSureDirectory(root.c_str());
    bool allWritten = true;
    // Short-circuit: a hard failure in add skips modify. allWritten records entries that were
    // skipped for their paths, and such skips stop neither call.
    bool ok = generateNormalFile(path, source, packageName, add, outDir, &allWritten) &&
              generateNormalFile(path, source, packageName, modify, outDir, &allWritten);
    return ok && allWritten;
}

// Writes each entry to outDir/packageName/path. An entry path leading outside is skipped and
// flagged through allWritten, which may be null. Any other failure returns false at once, and
// files already committed stay in place.
bool ResMerger::generateNormalFile(const char* /*path*/,
                                   const SourceFile& source,
                                   const std::string& packageName,
                                   const RpkItemList& list,
                                   const char* outDir,
                                   bool* allWritten) {
    CopyBuffer buffer;
    for (const RpkItemInfo& item : list) {
        const char* name = item.path.c_str();
        if (!isContainedPath(item.path)) {
            vlog_print(5, kTag, "write file failed: %s", name);
            if (allWritten) *allWritten = false;
            continue;
        }
        std::string target = std::string(outDir) + "/" + packageName + "/" + item.path;
        if (target.size() >= kPathBufferSize) {
            vlog_print(5, kTag, "write file failed: %s", target.c_str());
            return false;
        }
        if (item.length > 0 && !source.holds(item.offset, item.length)) {
            vlog_print(5, kTag, "read file failed: %s", name);
            return false;
        }
        // target always holds a slash, because it is built with one after outDir.
        std::string directory = target.substr(0, target.rfind('/'));
        makeSureDirectory(directory.c_str());
        MoxOutput out;
        FILE* file = out.open(target, 0);
        if (!file) {
            vlog_print(5, kTag, "write file failed: %s", target.c_str());
            return false;
        }
        switch (FileUtil::copyRange(source.file.get(), item.offset, item.length, file, buffer)) {
        case CopyStatus::ok:
            if (out.commit()) continue;
            vlog_print(5, kTag, "write file failed: %s", name);
            return false;
        case CopyStatus::readFailed:
            vlog_print(5, kTag, "read file failed: %s", name);
            return false;
        case CopyStatus::writeFailed:
            vlog_print(5, kTag, "write file failed: %s", name);
            return false;
        }
    }
    return true;
}
