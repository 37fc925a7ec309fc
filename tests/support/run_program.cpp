// runProgram: the child's standard output and error go to anonymous files, read back once it
// has ended, so neither can fill a pipe and block it.
#include "support/run_program.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

namespace {

using File = std::unique_ptr<FILE, decltype(&std::fclose)>;

// Rewinds first because the child wrote through a descriptor sharing this file's offset, which it
// left at the end; reading stops when fread returns 0.
std::string readAll(FILE* file) {
    std::string text;
    std::rewind(file);
    char buffer[4096];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, got);
    return text;
}

}  // namespace

// storage receives the program and then args, so argv[0] is the program path. Every pointer refers
// into storage, which must not change or be destroyed while argv is used. Program "/bin/x" with
// args {"a"} gives {"/bin/x", "a", nullptr}.
std::vector<char*> argumentVector(const std::string& program,
                                  const std::vector<std::string>& args,
                                  std::vector<std::string>& storage) {
    storage = args;
    storage.insert(storage.begin(), program);
    std::vector<char*> argv;
    for (std::string& arg : storage)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    return argv;
}

ProgramRun runProgram(const std::string& program, const std::vector<std::string>& args, const std::string& workingDir) {
    ProgramRun result;
    // tmpfile gives anonymous files deleted when closed; if either cannot be made, the result
    // keeps status -1 and empty output.
    File out(std::tmpfile(), &std::fclose);
    File err(std::tmpfile(), &std::fclose);
    if (!out || !err) return result;

    std::vector<std::string> copies;
    std::vector<char*> argv = argumentVector(program, args, copies);

    // Flushing every stdio buffer before fork keeps text buffered in the parent from being written
    // a second time by the child.
    std::fflush(nullptr);
    const pid_t pid = fork();
    // In the child, a failed chdir, dup2 or execv ends it with 127, which the parent then sees as
    // an ordinary exit status.
    if (pid == 0) {
        if ((!workingDir.empty() && chdir(workingDir.c_str()) != 0) || dup2(fileno(out.get()), 1) < 0 ||
            dup2(fileno(err.get()), 2) < 0)
            _exit(127);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    // Output is read only after waitpid returns, once the child can no longer write.
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return result;
    if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    result.out = readAll(out.get());
    result.err = readAll(err.get());
    return result;
}
