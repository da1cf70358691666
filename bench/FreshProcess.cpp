/*
 * Forks a child to run one measurement in a new temporary folder, reads a single double back
 * through a pipe, then reaps the child and removes the folder.
 */
#include "bench/FreshProcess.h"

#include <sys/wait.h>
#include <unistd.h>

#include <system_error>

namespace bench {

double InFreshProcess(const std::string& name, const std::function<double(const std::filesystem::path&)>& measure) {
    namespace fs = std::filesystem;
    std::string folder = (fs::temp_directory_path() / ("escape-" + name + "-XXXXXX")).string();
    int fds[2];
    if (!mkdtemp(folder.data())) return -1;
    if (pipe(fds) != 0) {
        std::error_code ec;
        fs::remove_all(folder, ec);
        return -1;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        const double value = measure(folder);
        const bool sent = write(fds[1], &value, sizeof value) == sizeof value;
        // _exit skips the exit handlers and static destructors that the child inherited from the
        // parent.
        _exit(sent ? 0 : 1);
    }
    // The parent must drop its own write end, or the read would never see the end of the pipe if
    // the child died without writing.
    close(fds[1]);
    double value = -1;
    const bool got = child > 0 && read(fds[0], &value, sizeof value) == sizeof value;
    close(fds[0]);
    if (child > 0) waitpid(child, nullptr, 0);
    std::error_code ec;
    fs::remove_all(folder, ec);
    return got ? value : -1;
}

}  // namespace bench
