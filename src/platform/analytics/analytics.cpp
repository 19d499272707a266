/*
 * Records progress events in memory and, when the settings store has a folder, appends each to a
 * file there. The memory record comes first, so Count and Logged include events the file could not
 * take.
 */
#include "platform/analytics/analytics.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/core/settings.h"

namespace ls {

namespace {
constexpr const char* kTag = "ANALYTICS";

std::string UtcNow() {
    std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&t, &tm);
    // A time such as 2026-12-25T20:41:07Z takes 20 characters and a terminator, so it fits.
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}
}  // namespace

AnalyticsClient& AnalyticsClient::Get() {
    static AnalyticsClient client;
    return client;
}

std::string AnalyticsClient::FilePath(const std::string& dir) {
    // An empty folder stays empty, because a bare file name would point into the working
    // directory.
    return dir.empty() ? std::string() : (std::filesystem::path(dir) / kFileName).string();
}

int AnalyticsClient::Count(const std::string& name) const {
    int n = 0;
    for (const Event& e : logged_)
        if (e.name == name) ++n;
    return n;
}

void AnalyticsClient::LogEvent(const std::string& name, const std::string& paramName, int value) {
    logged_.push_back({name, paramName, value});
    const std::string path = FilePath(Settings::Get().Dir());
    if (path.empty()) return;
    nlohmann::json line = {{"event", name}, {"params", {{paramName, value}}}, {"time", UtcNow()}};
    // Append mode keeps the earlier lines, and binary mode keeps the line end a plain '\n'.
    std::ofstream out(path, std::ios::app | std::ios::binary);
    if (out) out << line.dump() << '\n';
    // Flushing before the check lets a failed write show in the stream state, as a failed open
    // does.
    out.flush();
    if (!out) LogWarningOnce(kTag, "cannot append events to " + path + "; they are not kept");
}

}  // namespace ls
