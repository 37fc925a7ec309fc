// The svdconv command line: one input file or directory, an optional output path, and the
// options on what a document lost.
#pragma once

#include <ostream>

// Exit statuses of a run.
constexpr int kSvdconvSuccess = 0;
constexpr int kSvdconvFailed = 1;  // an input failed to convert, or a package could not be written
// With --strict, and nothing failed: an input lost content, and its package was not written.
constexpr int kSvdconvLostContent = 3;
// main's -1 as the shell sees it: scripts tell a missing input from a failed conversion by it.
constexpr int kSvdconvMissingInput = 255;

// Runs the program on its arguments (argv[0] is the program name). Usage text goes to `out`,
// one line per failure or per input that lost content to `errors`. Returns the exit status.
int runSvdconv(int argc, const char* const argv[], std::ostream& out, std::ostream& errors);
