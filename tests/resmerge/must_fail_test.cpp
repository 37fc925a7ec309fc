// Every file of fixtures/must-fail/resmerge/ (damaged or hostile union and patch files) fails
// extraction: exit status 1, a log line saying what failed, nothing on standard error, no signal,
// and no file written, inside the output folder or outside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "support/must_fail.h"

namespace {

class ResmergeMustFail : public ::testing::TestWithParam<std::string> {};

TEST_P(ResmergeMustFail, FailsExtractionAndWritesNothing) {
    // In a folder of its own, so that an entry escaping the output folder would land in view.
    const std::string name = "in/" + std::filesystem::path(GetParam()).filename().string();
    const FixtureRun fixture = runOnCopy(RESMERGE_EXE, GetParam(), name, {"-x", name, "slot2", "in/out"});
    EXPECT_EQ(fixture.run.signal, 0);
    EXPECT_EQ(fixture.run.status, 1);
    EXPECT_EQ(fixture.run.err, "");
    std::istringstream lines(fixture.run.out);
    std::vector<std::string> failures;
    for (std::string line; std::getline(lines, line);)
        if (line.find(" failed") != std::string::npos) failures.push_back(line);
    EXPECT_FALSE(failures.empty()) << fixture.run.out;
    EXPECT_EQ(fixture.files, std::set<std::string>{name});
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ResmergeMustFail, ::testing::ValuesIn(mustFailInputs("resmerge")), mustFailCaseName);

}  // namespace
