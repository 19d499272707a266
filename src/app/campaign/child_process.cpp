/*
 * Runs a function in a forked child with its output in a log file, and reports how it ended.
 * StartChild returns the pid and, if asked, the reading end of a progress pipe, which the caller
 * must close. WaitChild then collects the exit status; RunInChild does both in one call. TailOf
 * reads a log afterwards, for an error message.
 */
#include "app/campaign/child_process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <deque>
#include <exception>
#include <fstream>

#include "platform/core/log.h"

namespace ls::campaign {

std::string ChildEnd::Describe() const {
    if (signal != 0) return "signal " + std::to_string(signal) + " (" + strsignal(signal) + ")";
    return "exit code " + std::to_string(exitCode);
}

Child StartChild(const std::function<int(int progressFd)>& body, const std::string& logFile, bool progress) {
    int pipeFds[2] = {-1, -1};
    if (progress && ::pipe(pipeFds) != 0)
        throw ContentError(std::string("cannot make a pipe for a child process: ") + std::strerror(errno));
    // What the parent still buffers would be written twice, once by each process.
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = ::fork();
    if (pid < 0) {
        // Saved first, since the close calls below may overwrite errno.
        const int err = errno;
        if (progress) {
            ::close(pipeFds[0]);
            ::close(pipeFds[1]);
        }
        throw ContentError(std::string("cannot start a child process: ") + std::strerror(err));
    }
    if (pid == 0) {
        if (progress) ::close(pipeFds[0]);
        const int log = ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        // If the log cannot be opened, the child still runs and writes to the output it inherited.
        if (log >= 0) {
            ::dup2(log, STDOUT_FILENO);
            ::dup2(log, STDERR_FILENO);
            ::close(log);
        }
        // Stays 3 when `body` throws, because the assignment is then not reached.
        int code = 3;
        try {
            code = body(progress ? pipeFds[1] : -1);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "laststorey: internal error: %s\n", e.what());
        }
        std::fflush(stdout);
        std::fflush(stderr);
        // Not exit(): the parent's exit handlers and static objects are the parent's to run.
        ::_exit(code);
    }
    // The parent must drop its writing end, or its reads would not see the pipe end when the child
    // exits.
    if (progress) {
        ::close(pipeFds[1]);
        ::fcntl(pipeFds[0], F_SETFD, FD_CLOEXEC);
    }
    return {pid, progress ? pipeFds[0] : -1};
}

ChildEnd WaitChild(const Child& child) {
    int status = 0;
    pid_t got;
    do {
        got = ::waitpid(child.pid, &status, 0);
    } while (got < 0 && errno == EINTR);
    // Starts with exit code -1, so a failed wait gives Ok() false.
    ChildEnd end;
    if (got < 0) return end;  // not ours any more: reported as a failure
    if (WIFEXITED(status)) end.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) end.signal = WTERMSIG(status);
    return end;
}

ChildEnd RunInChild(const std::function<int()>& body, const std::string& logFile) {
    return WaitChild(StartChild([&](int) { return body(); }, logFile, false));
}

// Slides a window over the non-empty lines: with `lines` 1, a log of "a" and "b" gives "b". An
// unreadable file gives an empty string.
std::string TailOf(const std::string& file, int lines) {
    std::ifstream in(file);
    std::deque<std::string> last;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        last.push_back(line);
        if (static_cast<int>(last.size()) > lines) last.pop_front();
    }
    std::string out;
    for (const std::string& l : last) out += (out.empty() ? "" : " | ") + l;
    return out;
}

}  // namespace ls::campaign
