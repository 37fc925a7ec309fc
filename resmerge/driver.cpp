// The resmerge command line: parses option words and positional slots, normalises the paths
// and calls one operation of the ResMerger instance.
#include "driver.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "log_interface.h"
#include "path_util.h"
#include "res_merger.h"
#include "restools_version.h"

namespace {
const char* const kTag = "ResMergerMain";

enum Flag { kBatch, kUnion, kExtract, kPatch, kApply, kDump, kFilter, kFlagCount };
// Matched in this order; the mode is chosen afterwards in the order of kModeOrder.
const char* const kWords[kFlagCount] = {"-cd", "-c", "-x", "-patch", "-apply", "-dump", "--filter"};
const Flag kModeOrder[] = {kUnion, kBatch, kExtract, kPatch, kApply, kDump};

struct CommandLine {
    bool flags[kFlagCount] = {};
    char slots[3][kPathBufferSize] = {};

    // Copies the argument into the first empty slot; an empty argument fills nothing and
    // arguments beyond the third slot are ignored. A path too long for a slot is refused.
    bool place(const char* argument) {
        if (!argument[0]) return true;
        for (auto& slot : slots) {
            if (slot[0]) continue;
            if (strlen(argument) >= kPathBufferSize) {
                vlog_print(5, kTag, "path is invalid: %s", argument);
                return false;
            }
            strcpy(slot, argument);
            return true;
        }
        return true;
    }

    bool parse(int argc, const char* const argv[]) {
        // A single argument is always a path, never an option word.
        if (argc == 2) return place(argv[1]);
        for (int i = 1; i < argc; ++i) {
            bool matched = false;
            for (int flag = 0; flag < kFlagCount && !matched; ++flag)
                if (strcmp(argv[i], kWords[flag]) == 0) matched = flags[flag] = true;
            if (!matched && !place(argv[i])) return false;
        }
        return true;
    }
};

const char kUsage[] =
    "Usage: resmerge [options] [first [second [third]]]\n"
    "       resmerge -h | --help | --version\n"
    "Option words and paths in any order; each path fills the next empty slot.\n"
    "  [-c] [--filter] res      packs res/ into res/PACKAGE.mox, PACKAGE named by\n"
    "                           manifest.json; --filter leaves out plain .png, .svg\n"
    "  -cd apps                 packs every immediate subdirectory of apps/\n"
    "  -x app.mox [slot2 dest]  extracts into dest/PACKAGE/ (default: its folder)\n"
    "  -patch old.mox new.mox [patch.mox]\n"
    "                           writes the patch (default: patch.mox beside new.mox)\n"
    "  -apply old.mox patch.mox out.mox\n"
    "                           rebuilds the newer union file\n"
    "  -dump file.mox           lists a union or patch file\n"
    "Log lines go to standard output. Exit status: 0 on success, 1 otherwise.\n";

// "-h", "--help" or "--version" as the only argument, naming no file: answered instead of run (a
// lone argument is otherwise always a path). True when answered.
bool answerHelpOrVersion(int argc, const char* const argv[]) {
    if (argc != 2 || access(argv[1], F_OK) == 0) return false;
    if (!strcmp(argv[1], "-h") || !strcmp(argv[1], "--help")) {
        fputs(kUsage, stdout);
        return true;
    }
    if (!strcmp(argv[1], "--version")) {
        printf("resmerge %s\n", kRestoolsVersion);
        return true;
    }
    return false;
}

// Batch mode: packs every immediate subdirectory as one application, on one worker thread
// that main waits for at once.
bool runBatch(const std::string& directory) {
    bool ok = true;
    std::thread worker([&ok, directory] {
        std::vector<std::string> directories;
        if (!peekDirectory(directory, directories)) {
            vlog_print(5, kTag, "path is invalid: %s", directory.c_str());
            ok = false;
            return;
        }
        for (const std::string& entry : directories) {
            vlog_print(5, kTag, "process directory: %s", entry.c_str());
            if (!ResMerger::getInstance()->unionRpk(entry.c_str(), false, true)) ok = false;
            // Kept: batch runs have always paused so between applications, which their logs' time
            // stamps show.
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
        }
    });
    worker.join();
    return ok;
}
}  // namespace

int runResMerge(int argc, const char* const argv[]) {
    if (answerHelpOrVersion(argc, argv)) return 0;
    if (argc < 2) {
        vlog_print(5, kTag, "must indicator directory");
        return 1;
    }
    CommandLine line;
    if (!line.parse(argc, argv)) return 1;
    bool* flags = line.flags;
    bool anyMode = false;
    for (Flag mode : kModeOrder)
        anyMode = anyMode || flags[mode];
    if (!anyMode) flags[kUnion] = true;

    std::string paths[3];
    for (int i = 0; i < 3; ++i)
        processPath(line.slots[i], paths[i]);
    if (paths[0].empty()) {
        vlog_print(5, kTag, "path is invalid: %s", line.slots[0]);
        return 1;
    }
    Flag mode = kUnion;
    for (Flag candidate : kModeOrder)
        if (flags[candidate]) {
            mode = candidate;
            break;
        }

    ResMerger* merger = ResMerger::getInstance();
    const char* first = paths[0].c_str();
    bool ok = false;
    switch (mode) {
    case kUnion:
        ok = merger->unionRpk(first, flags[kFilter], false);
        vlog_print(5, kTag, "generate finished");
        break;
    case kBatch:
        ok = runBatch(paths[0]);
        vlog_print(5, kTag, "generate finished");
        break;
    case kExtract:
        if (paths[2].empty()) generateExtraOutPath(first, paths[2]);
        ok = merger->extractRpk(first, paths[2].c_str());
        vlog_print(5, kTag, "extra finished");
        break;
    case kPatch:
        if (paths[1].empty()) {
            vlog_print(5, kTag, "path is invalid: %s", line.slots[1]);
            return 1;
        }
        if (paths[2].empty()) generatePatchOutPath(paths[1].c_str(), paths[2]);
        ok = merger->compareFile(first, paths[1].c_str(), paths[2].c_str());
        vlog_print(5, kTag, "generate finished");
        break;
    case kApply:
        if (paths[2].empty()) {
            vlog_print(5, kTag, "must indicator out file name");
            return 1;
        }
        ok = merger->applyPatch(first, paths[1].c_str(), paths[2].c_str());
        vlog_print(5, kTag, "generate finished");
        break;
    default:
        ok = merger->dumpFile(first);
        break;
    }
    return ok ? 0 : 1;
}
