// The progress line of directory runs: drawn on a terminal (files done of the total, the current
// file; wiped at the end), never into a pipe; and the line writer itself on a pseudo-terminal.
#include <gtest/gtest.h>

#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "progress_line.h"
#include "support/run_on_terminal.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

constexpr const char kEraseLine[] = "\r\033[K";

// Runs `program directory` with standard output and error on one pipe; returns what came through.
std::string runIntoPipe(const std::string& program, const std::string& directory) {
    int ends[2];
    if (pipe(ends) != 0) return "pipe failed";
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(ends[1], 1);
        dup2(ends[1], 2);
        close(ends[0]);
        execl(program.c_str(), program.c_str(), directory.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(ends[1]);
    std::string text;
    char buffer[4096];
    ssize_t got;
    while ((got = read(ends[0], buffer, sizeof buffer)) > 0)
        text.append(buffer, size_t(got));
    close(ends[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? text : "failed: " + text;
}

struct DirectoryRun {
    const char* name;
    const char* program;
    const char* fixtures;  // under FIXTURE_DIR
    size_t candidates;     // the files the run counts: what it may convert
};

// qimconv's folder also holds a nine-patch image and png-config.json, which are not counted; the
// text file added to each folder is not counted either.
const DirectoryRun kRuns[] = {
    {"qimconv", QIMCONV_EXE, "qimconv/images", 3},
    {"svdconv", SVDCONV_EXE, "svdconv", 3},
};

class DirectoryProgress : public ::testing::TestWithParam<DirectoryRun> {
protected:
    std::string copyFixtures() {
        const fs::path copy = dir_.path() / "res";
        fs::copy(fs::path(FIXTURE_DIR) / GetParam().fixtures, copy);
        dir_.write("res/notes.txt", std::string("not converted"));
        return copy.string();
    }
    TempDir dir_;
};

std::string runName(const ::testing::TestParamInfo<DirectoryRun>& info) { return info.param.name; }

TEST_P(DirectoryProgress, ShownOnATerminalAndWipedAtTheEnd) {
    const std::string folder = copyFixtures();
    const ProgramRun run = runOnTerminal(GetParam().program, {folder}, dir_.path().string());
    ASSERT_EQ(run.status, 0) << run.out;
    // The first file is always drawn; later ones only after 50 ms, which a short run may not last.
    const std::string first = std::string(kEraseLine) + GetParam().name + ": 0 of " +
                              std::to_string(GetParam().candidates) + " files done, now ";
    ASSERT_EQ(run.out.rfind(first, 0), 0u) << run.out;
    EXPECT_EQ(run.out.compare(first.size(), folder.size(), folder), 0) << run.out;
    EXPECT_EQ(run.out.substr(run.out.size() - 4), kEraseLine) << run.out;
    // Nothing but progress: no line ends.
    EXPECT_EQ(run.out.find('\n'), std::string::npos) << run.out;
}

TEST_P(DirectoryProgress, AbsentInAPipe) {
    const std::string folder = copyFixtures();
    EXPECT_EQ(runIntoPipe(GetParam().program, folder), "");
}

INSTANTIATE_TEST_SUITE_P(Programs, DirectoryProgress, ::testing::ValuesIn(kRuns), runName);

// A warning starts on a wiped line, never behind the progress text.
TEST(SvdconvProgress, MessagesWipeTheLineFirst) {
    TempDir dir;
    const std::string lossy = dir.write("res/lossy.svg",
                                        std::string(R"(<svg xmlns="http://www.w3.org/2000/svg">)"
                                                    R"(<text>lost</text></svg>)"));
    const ProgramRun run = runOnTerminal(SVDCONV_EXE, {dir.file("res")}, dir.path().string());
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find(std::string(kEraseLine) + "svdconv: " + lossy + ": warning: <text> x1\r\n"),
              std::string::npos)
        << run.out;
}

// The line writer on a terminal of its own, 40 columns wide.
class ProgressLineOnTerminal : public ::testing::Test {
protected:
    void SetUp() override {
        winsize size{};
        size.ws_row = 24;
        size.ws_col = 40;
        ASSERT_EQ(openpty(&master_, &slave_, nullptr, nullptr, &size), 0);
    }
    void TearDown() override {
        close(master_);
        close(slave_);
    }
    // What the terminal received so far.
    std::string received() {
        close(slave_);
        slave_ = -1;
        std::string text;
        char buffer[1024];
        ssize_t got;
        while ((got = read(master_, buffer, sizeof buffer)) > 0)
            text.append(buffer, size_t(got));
        return text;
    }
    int master_ = -1;
    int slave_ = -1;
};

TEST_F(ProgressLineOnTerminal, LongNamesAreCutAtTheFrontToTheWidth) {
    {
        ProgressLine line("svdconv", slave_);
        ASSERT_TRUE(line.active());
        line.setTotal(12);
        line.show(3, "res/drawable/a_very_long_file_name_indeed.xml");
    }
    // 39 columns: the last one stays free. The end of the name is kept.
    EXPECT_EQ(received(), std::string(kEraseLine) + "svdconv: 3 of 12 files done, now ...xml" + kEraseLine);
}

TEST_F(ProgressLineOnTerminal, WritingToTheMessageStreamWipesTheLine) {
    std::ostringstream messages;
    {
        ProgressLine line("svdconv", slave_, messages);
        line.setTotal(2);
        line.show(0, "a.svg");
        messages << "svdconv: a.svg: warning\n";
        messages << "more\n";  // the line is wiped once
        line.show(1, "b.svg");
    }
    messages << "after\n";  // the stream has its own buffer back
    EXPECT_EQ(messages.str(), "svdconv: a.svg: warning\nmore\nafter\n");
    EXPECT_EQ(received(),
              std::string(kEraseLine) + "svdconv: 0 of 2 files done, now a.svg" + kEraseLine + kEraseLine +
                  "svdconv: 1 of 2 files done, now b.svg" + kEraseLine);
}

TEST_F(ProgressLineOnTerminal, ShortNamesAndClearingBetweenMessages) {
    ProgressLine line("qimconv", slave_);
    line.setTotal(2);
    line.show(0, "a.png");
    line.clear();
    line.clear();  // nothing shown: nothing to wipe
    line.show(1, "b.png");
    EXPECT_EQ(received(),
              std::string(kEraseLine) + "qimconv: 0 of 2 files done, now a.png" + kEraseLine + kEraseLine +
                  "qimconv: 1 of 2 files done, now b.png");
}

TEST(ProgressLine, InactiveAndSilentWhenNotATerminal) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    {
        ProgressLine line("qimconv", ends[1]);
        EXPECT_FALSE(line.active());
        line.setTotal(1);
        line.show(0, "a.png");
    }
    close(ends[1]);
    char byte;
    EXPECT_EQ(read(ends[0], &byte, 1), 0);
    close(ends[0]);
}

}  // namespace
