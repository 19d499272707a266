// Where the game finds its assets: --assets first, then beside the program (an installed game),
// then the source tree it was built from; a clear line when there is none.
#include "app/asset_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

using namespace ls;
namespace fs = std::filesystem;

namespace {

// An asset folder: one that holds the scene list.
void MakeAssets(const fs::path& dir) {
    fs::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes" / "build.json") << "{}";
}

TEST(AssetFolder, ResolutionOrder) {
    const fs::path root = fs::temp_directory_path() / ("ls_assets_" + std::to_string(::getpid()));
    fs::remove_all(root);
    MakeAssets(root / "prefix" / "share" / "laststorey" / "assets");  // installed
    fs::create_directories(root / "prefix" / "bin");
    MakeAssets(root / "portable" / "assets");  // unpacked beside the program
    fs::create_directories(root / "bare" / "bin");
    MakeAssets(root / "source");
    fs::create_directories(root / "empty" / "assets");  // a folder, but no scene list
    fs::create_directories(root / "given");
    const std::string r = root.string();

    struct Case {
        const char* what;
        std::string given, exe, builtIn;
        std::string expected;  // empty: an error
        const char* errorPart;
    } cases[] = {
        {"--assets wins over everything", r + "/given", r + "/prefix/bin/laststorey", r + "/source",
         r + "/given", ""},
        {"--assets needs no scene list", r + "/empty/assets", "", "", r + "/empty/assets", ""},
        {"--assets of a missing folder", r + "/none", r + "/prefix/bin/laststorey", r + "/source", "",
         "--assets: no folder"},
        {"installed: share/laststorey/assets", "", r + "/prefix/bin/laststorey", r + "/source",
         r + "/prefix/share/laststorey/assets", ""},
        {"unpacked: assets beside the program", "", r + "/portable/laststorey", r + "/source",
         r + "/portable/assets", ""},
        {"build tree: the source tree's", "", r + "/bare/bin/laststorey", r + "/source", r + "/source", ""},
        {"program unknown: the source tree's", "", "", r + "/source", r + "/source", ""},
        {"a folder without a scene list is passed over", "", r + "/empty/laststorey", r + "/source",
         r + "/source", ""},
        {"nothing anywhere", "", r + "/bare/bin/laststorey", r + "/gone", "", "no game assets found"},
    };
    for (const Case& c : cases) {
        std::string error;
        auto got = ResolveAssetFolder(c.given, c.exe, c.builtIn, error);
        if (c.expected.empty()) {
            EXPECT_FALSE(got) << c.what;
            EXPECT_NE(error.find(c.errorPart), std::string::npos) << c.what << ": " << error;
            EXPECT_EQ(error.find('\n'), std::string::npos) << c.what;
        } else {
            ASSERT_TRUE(got) << c.what << ": " << error;
            EXPECT_EQ(fs::path(*got).lexically_normal(), fs::path(c.expected).lexically_normal()) << c.what;
        }
    }
    // The error names every folder looked in and how to give one.
    std::string error;
    ResolveAssetFolder("", r + "/bare/bin/laststorey", r + "/gone", error);
    EXPECT_NE(error.find(r + "/bare/share/laststorey/assets"), std::string::npos) << error;
    EXPECT_NE(error.find(r + "/gone"), std::string::npos) << error;
    EXPECT_NE(error.find("--assets DIR"), std::string::npos) << error;
    fs::remove_all(root);
}

}  // namespace
