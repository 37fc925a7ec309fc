// runOnTerminal: forkpty gives the child a terminal; the parent reads the other side until the
// child has closed it (read fails with EIO), then collects the status.
#include "support/run_on_terminal.h"

#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

ProgramRun runOnTerminal(const std::string& program,
                         const std::vector<std::string>& args,
                         const std::string& workingDir) {
    ProgramRun result;
    std::vector<std::string> copies;
    std::vector<char*> argv = argumentVector(program, args, copies);

    winsize size{};
    size.ws_row = 24;
    size.ws_col = 80;
    int terminal = -1;
    std::fflush(nullptr);
    const pid_t pid = forkpty(&terminal, nullptr, nullptr, &size);
    if (pid == 0) {
        if (chdir(workingDir.c_str()) != 0) _exit(127);
        execv(argv[0], argv.data());
        _exit(127);
    }
    if (pid < 0) return result;
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(terminal, buffer, sizeof buffer);
        if (got > 0) {
            result.out.append(buffer, size_t(got));
        } else if (got < 0 && errno == EINTR) {
            continue;
        } else {
            break;
        }
    }
    close(terminal);
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return result;
    if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    return result;
}
