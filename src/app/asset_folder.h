#pragma once
// Where the game's assets are. An installed game carries them beside itself; a game run from its
// build folder reads the source tree's.
#include <optional>
#include <string>
#include <vector>

namespace ls {

/// The folders looked at, in order, when no --assets is given: beside the executable
/// (`<exe>/../share/laststorey/assets`, then `<exe>/assets`), then the source tree's `builtIn`.
/// An empty `exePath` (the executable could not be found) leaves out the first two.
std::vector<std::string> AssetFolderCandidates(const std::string& exePath, const std::string& builtIn);

/// The asset folder to use: `given` (--assets) when not empty, which must be a folder; otherwise
/// the first candidate holding the scene list (scenes/build.json). Nullopt with a one-line `error`
/// when there is none.
std::optional<std::string> ResolveAssetFolder(const std::string& given, const std::string& exePath,
                                              const std::string& builtIn, std::string& error);

/// The path of the running executable (empty when the system does not say).
std::string ExecutablePath();

}  // namespace ls
