// SmallDisk: a folder on which a program run by a test finds only a few bytes of room, as on a disk
// that fills up part way through a write. When the tests may mount (as root), the folder is a
// tmpfs of its own, shrunk for each run to what it holds plus the room; otherwise each run gets a
// file size limit of the room (FileSizeLimit: one file stops growing there, as the disk would).
#pragma once

#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "support/file_size_limit.h"
#include "support/run_program.h"

class SmallDisk {
public:
    // Makes the folder; mounted, it has room to spare until a run.
    explicit SmallDisk(std::string folder) : folder_(std::move(folder)) {
        std::filesystem::create_directories(folder_);
        mounted_ = geteuid() == 0 && resize(kSpare, 0);
    }
    ~SmallDisk() {
        if (mounted_) umount2(folder_.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& folder() const { return folder_; }

    // Runs the program (see runProgram) with `room` bytes left on the folder.
    ProgramRun run(std::size_t room,
                   const std::string& program,
                   const std::vector<std::string>& args,
                   const std::string& workingDir) const {
        if (!mounted_) {
            FileSizeLimit limit(room);
            return runProgram(program, args, workingDir);
        }
        resize(used() + room, MS_REMOUNT);
        ProgramRun result = runProgram(program, args, workingDir);
        resize(used() + kSpare, MS_REMOUNT);
        return result;
    }

private:
    static constexpr std::size_t kSpare = 64 << 20;

    bool resize(std::size_t bytes, unsigned long flags) const {
        const std::string options = "size=" + std::to_string(bytes);
        return mount("tmpfs", folder_.c_str(), "tmpfs", flags, options.c_str()) == 0;
    }
    std::size_t used() const {
        struct statvfs status {};
        statvfs(folder_.c_str(), &status);
        return std::size_t(status.f_blocks - status.f_bfree) * status.f_frsize;
    }

    std::string folder_;
    bool mounted_ = false;
};
