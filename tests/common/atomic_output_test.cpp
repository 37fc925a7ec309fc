// AtomicOutput: a complete output appears at once under the target's name, replacing an older
// file; an output never committed, or one whose write or rename fails, leaves the target as it
// was and no temporary file; new files get the mode fopen gives them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "atomic_output.h"
#include "support/file_size_limit.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

class AtomicOutputTest : public ::testing::Test {
protected:
    ~AtomicOutputTest() override {
        // A test may take the write permission away; give it back so the folder can go.
        std::error_code ignored;
        fs::permissions(dir_.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }

    std::string file(const std::string& name) const { return dir_.file(name); }
    void write(const std::string& name, const std::string& text) const { dir_.write(name, text); }
    std::string read(const std::string& name) const {
        std::ifstream in(file(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Every name in the directory, hidden ones included.
    std::set<std::string> entries() const {
        std::set<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(dir_.path())) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    TempDir dir_;
};

// Writes `text` through the descriptor or through a stream.
bool writeAll(AtomicOutput& output, const std::string& text, bool throughStream) {
    if (!throughStream) {
        return output.write(text.data(), text.size()) == text.size();
    }
    FILE* stream = output.stream(16);  // a small buffer: several flushes
    return stream != nullptr && std::fwrite(text.data(), 1, text.size(), stream) == text.size();
}

TEST_F(AtomicOutputTest, CompleteOutputAppearsOnlyAtCommit) {
    struct Case {
        const char* name;
        const char* earlier;  // null: no file at the target before
        bool throughStream;
    };
    // Names at the length limit of a directory entry: an existing target is replaced through a
    // temporary name, which must not grow with the target's.
    const std::string newAtLimit(255, 'n');
    const std::string oldAtLimit(255, 'o');
    const Case cases[] = {
        {"new.out", nullptr, false},
        {"new-streamed.out", nullptr, true},
        {"old.out", "an older and longer file", false},
        {"old-streamed.out", "an older and longer file", true},
        {newAtLimit.c_str(), nullptr, false},
        {oldAtLimit.c_str(), "older", true},
    };
    for (const Case& c : cases) {
        if (c.earlier) {
            write(c.name, c.earlier);
        }
        AtomicOutput output(file(c.name));
        ASSERT_TRUE(output.isOpen()) << c.name;
        ASSERT_TRUE(writeAll(output, "complete content", c.throughStream)) << c.name;
        EXPECT_EQ(fs::exists(file(c.name)), c.earlier != nullptr) << c.name;
        if (c.earlier) {
            EXPECT_EQ(read(c.name), c.earlier) << c.name;
        }
        ASSERT_TRUE(output.commit()) << c.name;
        EXPECT_EQ(read(c.name), "complete content") << c.name;
        EXPECT_EQ(entries(), std::set<std::string>{c.name}) << c.name;
        fs::remove(file(c.name));
    }
}

TEST_F(AtomicOutputTest, OutputsInSeveralDirectoriesAndRelativeTargets) {
    fs::create_directory(file("sub"));
    AtomicOutput first(file("sub/first.out"));
    AtomicOutput second(file("second.out"));
    const fs::path saved = fs::current_path();
    fs::current_path(dir_.path());
    AtomicOutput bare("bare.out");
    fs::current_path(saved);
    for (AtomicOutput* output : {&first, &second, &bare}) {
        ASSERT_TRUE(writeAll(*output, "x", false));
    }
    fs::current_path(dir_.path());
    EXPECT_TRUE(bare.commit());
    fs::current_path(saved);
    EXPECT_TRUE(second.commit());
    EXPECT_TRUE(first.commit());
    EXPECT_EQ(entries(), (std::set<std::string>{"bare.out", "second.out", "sub"}));
    EXPECT_EQ(read("sub/first.out"), "x");
}

TEST_F(AtomicOutputTest, OutputNeverCommittedLeavesNothing) {
    write("kept.out", "older");
    for (bool throughStream : {false, true}) {
        for (const char* name : {"kept.out", "new.out"}) {
            AtomicOutput output(file(name));
            ASSERT_TRUE(writeAll(output, "partial", throughStream));
        }
    }
    EXPECT_EQ(read("kept.out"), "older");
    EXPECT_EQ(entries(), std::set<std::string>{"kept.out"});
}

TEST_F(AtomicOutputTest, FilesThatCannotBeMadeOrNamedLeaveNoTrace) {
    AtomicOutput missing(file("missing/x.out"));
    EXPECT_EQ(errno, ENOENT);
    EXPECT_FALSE(missing.isOpen());
    EXPECT_EQ(missing.stream(), nullptr);
    EXPECT_EQ(missing.write("x", 1), 0u);
    EXPECT_FALSE(missing.commit());

    // A directory in the way of the target: the rename fails with the reason, nothing changes.
    fs::create_directory(file("taken.out"));
    for (bool throughStream : {false, true}) {
        AtomicOutput output(file("taken.out"));
        ASSERT_TRUE(writeAll(output, "content", throughStream));
        errno = 0;
        EXPECT_FALSE(output.commit());
        EXPECT_EQ(errno, EISDIR);
        EXPECT_FALSE(output.isOpen());
    }
    EXPECT_TRUE(fs::is_directory(file("taken.out")));
    EXPECT_EQ(entries(), std::set<std::string>{"taken.out"});

    // The superuser may write anywhere: a directory without write permission stops others only.
    if (geteuid() != 0) {
        fs::permissions(dir_.path(), fs::perms::owner_write, fs::perm_options::remove);
        AtomicOutput refused(file("x.out"));
        EXPECT_EQ(errno, EACCES);
        EXPECT_FALSE(refused.isOpen());
    }
}

// A disk that fills up part way, made here by a file size limit: the writes fall short, the
// commit of a stream fails with the reason, and neither a new nor an old target is touched.
TEST_F(AtomicOutputTest, WriteErrorsLeaveTargetsAsTheyWere) {
    write("old.out", "older");
    const std::string big(1000, 'b');
    size_t written[2] = {};
    bool committed[2] = {true, true};
    int streamError[2] = {};
    {
        FileSizeLimit limit(100);
        ASSERT_TRUE(limit.active());
        for (int i = 0; i < 2; ++i) {
            const char* name = i == 0 ? "new.out" : "old.out";
            AtomicOutput direct(file(name));
            written[i] = direct.write(big.data(), big.size());
            AtomicOutput streamed(file(name));
            std::fwrite(big.data(), 1, big.size(), streamed.stream(4096));
            committed[i] = streamed.commit();
            streamError[i] = errno;
        }
    }

    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(written[i], 100u);
        EXPECT_FALSE(committed[i]);
        EXPECT_EQ(streamError[i], EFBIG);
    }
    EXPECT_EQ(read("old.out"), "older");
    EXPECT_EQ(entries(), std::set<std::string>{"old.out"});
}

// An older file's mode does not carry over: the output is a new file.
TEST_F(AtomicOutputTest, NewFileGetsTheModeFopenGives) {
    write("private.out", "older");
    fs::permissions(file("private.out"), fs::perms::owner_read | fs::perms::owner_write);
    const mode_t saved = umask(0);
    for (mode_t mask : {mode_t(0), mode_t(022), mode_t(027), mode_t(077)}) {
        umask(mask);
        for (const char* name : {"new.out", "private.out"}) {
            AtomicOutput output(file(name));
            EXPECT_TRUE(writeAll(output, "x", false) && output.commit()) << name;
            struct stat status {};
            stat(file(name).c_str(), &status);
            EXPECT_EQ(status.st_mode & 07777, 0666 & ~mask) << name << " umask " << mask;
        }
        fs::remove(file("new.out"));
    }
    umask(saved);
}

}  // namespace
