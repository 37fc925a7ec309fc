// Runs a program built beside the tests as a child process (fork and exec, no shell) and
// collects what it reports.
#pragma once

#include <string>
#include <vector>

struct ProgramRun {
    int status = -1;  // exit status 0 to 255, or -1 when the program did not exit normally
    int signal = 0;   // the signal that ended the program, 0 when it exited
    std::string out;  // standard output
    std::string err;  // standard error
};

// Runs program with args (argv[0] is the program's path) in workingDir, or in the tests'
// own working directory when workingDir is empty.
ProgramRun runProgram(const std::string& program,
                      const std::vector<std::string>& args,
                      const std::string& workingDir = "");

// The argv of `program` run with `args`: pointers into `storage` (which receives the program and
// the arguments and must outlive the result), ending with a null pointer.
std::vector<char*> argumentVector(const std::string& program,
                                  const std::vector<std::string>& args,
                                  std::vector<std::string>& storage);
