// The resview command line: inputs drawn into PNG pictures, one per file.
#pragma once

#include <ostream>

// Exit statuses of a run.
constexpr int kResviewSuccess = 0;
constexpr int kResviewFailed = 1;      // an input could not be drawn or its picture not written
constexpr int kResviewUsageError = 2;  // the command line itself is wrong; nothing was drawn

// Runs the program on its arguments (argv[0] is the program name). Usage text goes to `out`,
// one line per failure to `errors`. Returns the exit status.
int runResview(int argc, const char* const argv[], std::ostream& out, std::ostream& errors);
