// The resmerge program run in a directory, with its log lines on standard output.
#pragma once

#include <string>
#include <vector>

struct RunResult {
    int status = -1;
    std::vector<std::string> lines;  // log lines with the time stamp and its space cut off
    bool stampsValid = true;         // every line started with "[mm-dd HH:MM:SS] "
};
// Runs the program in directory dir with the given arguments; standard error is not kept.
RunResult runResmerge(const std::string& dir, const std::vector<std::string>& args);
bool hasLine(const RunResult& run, const std::string& line);
