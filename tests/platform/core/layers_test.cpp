// Layers from their data file: names, the collision matrix and the sorting layers, and the errors of
// a bad file (which leave the layers in use as they were).
#include "platform/core/layers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/log.h"

namespace ls {
namespace {

// This is the game's own file, so the numbers expected below, such as 8 for Enemy and 5 for
// Zombies, must change together with it.
const std::string kGame = std::string(LS_SOURCE_ASSET_DIR) + "/data/layers.json";

TEST(Layers, TheGameFileNamesLayersCollisionsAndSortingLayers) {
    Layers::Load(kGame);
    EXPECT_EQ(Layers::NameToLayer("Enemy"), 8);
    EXPECT_FALSE(Layers::Collide(Layers::NameToLayer("Player"), Layers::NameToLayer("Enemy")));
    EXPECT_TRUE(Layers::Collide(Layers::NameToLayer("Ground"), Layers::NameToLayer("Enemy")));
    // SortingOrder returns an optional: Default has the real order 0, while an unknown name gives
    // no value. The two must not be confused, so a name is looked up before its order is used.
    EXPECT_LT(*Layers::SortingOrder("House"), *Layers::SortingOrder("Zombies"));
    EXPECT_LT(*Layers::SortingOrder("Zombies"), *Layers::SortingOrder("Player"));
    EXPECT_EQ(Layers::SortingOrder("Default"), 0);
    EXPECT_FALSE(Layers::SortingOrder("Nowhere"));
}

TEST(Layers, BadFilesNameTheEntryAndChangeNothing) {
    const auto dir = std::filesystem::temp_directory_path() / "ls_layers_test";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "layers.json").string();
    // Layers are counted from 0 in messages, so the 3 in the first case is layer 2. Items and
    // sorting layers are counted from 1.
    struct Case {
        const char* text;
        std::string message;
    } cases[] = {
        {R"({"version":1,"layers":["Default",3]})", ": layer 2: expected a string, got 3"},
        {R"({"version":1,"layers":["A","B","A"]})", ": layer 3: the name 'A' is already layer 0"},
        {R"({"version":1,"layers":["A"],"ignore":[["A","C"]]})",
         ": field 'ignore': item 1: item 2: no layer 'C'"},
        {R"({"version":1,"layers":["A"],"ignore":[["A"]]})",
         ": field 'ignore': item 1: expected [layer, layer]"},
        {R"({"version":1,"layers":["A"],"sortingLayers":[{"name":"Far","order":"back"}]})",
         ": sorting layer 1 'Far': field 'order': expected an integer, got \"back\""},
        {R"({"version":1,"layers":["A"],"sortingLayer":[]})", ": unknown field 'sortingLayer'"},
    };
    // A good file is loaded first so that there are layers to keep when the bad ones fail.
    Layers::Load(kGame);
    for (const Case& c : cases) {
        std::ofstream(path, std::ios::trunc) << c.text;
        try {
            Layers::Load(path);
            // Reached when the bad file was accepted; the checks after the handler run either way.
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const ContentError& e) {
            EXPECT_EQ(std::string(e.what()), path + c.message);
        }
        // The bad files define no Enemy or Zombies, so a load that stored its layers before
        // finding the error would lose these values.
        EXPECT_EQ(Layers::NameToLayer("Enemy"), 8) << c.text;
        EXPECT_EQ(Layers::SortingOrder("Zombies"), 5) << c.text;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace ls
