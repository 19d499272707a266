// The audio manager: named sounds, the saved sound switch and the music of each scene.
#include "presentation/audio_manager.h"

#include "levels/level_fixture.h"
#include "shared/saved_keys.h"

using namespace ls;

namespace {

// Drives the audio manager inside loaded levels and judges it by the audio system's event log
// rather than by anything heard. A test first prepares the saved switch, the scene text or the
// recipe files, then loads a level and steps a frame so that the manager starts, and only then
// plays names and reads the verbs back through EventsOf. The log keeps growing across loads, so a
// test clears it where earlier events would blur a count.
class AudioManagerTest : public lstest::LevelTest {
  protected:
    // The verbs recorded for a clip, in order ("play", "stop").
    std::vector<std::string> EventsOf(const std::string& clip) {
        std::vector<std::string> out;
        for (auto& e : AudioSystem::Get().Events())
            if (e.name == clip) out.push_back(e.verb);
        return out;
    }
    AudioManager* Manager() { return Comp<AudioManager>("AudioManager"); }
};

using Verbs = std::vector<std::string>;

}  // namespace

TEST_F(AudioManagerTest, PlaysByExactNameAndStartsTheSceneMusic) {
    Load(12);
    Step();
    EXPECT_EQ(EventsOf("Ambient"), Verbs{"play"});
    AudioManager::PlayNamed("WinLevel");
    AudioManager::PlayNamed("winLevel");  // names are exact
    AudioManager::PlayNamed("WinLevel");  // a second play restarts it
    // A lookup that ignored case would have recorded three plays here.
    EXPECT_EQ(EventsOf("WinLevel"), (Verbs{"play", "play"}));
    Manager()->AllMelodyInGame(0);
    Manager()->AllMelodyInGame(2);
    // The two calls together add exactly one stop and no second play to the one from the load.
    EXPECT_EQ(EventsOf("Ambient"), (Verbs{"play", "stop"}));
    EXPECT_EQ(AudioManager::MusicOf(0), "MainMenuSound");
    EXPECT_EQ(AudioManager::MusicOf(50), "Ambient");
    EXPECT_EQ(AudioManager::MusicOf(55), "MusicBasement");
    // Index 55 still has MusicBasement and 56 already MusicCave, so these two lines pin both sides
    // of that change.
    EXPECT_EQ(AudioManager::MusicOf(56), "MusicCave");
    EXPECT_EQ(AudioManager::MusicOf(61), "");

    AudioSystem::Get().ClearEvents();
    Load(52);
    Step();
    EXPECT_EQ(EventsOf("MusicBasement"), Verbs{"play"});
}

TEST_F(AudioManagerTest, WithSoundSwitchedOffAPlayStopsTheSound) {
    Settings::Get().SetInt(keys::kSound, 0);
    Load(12);
    Step();
    EXPECT_FALSE(Manager()->youCanPlaySound);
    // With the switch off a play request reaches the log as a stop, so even the scene's music
    // leaves a stop here and not an empty list.
    EXPECT_EQ(EventsOf("Ambient"), Verbs{"stop"});
    AudioManager::PlayNamed("WinLevel");
    EXPECT_EQ(EventsOf("WinLevel"), Verbs{"stop"});
}

TEST_F(AudioManagerTest, OnlyTheFirstOfTwoLikeNamedSoundsPlaysAndASecondManagerLeaves) {
    SetLevel(R"([{"name": "AudioManager", "components": [{"type": "AudioManager", "sounds": [
                   {"name": "Hit", "clip": "WinLevel"}, {"name": "Hit", "clip": "Ambient"}]}]},
                 {"name": "AudioManager2", "components": [{"type": "AudioManager", "sounds": [{"name": "Hit2"}]}]}])");
    Load(3);
    Step();
    EXPECT_EQ(AudioManager::instance.Get(), Manager());
    EXPECT_EQ(Obj("AudioManager2"), nullptr);  // removed itself
    AudioSystem::Get().ClearEvents();
    AudioManager::PlayNamed("Hit");
    EXPECT_EQ(EventsOf("WinLevel"), Verbs{"play"});
    // Ambient is the clip of the second Hit entry; an event here would mean that the lookup went
    // on past the first match.
    EXPECT_TRUE(EventsOf("Ambient").empty());
}

TEST_F(AudioManagerTest, WithoutAListEveryRecipeOfTheSoundsFolderIsASoundAndTheMusicLoopsSofter) {
    std::filesystem::create_directories(dir_ / "sounds");
    for (const char* f : {"sounds/Thud.json", "sounds/Ambient.json", "sounds/notes.txt"}) Write(f, "{}");
    SetLevel(R"([{"name": "AudioManager", "components": [{"type": "AudioManager", "sounds": []}]}])");
    Load(12);
    Step();
    std::vector<std::string> names;
    for (const Sound& s : Manager()->sounds) names.push_back(s.name);
    // Thud is written first above, yet the list is expected in name order, and the .txt file stays
    // out.
    EXPECT_EQ(names, (std::vector<std::string>{"Ambient", "Thud"}));
    AudioManager::PlayNamed("Thud");
    AudioManager::PlayNamed("notes");
    const auto& events = AudioSystem::Get().Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "Ambient");  // the day's music
    EXPECT_TRUE(events[0].loop);
    EXPECT_FLOAT_EQ(events[0].volume, 0.6f);
    EXPECT_EQ(events[1].name, "Thud");
    EXPECT_FALSE(events[1].loop);
    EXPECT_FLOAT_EQ(events[1].volume, 1.0f);
}
