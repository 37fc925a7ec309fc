// Every file of fixtures/must-fail/svdconv/ (.svg documents, .xml drawables) is refused by the
// program: exit status 1, one line on standard error naming the input, no signal, no package
// left behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "support/must_fail.h"

namespace {

class SvdconvMustFail : public ::testing::TestWithParam<std::string> {};

TEST_P(SvdconvMustFail, IsRefusedWithOneLineAndNoOutput) {
    const std::string name = std::filesystem::path(GetParam()).filename().string();
    const FixtureRun fixture = runOnCopy(SVDCONV_EXE, GetParam(), name, {name, "out"});
    EXPECT_EQ(fixture.run.signal, 0);
    EXPECT_EQ(fixture.run.status, 1);
    EXPECT_EQ(fixture.run.out, "");
    EXPECT_EQ(std::count(fixture.run.err.begin(), fixture.run.err.end(), '\n'), 1) << fixture.run.err;
    EXPECT_NE(fixture.run.err.find(name), std::string::npos) << fixture.run.err;
    EXPECT_EQ(fixture.files, std::set<std::string>{name});
}

INSTANTIATE_TEST_SUITE_P(Fixtures, SvdconvMustFail, ::testing::ValuesIn(mustFailInputs("svdconv")), mustFailCaseName);

}  // namespace
