// GalleryInput: a directory listed through std::filesystem, a union file through resmerge's own
// reader of the entry table and of one entry's bytes (bounded by the file's size).
#include "gallery_sources.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>

#include "path_text.h"
#include "res_merger.h"
#include "resource_renderer.h"

namespace fs = std::filesystem;

// Decided by extension alone: .png, or anything the renderer reports as drawable.
bool isGalleryName(std::string_view name) {
    const std::string_view extension = extensionOf(name);
    return extension == ".png" || isRenderableExtension(extension);
}

// A directory is listed recursively. Anything else must end in .mox and is read as a union. Only a
// wrong extension sets the error here; the listers set their own errors.
bool GalleryInput::open(const std::string& path, const std::string& excluded, std::string& error) {
    path_ = path;
    sources_.clear();
    std::error_code status;
    if (fs::is_directory(path, status)) {
        return listDirectory(excluded, error);
    }
    if (extensionOf(path) != ".mox") {
        error = "a gallery shows a directory or a .mox union file";
        return false;
    }
    union_ = true;
    return listUnion(error);
}

bool GalleryInput::listDirectory(const std::string& excluded, std::string& error) {
    std::error_code status;
    // The walk stops at the first error from the iterator, and that error is reported below.
    for (fs::recursive_directory_iterator entry(path_, status), end; !status && entry != end; entry.increment(status)) {
        // An entry that cannot be looked at (a dangling link) is passed over, not the listing.
        std::error_code unreadable;
        // A directory equivalent to `excluded` is skipped together with everything below it. If
        // either path cannot be checked, equivalent gives false and the directory is listed.
        if (entry->is_directory(unreadable) && fs::equivalent(entry->path(), excluded, unreadable)) {
            entry.disable_recursion_pending();
            continue;
        }
        // Names are relative to the root, with forward slashes: res/img/a.png under root "res"
        // becomes "img/a.png".
        const std::string name = entry->path().lexically_relative(path_).generic_string();
        if (entry->is_regular_file(unreadable) && isGalleryName(name)) {
            sources_.push_back({name, entry->file_size(unreadable), 0});
        }
    }
    if (status) {
        error = "cannot list the directory: " + status.message();
        return false;
    }
    // Sorting by name gives a stable order whatever order the iterator returns entries in.
    std::sort(sources_.begin(), sources_.end(), [](const GallerySource& a, const GallerySource& b) {
        return a.name < b.name;
    });
    return true;
}

bool GalleryInput::listUnion(std::string& error) {
    RpkHeadInfo head;
    RpkItemList entries;
    // The reader logs its own lines (on standard output) when the file is damaged.
    const MoxLoad load = ResMerger::getInstance()->loadMoxInfo(path_.c_str(), head, entries);
    if (load != MoxLoad::complete) {
        // failed means the head or magic was refused. Anything else that is not complete means the
        // table broke partway.
        error = load == MoxLoad::failed ? "not a readable union file" : "the union file's entry table is cut short";
        return false;
    }
    // The table is kept in path order by the writer.
    for (const RpkItemInfo& entry : entries) {
        // Entries with a negative stored length are left out, so the uint64_t conversion never
        // wraps.
        if (isGalleryName(entry.path) && entry.length >= 0) {
            sources_.push_back({entry.path, uint64_t(entry.length), entry.offset});
        }
    }
    return true;
}

std::string GalleryInput::pathOf(const GallerySource& source) const { return (fs::path(path_) / source.name).string(); }

// Fills `bytes` from the union entry at the source's offset, or from the file on disk. It returns
// false with `error` set when neither succeeds.
bool GalleryInput::read(const GallerySource& source, std::vector<uint8_t>& bytes, std::string& error) const {
    bytes.clear();
    if (union_) {
        // loadMoxFilecontext returns null for a length below 1, so an empty entry is answered here
        // with empty bytes.
        if (source.bytes == 0) {
            return true;
        }
        int length = 0;
        // The buffer comes from malloc, so unique_ptr frees it with std::free. The length came
        // from an int32 field, so int() keeps it unchanged.
        const std::unique_ptr<char, decltype(&std::free)> entry(
            ResMerger::getInstance()->loadMoxFilecontext(path_.c_str(), source.offset, int(source.bytes), &length),
            &std::free);
        if (!entry) {
            error = "the entry lies outside the union file";
            return false;
        }
        bytes.assign(entry.get(), entry.get() + length);
        return true;
    }
    std::ifstream file(pathOf(source), std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    // Reading to the end sets eof, which is success. A file that never opened sets failbit without
    // eof and is reported.
    if (!file.good() && !file.eof()) {
        error = "cannot read the file";
        return false;
    }
    return true;
}
