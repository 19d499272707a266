#pragma once
// Child processes of the campaign: each day of a campaign, and each seed of a balance run, is
// played in a process of its own, forked from a parent that has loaded no scene. A day starts as
// the game starts (nothing is left over from the day before but the save folder), and a day that
// crashes takes only its own process down (the campaign reports it and goes on).
#include <sys/types.h>

#include <functional>
#include <string>

namespace ls::campaign {

/// How a child process ended.
struct ChildEnd {
    int exitCode = -1;  ///< the code it returned; -1 when it was killed by a signal
    int signal = 0;     ///< the signal that ended it, 0 when it exited
    bool Ok() const { return exitCode == 0 && signal == 0; }
    /// "exit code 3", "signal 11 (Segmentation fault)".
    std::string Describe() const;
};

/// A child started by StartChild.
struct Child {
    pid_t pid = -1;
    int progressFd = -1;  ///< the parent's end of the child's progress pipe (-1: none asked for)
};

/// Forks a child that sends its standard output and error to `logFile` (created or emptied), runs
/// `body` and ends with the code it returns (an escaping exception: code 3, its text in the log).
/// With `progress`, the child's `progressFd` argument is the writing end of a pipe whose reading
/// end is Child::progressFd; otherwise it is -1. Throws ContentError when no process can be made.
Child StartChild(const std::function<int(int progressFd)>& body, const std::string& logFile, bool progress);

/// Waits for the child to end (blocking).
ChildEnd WaitChild(const Child& child);

/// Runs `body` in a child (StartChild without progress) and waits for it.
ChildEnd RunInChild(const std::function<int()>& body, const std::string& logFile);

/// The last `lines` lines of a text file, joined by " | " (what a failed child said last).
std::string TailOf(const std::string& file, int lines);

}  // namespace ls::campaign
