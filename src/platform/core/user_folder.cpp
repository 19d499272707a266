/*
 * Composes a per-user folder path from the environment, with the password database as the last
 * source of a home directory; nothing is created on disk.
 */
#include "platform/core/user_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace ls {

std::string UserFolder(const char* xdgVariable, const char* underHome) {
    namespace fs = std::filesystem;
    const char* xdg = std::getenv(xdgVariable);
    // Relative values are invalid by the XDG rules and are ignored.
    if (xdg && xdg[0] == '/') return (fs::path(xdg) / "laststorey").string();
    const char* home = std::getenv("HOME");
    std::string homeDir = home && home[0] ? home : "";
    if (homeDir.empty()) {
        // Covers a process started with HOME unset or empty, as some services are.
        if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) homeDir = pw->pw_dir;
    }
    if (homeDir.empty()) return "";
    return (fs::path(homeDir) / underHome / "laststorey").string();
}

}  // namespace ls
