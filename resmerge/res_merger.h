// ResMerger: the single object of resmerge. Packs a resource directory into a union file,
// extracts union and patch files, makes and applies patches, and lists both kinds of file.
// Every problem is reported as a log line (tag "ResMerger"); operations return whether they
// succeeded.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "data_link_base.h"
#include "file_util.h"
#include "rpk_info.h"

// How far a reader got: not a file of its kind (cannot be opened, head cut short, wrong magic or
// no package name); a file of its kind whose tables cannot be read completely (a count the file
// cannot hold, a record that fails to read, a table cut short), what was read before the damage
// kept; or everything read.
enum class MoxLoad { failed, partial, complete };

class ResMerger {
public:
    static ResMerger* getInstance();
    ~ResMerger();

    // Collection.
    bool searchFullFile(const char* root,
                        const char* other,
                        const char* startDir,
                        FileItem** list,
                        std::string& packageName,
                        bool filter);
    void pickPackageName(const char* path, std::string& packageName);
    void pickMainPath(const char* root, int rootLength, const char* fullPath, std::string& destination);
    void trimPath(char* path);
    void replacePathSplit(char* path);
    void makeSureDirectory(const char* path);
    short pickPath(const char* path, char* destination, int component);
    int createDir(const char* path);
    void dumpInfo(FileItem* list);

    // Union files.
    bool unionRpk(const char* directory, bool filter, bool keep);
    bool generateUnfPath(const char* directory, const std::string& packageName, std::string& path);
    int64_t calculateSize(FileItem* list);
    bool combinFile(const std::string& path, const std::string& packageName, FileItem* list);
    int writeContent(FILE* file, const char* fullPath, const char* relativePath, int64_t size, CopyBuffer& buffer);
    int removeDirectory(const char* directory, const char* other, const char* fileName);
    MoxLoad loadMoxInfo(const char* path, RpkHeadInfo& head, RpkItemList& list);
    // The line every mode logs, after the reader's own, when it gives up on an input that cannot
    // be read completely; returns false.
    bool refuseDamaged(const char* path);
    char* loadMoxFilecontext(const char* path, int offset, int length, int* lengthOut);
    bool extract(const char* file, const char* outDir);
    int generateFile(const SourceFile& source, const char* target, int offset, int length, CopyBuffer& buffer);
    void dumpNormalMox(const RpkHeadInfo& head, const RpkItemList& list);
    void removeList(RpkItemList& list) { list.clear(); }

    // Patch files.
    bool compareFile(const char* oldPath, const char* newPath, const char* patchPath);
    int findFullPath(const RpkItemList& list, const std::string& path, int length);
    void cloneList(const RpkItemList& source, RpkItemList& destination);
    bool flushMoxPatch(const char* oldPath,
                       const char* newPath,
                       const char* patchPath,
                       RpkItemList& lost,
                       RpkItemList& add,
                       RpkItemList& modify,
                       const std::string& packageName);
    int64_t calculateOneListSize(const RpkItemList& list, bool withContents);
    void assignOffsetOneList(RpkItemList& list, int64_t* offset, bool advance);
    bool flushItemInfoList(FILE* file, const char* name, const RpkItemList& list);
    bool flushFileContentList(const char* unionPath, FILE* patch, const RpkItemList& list, const RpkItemList& source);
    bool loadItemInfo(const char* path, FILE* file, RpkItemList& list);
    MoxLoad loadPatchMoxInfo(
        const char* path, RpkHeadInfo* head, RpkItemList& lost, RpkItemList& add, RpkItemList& modify);
    bool isPatchMoxFile(const char* path, const char* outDir, bool* extracted = nullptr);
    bool extractPatch(const char* path, const SourceFile& source, const std::string& packageName, const char* outDir);
    // allWritten (when given) is cleared for each entry refused because its path would leave the
    // output directory; such entries are passed over, any other failure stops the list.
    bool generateNormalFile(const char* path,
                            const SourceFile& source,
                            const std::string& packageName,
                            const RpkItemList& list,
                            const char* outDir,
                            bool* allWritten = nullptr);
    void dumpPatchMox(const RpkHeadInfo& head,
                      const RpkItemList& lost,
                      const RpkItemList& add,
                      const RpkItemList& modify);
    bool extractRpk(const char* file, const char* outDir);
    bool dumpFile(const char* path);

    // Patch application.
    bool applyPatch(const char* first, const char* second, const char* output);
    bool trimListFile(RpkItemList& list, const RpkItemList& names);
    const RpkItemInfo* findItem(const RpkItemList& list, const RpkItemInfo& item, int* index);
    bool isInList(const RpkItemList& names, const RpkItemList& list);
    void appendList(const RpkItemList& source, RpkItemList& destination);
    bool flushNewMoxFile(const char* unionPath,
                         const char* patchPath,
                         const char* output,
                         const RpkHeadInfo& head,
                         const RpkItemList& base,
                         const RpkItemList& add,
                         const RpkItemList& modify);
    bool flushContent(FILE* output, const SourceFile& input, const RpkItemInfo& item, CopyBuffer& buffer);
    bool flushContent(FILE* output, const SourceFile& input, const RpkItemList& list);

    FileItem* fileList() const { return fileList_; }
    const std::string& packageName() const { return packageName_; }

private:
    ResMerger() = default;

    FileItem* fileList_ = nullptr;
    std::string packageName_;
};
