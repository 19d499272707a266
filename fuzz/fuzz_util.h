#pragma once
// Shared pieces of the fuzz targets: a scratch folder per process, an asset folder that mirrors
// the shipped one through symbolic links (so a fuzzed file can extend or name shipped files), and
// the split of one input into several files.
//
// Every target treats ls::ContentError as the expected outcome of bad input. Anything else that
// leaves the target (another exception, an abort, a sanitizer report, a hang) is a finding.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/log.h"

namespace lsfuzz {

namespace fs = std::filesystem;

/// The shipped asset folder of the source tree.
inline fs::path ShippedAssets() {
    return fs::path(LS_SOURCE_ASSET_DIR);
}

/// A folder of this process under the temporary folder, made empty on first use and removed at
/// exit.
inline const fs::path& Scratch() {
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("ls_fuzz_" + std::to_string(::getpid()));
        fs::remove_all(d);
        fs::create_directories(d);
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(fs::temp_directory_path() / ("ls_fuzz_" + std::to_string(::getpid())), ec);
        });
        return d;
    }();
    return dir;
}

inline void WriteFile(const fs::path& path, std::string_view text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

/// An asset folder under the scratch folder: links to every shipped folder and file, except
/// `ownFolder` (e.g. "scenes"), which is a real folder holding links to each shipped file in it,
/// so a target can add its own files beside the shipped ones.
inline fs::path MirrorAssets(const std::string& ownFolder) {
    fs::path root = Scratch() / "assets";
    fs::create_directories(root);
    for (const auto& e : fs::directory_iterator(ShippedAssets())) {
        fs::path name = e.path().filename();
        if (name == ownFolder) {
            fs::create_directories(root / name);
            for (const auto& f : fs::directory_iterator(e.path()))
                fs::create_symlink(f.path(), root / name / f.path().filename());
        } else {
            fs::create_symlink(e.path(), root / name);
        }
    }
    return root;
}

/// The line that separates the files of a multi-file input. A JSON file cannot hold it: a raw
/// newline never appears inside a JSON string.
inline constexpr std::string_view kFileSeparator = "\n----\n";

/// Splits an input at kFileSeparator into at most `maxParts` parts (the last takes the rest).
inline std::vector<std::string_view> SplitFiles(const uint8_t* data, size_t size, size_t maxParts) {
    std::string_view all(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> parts;
    while (parts.size() + 1 < maxParts) {
        size_t at = all.find(kFileSeparator);
        if (at == std::string_view::npos) break;
        parts.push_back(all.substr(0, at));
        all.remove_prefix(at + kFileSeparator.size());
    }
    parts.push_back(all);
    return parts;
}

/// Writes the first file of the input as `folder`/`name` and the second, when the input has one,
/// as `folder`/`baseName` (removed otherwise, so no earlier input's file is left there).
inline void WriteInputFiles(const fs::path& folder, const std::string& name, const std::string& baseName,
                            const uint8_t* data, size_t size) {
    auto files = SplitFiles(data, size, 2);
    WriteFile(folder / name, files[0]);
    if (files.size() > 1)
        WriteFile(folder / baseName, files[1]);
    else
        fs::remove(folder / baseName);
}

/// Drops log lines: bad input logs a lot, and the fuzzer's own output is what matters.
inline void QuietLog() {
    ls::SetLogSink([](ls::LogLevel, const std::string&, const std::string&) {});
}

}  // namespace lsfuzz
