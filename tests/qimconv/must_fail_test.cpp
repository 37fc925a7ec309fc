// Every file of fixtures/must-fail/qimconv/ is refused by the program: exit status 255, one
// line on standard error naming the input, no signal, no .qim left behind.
#include <gtest/gtest.h>

#include "support/must_fail.h"

namespace {

class QimconvMustFail : public ::testing::TestWithParam<std::string> {};

TEST_P(QimconvMustFail, IsRefusedWithOneLineAndNoOutput) {
    expectRefusedWithOneLine(QIMCONV_EXE, GetParam(), "out.qim", 255);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, QimconvMustFail, ::testing::ValuesIn(mustFailInputs("qimconv")), mustFailCaseName);

}  // namespace
