// Listing of the must-fail fixtures, the run of a program on a copy of one, and the refusal check.
#include "support/must_fail.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "support/temp_dir.h"

namespace fs = std::filesystem;

// Only the regular files directly inside FIXTURE_DIR/must-fail/<program> are listed. The
// error_code overload makes a missing folder give an empty list instead of throwing, and sorting
// keeps the test order and names stable.
std::vector<std::string> mustFailInputs(const std::string& program) {
    std::vector<std::string> files;
    const fs::path folder = fs::path(FIXTURE_DIR) / "must-fail" / program;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
        if (entry.is_regular_file()) files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

// Every byte that is not a letter or digit becomes '_', so "bad-1.svg" becomes "bad_1_svg", a
// valid test name.
std::string mustFailCaseName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = fs::path(info.param).filename().string();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

// The input is copied under `copyName` into a fresh TempDir, with its parent folders created, and
// `program` runs with that folder as its working directory. Every regular file left there is
// recorded relative to it, the copy included.
FixtureRun runOnCopy(const std::string& program,
                     const std::string& input,
                     const std::string& copyName,
                     const std::vector<std::string>& args) {
    TempDir dir;
    const fs::path copy = dir.path() / copyName;
    fs::create_directories(copy.parent_path());
    fs::copy_file(input, copy);
    FixtureRun result;
    result.run = runProgram(program, args, dir.path().string());
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir.path()))
        if (entry.is_regular_file()) result.files.insert(fs::relative(entry.path(), dir.path()).string());
    return result;
}

void expectRefusedWithOneLine(const std::string& program,
                              const std::string& input,
                              const std::string& output,
                              int status) {
    SCOPED_TRACE(input);
    const std::string name = fs::path(input).filename().string();
    // The program gets the bare file name relative to its working directory, so the error line can
    // be checked for that name.
    const FixtureRun fixture = runOnCopy(program, input, name, {name, output});
    EXPECT_EQ(fixture.run.signal, 0);
    EXPECT_EQ(fixture.run.status, status);
    EXPECT_EQ(fixture.run.out, "");
    EXPECT_EQ(std::count(fixture.run.err.begin(), fixture.run.err.end(), '\n'), 1) << fixture.run.err;
    EXPECT_NE(fixture.run.err.find(name), std::string::npos) << fixture.run.err;
    // The copied input must be the only file afterwards, so no picture or partial output may be
    // left behind.
    EXPECT_EQ(fixture.files, std::set<std::string>{name});
}
