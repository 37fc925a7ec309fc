// The resmerge command line: option words, up to three positional paths, one operation.
#pragma once

// Runs one command line (argv[0] is the program name) and returns the exit status: 0 when the
// requested operation succeeded, 1 when it or the argument checks failed.
int runResMerge(int argc, const char* const argv[]);
