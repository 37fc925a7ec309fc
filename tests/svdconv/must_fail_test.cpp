// Every file of fixtures/must-fail/svdconv/ (.svg documents, .xml drawables) is refused by the
// program: exit status 1, one line on standard error naming the input, no signal, no package
// left behind.
#include <gtest/gtest.h>

#include "support/must_fail.h"

namespace {

class SvdconvMustFail : public ::testing::TestWithParam<std::string> {};

TEST_P(SvdconvMustFail, IsRefusedWithOneLineAndNoOutput) {
    expectRefusedWithOneLine(SVDCONV_EXE, GetParam(), "out", 1);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, SvdconvMustFail, ::testing::ValuesIn(mustFailInputs("svdconv")), mustFailCaseName);

}  // namespace
