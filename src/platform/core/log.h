#pragma once
// Logging and the three tiers of errors: programmer mistakes assert, bad content is an
// ContentError naming file and entry, a missing asset logs one tagged warning.
#include <functional>
#include <stdexcept>
#include <string>

namespace ls {

enum class LogLevel { Info, Warning, Error };

/// Writes one line to the log sink (stderr by default). Tag is a short subsystem word ("AUDIO").
void Log(LogLevel level, const std::string& tag, const std::string& message);
inline void LogInfo(const std::string& tag, const std::string& m) {
    Log(LogLevel::Info, tag, m);
}
inline void LogWarning(const std::string& tag, const std::string& m) {
    Log(LogLevel::Warning, tag, m);
}
inline void LogError(const std::string& tag, const std::string& m) {
    Log(LogLevel::Error, tag, m);
}
/// Logs a warning only the first time this exact tag+message is seen.
void LogWarningOnce(const std::string& tag, const std::string& message);

using LogSink = std::function<void(LogLevel, const std::string& tag, const std::string& message)>;
/// Replaces the sink; returns the previous one. Tests capture lines this way.
LogSink SetLogSink(LogSink sink);
/// Info lines are dropped unless verbose (headless runs are quiet by default).
void SetLogVerbose(bool verbose);

/// Bad content (scene, template, sprite, sound, schedule or input file): the message names the
/// file and the entry. Caught at the top of the program and printed as one line.
struct ContentError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace ls
