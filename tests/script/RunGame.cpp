/*
 * Runs a program as a child process with both output streams in one log file, and polls it until
 * it ends or its time is up. The wait status and the log's text then become a GameRun, which
 * Outcome puts into words for failure messages. Everything the child needs is built before the
 * fork, so that the child only redirects, changes directory and execs.
 */
#include "tests/script/RunGame.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>
#include <thread>

#ifndef ESCAPE_BINARY
#error "the build passes ESCAPE_BINARY (the game program) to the tests"
#endif

namespace scripttest {

namespace fs = std::filesystem;

std::string GameRun::Outcome() const {
    // The order matters: a timed-out run has started set but not exited, so without the earlier
    // test it would read as killed by signal 0.
    if (!started) return "the program could not be started";
    if (timedOut) return "timed out and was killed";
    if (!exited) return std::string("killed by signal ") + std::to_string(signal) + " (" + strsignal(signal) + ")";
    return "exit code " + std::to_string(exitCode);
}

fs::path BuildDir() { return fs::path(ESCAPE_BINARY).parent_path(); }

fs::path FreshOutputDir(const std::string& name) {
    const fs::path dir = BuildDir() / "script-output" / name;
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    return dir;
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

GameRun RunGame(const std::vector<std::string>& args, const fs::path& workDir, const fs::path& logFile,
                std::chrono::seconds timeout, const EnvChanges& env, const std::vector<std::string>& program) {
    GameRun run;
    std::vector<std::string> words = program.empty() ? std::vector<std::string>{ESCAPE_BINARY} : program;
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // These pointers reach into the strings of words, which must not change from here until the
    // exec.
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    // The child's environment is made here: between fork and exec only
    // async-signal-safe calls are allowed, and setenv is none.
    std::vector<std::string> vars;
    for (char** e = environ; *e; ++e) {
        const std::string var = *e;
        const std::string name = var.substr(0, var.find('='));
        bool changed = false;
        // A variable named in env is dropped here even when it is only being replaced, so DISPLAY
        // set to nullopt vanishes and one with a value appears once.
        for (const auto& [n, value] : env) changed = changed || n == name;
        if (!changed) vars.push_back(var);
    }
    for (const auto& [name, value] : env)
        if (value) vars.push_back(name + "=" + *value);
    std::vector<char*> envp;
    for (auto& v : vars) envp.push_back(v.data());
    envp.push_back(nullptr);

    const pid_t child = fork();
    if (child < 0) return run;
    if (child == 0) {
        // Only async-signal-safe calls from here on.
        const int log = open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // The log is opened before chdir, so a relative logFile is resolved against the caller's
        // directory, not workDir.
        if (log < 0 || chdir(workDir.c_str()) != 0) _exit(126);
        dup2(log, STDERR_FILENO);
        dup2(log, STDOUT_FILENO);
        close(log);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }

    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // WNOHANG returns 0 while the child still runs, which leads on to the deadline check and a
        // 5 ms sleep.
        const pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child) break;
        if (done < 0 && errno != EINTR) return run;
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            // Collects the killed child so that no zombie stays behind.
            waitpid(child, &status, 0);
            run.started = true;
            run.timedOut = true;
            run.output = ReadFile(logFile);
            return run;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    run.output = ReadFile(logFile);
    if (WIFEXITED(status) && (WEXITSTATUS(status) == 126 || WEXITSTATUS(status) == 127) && run.output.empty())
        return run;  // chdir or exec failed in the child
    run.started = true;
    if (WIFEXITED(status)) {
        run.exited = true;
        run.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        run.signal = WTERMSIG(status);
    }
    return run;
}

}  // namespace scripttest
