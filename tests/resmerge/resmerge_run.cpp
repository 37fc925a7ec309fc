// runResmerge: the program's standard output split into log lines, time stamps checked and cut.
#include "resmerge_run.h"

#include <algorithm>
#include <regex>
#include <sstream>

#include "support/run_program.h"

// Each line of standard output becomes one entry, with the exit status copied across.
RunResult runResmerge(const std::string& dir, const std::vector<std::string>& args) {
    const ProgramRun run = runProgram(RESMERGE_EXE, args, dir);
    RunResult result;
    result.status = run.status;
    // The stamp "[mm-dd HH:MM:SS] " is 17 characters with its trailing space, which is exactly the
    // length erased below.
    static const std::regex stamp(R"(^\[\d\d-\d\d \d\d:\d\d:\d\d\] )");
    std::istringstream lines(run.out);
    std::string line;
    while (std::getline(lines, line)) {
        // A line without a stamp is kept whole but marks the entire run as having invalid stamps.
        if (std::regex_search(line, stamp))
            line.erase(0, 17);
        else
            result.stampsValid = false;
        result.lines.push_back(line);
    }
    return result;
}

// The match must be exact; stamps have already been cut.
bool hasLine(const RunResult& run, const std::string& line) {
    return std::find(run.lines.begin(), run.lines.end(), line) != run.lines.end();
}
