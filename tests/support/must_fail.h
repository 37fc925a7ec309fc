// The damaged and hostile inputs kept in fixtures/must-fail/<program>/, a run of a program on a
// copy of one of them in a fresh temporary directory, and the check of a converter's refusal.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "support/run_program.h"

// Full paths of every file in fixtures/must-fail/<program>/, in name order.
std::vector<std::string> mustFailInputs(const std::string& program);

// Row name of a must-fail file: its file name with every character other than a letter or a
// digit made "_" ("zero-width.png" -> "zero_width_png").
std::string mustFailCaseName(const ::testing::TestParamInfo<std::string>& info);

struct FixtureRun {
    ProgramRun run;
    std::set<std::string> files;  // regular files in the temporary directory afterwards, relative
};

// Copies input to copyName (a path relative to a fresh temporary directory, folders created),
// runs program with args there, and lists what it left.
FixtureRun runOnCopy(const std::string& program,
                     const std::string& input,
                     const std::string& copyName,
                     const std::vector<std::string>& args);

// Runs a converter as `program <input's name> <output>` on a copy of input and checks that it
// refuses it cleanly: exit status `status`, no signal, nothing on standard output, one line on
// standard error naming the input, no file written.
void expectRefusedWithOneLine(const std::string& program,
                              const std::string& input,
                              const std::string& output,
                              int status);
