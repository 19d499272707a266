/*
 * Turns the executable's path and a built-in path into an ordered list of folders, then probes the
 * disk for the first usable one. File-system failures are taken as error codes, so a failed probe
 * counts as "not there" instead of throwing.
 */
#include "app/asset_folder.h"

#include <filesystem>

namespace ls {
namespace fs = std::filesystem;

std::vector<std::string> AssetFolderCandidates(const std::string& exePath, const std::string& builtIn) {
    std::vector<std::string> out;
    if (!exePath.empty()) {
        const fs::path bin = fs::path(exePath).parent_path();
        // For /usr/bin/game, `bin` is /usr/bin, so this gives /usr/share/laststorey/assets.
        out.push_back((bin.parent_path() / "share" / "laststorey" / "assets").string());
        out.push_back((bin / "assets").string());
    }
    if (!builtIn.empty()) out.push_back(builtIn);
    return out;
}

std::optional<std::string> ResolveAssetFolder(const std::string& given, const std::string& exePath,
                                              const std::string& builtIn, std::string& error) {
    std::error_code ec;
    if (!given.empty()) {
        // An explicit folder never falls back to the candidates, and its scene list is not checked
        // here.
        if (fs::is_directory(given, ec)) return given;
        error = "--assets: no folder '" + given + "'";
        return std::nullopt;
    }
    const std::vector<std::string> candidates = AssetFolderCandidates(exePath, builtIn);
    for (const std::string& dir : candidates)
        if (fs::is_regular_file(fs::path(dir) / "scenes" / "build.json", ec)) return dir;
    std::string looked;
    for (const std::string& dir : candidates) looked += (looked.empty() ? "" : ", ") + dir;
    // `looked` is empty only when both paths were empty or the candidates were.
    error = "no game assets found (looked in " + (looked.empty() ? std::string("no folder") : looked) +
            "); give the folder with --assets DIR";
    return std::nullopt;
}

std::string ExecutablePath() {
    std::error_code ec;
    fs::path p = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : p.string();
}

}  // namespace ls
