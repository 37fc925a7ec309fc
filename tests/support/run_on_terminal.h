// Runs a program with a pseudo-terminal as its standard output and error, as a person at a
// terminal sees it, for output that is only given to terminals.
#pragma once

#include <string>
#include <vector>

#include "support/run_program.h"

// Runs program with args in workingDir on a new 80 x 24 pseudo-terminal; `out` holds everything
// the terminal received (standard output and error together, line ends as the terminal sends
// them: "\r\n"), `err` stays empty.
ProgramRun runOnTerminal(const std::string& program,
                         const std::vector<std::string>& args,
                         const std::string& workingDir);
