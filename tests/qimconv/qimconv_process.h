// Runs the qimconv program in a given working directory and collects what it reports.
#pragma once

#include <string>
#include <vector>

struct ProcessResult {
    int status = -1;  // exit status 0 to 255, or -1 when the program did not exit normally
    std::string out;  // standard output
    std::string err;  // standard error
};

ProcessResult runQimconv(const std::string& workingDir, const std::vector<std::string>& args);
