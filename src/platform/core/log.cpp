/*
 * Sends log lines through one replaceable sink, dropping info lines before they reach it unless
 * verbose is on.
 */
#include "platform/core/log.h"

#include <cstdio>
#include <mutex>
#include <set>

namespace ls {
namespace {
bool g_verbose = false;
LogSink& Sink() {
    static LogSink sink = [](LogLevel level, const std::string& tag, const std::string& m) {
        const char* lv = level == LogLevel::Error ? "error" : level == LogLevel::Warning ? "warning" : "info";
        std::fprintf(stderr, "%s: %s: %s\n", lv, tag.c_str(), m.c_str());
    };
    return sink;
}
}  // namespace

void Log(LogLevel level, const std::string& tag, const std::string& message) {
    if (level == LogLevel::Info && !g_verbose) return;
    Sink()(level, tag, message);
}

void LogWarningOnce(const std::string& tag, const std::string& message) {
    static std::set<std::string> seen;
    // The separator keeps tag "A" with "BC" apart from tag "AB" with "C", which would otherwise
    // join to the same key.
    if (seen.insert(tag + "\x1f" + message).second) Log(LogLevel::Warning, tag, message);
}

LogSink SetLogSink(LogSink sink) {
    // Copied before the overwrite so the caller can put it back later.
    LogSink old = Sink();
    Sink() = std::move(sink);
    return old;
}

void SetLogVerbose(bool verbose) {
    g_verbose = verbose;
}

}  // namespace ls
