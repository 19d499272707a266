// The audio system on the silent recording backend: what headless runs and game tests see.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/audio/audio.h"
#include "platform/core/log.h"

namespace ls {
namespace {

// Runs a one-voice recipe through the real parser and synthesizer. The voice gives no start or
// length, so it sounds for the whole clip, and the clip takes its name from the file name without
// ".json".
Clip Tone(const std::string& name, float seconds, bool music = false) {
    Recipe r = ParseRecipe(R"({"version": 1, "duration": )" + std::to_string(seconds) +
                               R"(, "voices": [{"wave": "square", "freq": 330}]})",
                           name + ".json");
    Clip c = Synthesize(r);
    // Set on the finished clip instead of in the recipe. The flag decides the verb a play is
    // recorded under: "music" for such a clip, "play" for the others.
    c.music = music;
    return c;
}

// AudioSystem::Get() hands out one object for the whole process, so each test starts it with Init
// and ends it with Shutdown. Clips, players and events would otherwise leak into the next test.
class AudioSystemTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // True asks for the recording backend, which opens no device and measures playing time in
        // frames set by SetFrame.
        audio.Init(true);
        audio.AddClip(Tone("shot", 0.5f));  // 30 frames
        // 60 frames at 60 frames a second, twice as long as "shot", so a test can see one end
        // while the other goes on.
        audio.AddClip(Tone("groan", 1.0f));
        audio.AddClip(Tone("Ambient", 2.0f, true));
        // Installed after the clips are added, so log holds only what the test itself causes; some
        // tests compare it whole or check its size. The lambda captures this and must not outlive
        // the fixture.
        oldSink = SetLogSink([this](LogLevel, const std::string& tag, const std::string& m) {
            log.push_back(tag + ": " + m);
        });
    }
    void TearDown() override {
        // The old sink goes back first, so that nothing logged by Shutdown or later reaches a
        // fixture that is about to be destroyed.
        SetLogSink(oldSink);
        audio.Shutdown();
    }
    AudioSystem& audio = AudioSystem::Get();
    std::vector<std::string> log;
    LogSink oldSink;
};

TEST_F(AudioSystemTest, HelloWorld) {
    EXPECT_EQ(audio.BackendName(), "recording");
    int shot = audio.CreatePlayer("shot");
    // The frame set here is both the stamp on later events and the clock that decides when a sound
    // has run out; no real time has to pass.
    audio.SetFrame(100);
    audio.Play(shot, 0.5f, 1.0f, false);
    // Creating a player records nothing, so the play is the only event. ASSERT stops the test here
    // if the list is empty, before element 0 is read.
    ASSERT_EQ(audio.Events().size(), 1u);
    // This refers to an entry of the recorded list, so every read through it comes before
    // ClearEvents.
    const AudioEvent& e = audio.Events()[0];
    EXPECT_EQ(e.verb, "play");
    EXPECT_EQ(e.name, "shot");
    EXPECT_FLOAT_EQ(e.volume, 0.5f);
    EXPECT_FLOAT_EQ(e.pitch, 1.0f);
    EXPECT_FALSE(e.loop);
    EXPECT_EQ(e.frame, 100u);
    EXPECT_TRUE(audio.IsPlaying(shot));
    audio.ClearEvents();
    EXPECT_TRUE(audio.Events().empty());
}

TEST_F(AudioSystemTest, RepeatedSoundRestartsDifferentSoundsOverlap) {
    int shot = audio.CreatePlayer("shot"), groan = audio.CreatePlayer("groan");
    audio.SetFrame(0);
    audio.Play(shot);
    audio.Play(groan);
    audio.SetFrame(20);
    audio.Play(shot);  // restarts: plays 30 frames from frame 20
    EXPECT_TRUE(audio.IsPlaying(shot));
    EXPECT_TRUE(audio.IsPlaying(groan));
    audio.SetFrame(49);
    // The end is exclusive: started at frame 20 and lasting 30 frames, the shot still plays at 49
    // and is over at 50. Without the restart it would have ended at 30.
    EXPECT_TRUE(audio.IsPlaying(shot));
    audio.SetFrame(50);
    EXPECT_FALSE(audio.IsPlaying(shot));
    EXPECT_TRUE(audio.IsPlaying(groan));  // 60 frames from frame 0
    audio.SetFrame(60);
    EXPECT_FALSE(audio.IsPlaying(groan));

    // Three plays and nothing else: neither the restart that cut off the first shot nor a sound
    // running out by itself records a "stop".
    ASSERT_EQ(audio.Events().size(), 3u);
    EXPECT_EQ(audio.Events()[0].name, "shot");
    EXPECT_EQ(audio.Events()[1].name, "groan");
    EXPECT_EQ(audio.Events()[2].name, "shot");
    EXPECT_EQ(audio.Events()[2].frame, 20u);
}

TEST_F(AudioSystemTest, StopLoopAndMusic) {
    int music = audio.CreatePlayer("Ambient"), shot = audio.CreatePlayer("shot");
    // Looping is asked for by the last argument of Play here; the recipe made by Tone does not set
    // it.
    audio.Play(music, 0.7f, 1.0f, true);
    audio.Play(shot, 1.0f, 1.0f, true);
    // Far past the 120 frames of "Ambient" and the 30 of "shot", so only looping can keep them
    // playing.
    audio.SetFrame(100000);
    EXPECT_TRUE(audio.IsPlaying(music));  // loops never run out
    EXPECT_TRUE(audio.IsPlaying(shot));
    audio.Stop(music);
    EXPECT_FALSE(audio.IsPlaying(music));
    audio.Stop(music);  // a stop of a silent player is still on the record
    // StopAll records a stop just for players that still sound: "shot" gets one, while the silent
    // "Ambient" gets no third.
    audio.StopAll();
    EXPECT_FALSE(audio.IsPlaying(shot));

    std::vector<std::string> got;
    // Joining verb and name lets a single comparison check the order and the number of events
    // together.
    for (const AudioEvent& e : audio.Events()) got.push_back(e.verb + " " + e.name);
    EXPECT_EQ(got, (std::vector<std::string>{"music Ambient", "play shot", "stop Ambient", "stop Ambient",
                                             "stop shot"}));
    EXPECT_TRUE(audio.Events()[0].loop);
}

TEST_F(AudioSystemTest, PitchResamplesAndShortens) {
    int shot = audio.CreatePlayer("shot");
    audio.SetFrame(0);
    audio.Play(shot, 1.0f, 2.0f, false);  // 0.25 s: 15 frames
    EXPECT_FLOAT_EQ(audio.Events().back().pitch, 2.0f);
    audio.SetFrame(14);
    EXPECT_TRUE(audio.IsPlaying(shot));
    // Length is divided by pitch: 0.5 s at pitch 2 is 0.25 s, or 15 frames, so a play from frame 0
    // is over at 15.
    audio.SetFrame(15);
    EXPECT_FALSE(audio.IsPlaying(shot));
    audio.Play(shot, 1.0f, 0.5f, false);  // 1 s: 60 frames
    // The slow play began at frame 15, so its 60 frames run through frame 74.
    audio.SetFrame(74);
    EXPECT_TRUE(audio.IsPlaying(shot));
    // Half a second of samples, as first made. Were a pitched copy written back to the stored
    // clip, each play would change the pitch of the next.
    EXPECT_EQ(audio.FindClip("shot")->samples.size(), size_t(kSampleRate / 2));  // the original is untouched
}

TEST_F(AudioSystemTest, VolumeAndPitchAreClamped) {
    int shot = audio.CreatePlayer("shot");
    // Volume is held to 0..1 and pitch to 0.1..3, and the events show the values after clamping:
    // 1.5 becomes 1 and 10 becomes 3. The next play gives -1 and 0, which become 0 and 0.1; a
    // pitch of 0 would leave the length without a finite value.
    audio.Play(shot, 1.5f, 10.0f, false);
    audio.Play(shot, -1.0f, 0.0f, false);
    EXPECT_FLOAT_EQ(audio.Events()[0].volume, 1.0f);
    EXPECT_FLOAT_EQ(audio.Events()[0].pitch, 3.0f);
    EXPECT_FLOAT_EQ(audio.Events()[1].volume, 0.0f);
    EXPECT_FLOAT_EQ(audio.Events()[1].pitch, 0.1f);
    // A volume change is not an event of its own. It shows up in the next one, so the stop is
    // event 2, right after the two plays, and carries 0.25.
    audio.SetPlayerVolume(shot, 0.25f);
    audio.Stop(shot);
    EXPECT_FLOAT_EQ(audio.Events()[2].volume, 0.25f);
}

TEST_F(AudioSystemTest, UnknownClipPlaysSilenceButIsRecorded) {
    EXPECT_FALSE(audio.HasClip("nope"));
    int a = audio.CreatePlayer("nope"), b = audio.CreatePlayer("nope");
    EXPECT_TRUE(audio.IsPlayer(a));
    EXPECT_NE(a, b);
    // Two players were made for the missing name but one message was logged, so a sound used in
    // many places does not flood the log.
    EXPECT_EQ(log, (std::vector<std::string>{"AUDIO: no sound 'nope'; it plays silence"}));  // once
    audio.Play(a);
    EXPECT_FALSE(audio.IsPlaying(a));
    ASSERT_EQ(audio.Events().size(), 1u);
    EXPECT_EQ(audio.Events()[0].name, "nope");
    // A clip added later is picked up by the existing player.
    audio.AddClip(Tone("nope", 0.5f));
    // The player looks its clip up by name when played, not once when created, so the same id now
    // finds the new clip.
    audio.Play(a);
    EXPECT_TRUE(audio.IsPlaying(a));
}

TEST_F(AudioSystemTest, DestroyedPlayerIdReadsAsGone) {
    int old = audio.CreatePlayer("shot");
    audio.Play(old);
    audio.DestroyPlayer(old);
    EXPECT_FALSE(audio.IsPlayer(old));
    EXPECT_EQ(audio.Events().back().verb, "stop");  // it was playing
    int fresh = audio.CreatePlayer("groan");        // takes the freed slot
    // The id must differ although the slot is the same. Otherwise an object still holding the old
    // id would start or stop the new player's sound.
    EXPECT_NE(fresh, old);
    size_t events = audio.Events().size();
    // Calls with a stale id do nothing and leave no event, unlike a stop of a live but silent
    // player, which is recorded.
    audio.Play(old);
    audio.Stop(old);
    audio.DestroyPlayer(old);
    EXPECT_EQ(audio.Events().size(), events);
    EXPECT_TRUE(audio.IsPlayer(fresh));
    EXPECT_FALSE(audio.IsPlaying(fresh));
    // 0 is among the ids that never name a player, so a zeroed id variable does nothing when
    // played.
    for (int bad : {-1, 0, 12345678}) {
        audio.Play(bad);
        EXPECT_FALSE(audio.IsPlaying(bad));
    }
    EXPECT_EQ(audio.Events().size(), events);
    // Ids from before a shutdown never match players made after it.
    audio.Shutdown();
    // Players can be made without a new Init. TearDown then calls Shutdown a second time, so that
    // call has to be repeatable.
    int after = audio.CreatePlayer("x");
    EXPECT_NE(after, fresh);
    EXPECT_FALSE(audio.IsPlayer(fresh));
}

TEST_F(AudioSystemTest, LoadRecipesKeepsOldClipsWhenAFileIsBad) {
    namespace fs = std::filesystem;
    // The process id in the name keeps test processes that run side by side out of each other's
    // folders.
    fs::path dir = fs::temp_directory_path() / ("ls_audio_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The temporary stream closes its file at the end of the statement, so the recipe is
    // completely written before LoadRecipes reads it.
    std::ofstream(dir / "Good.json") << R"({"version": 1, "duration": 0.2, "voices": [{"wave": "sine"}]})";
    std::ofstream(dir / "Bad.json") << R"({"version": 1, "duration": 0.2, "voices": [{"wave": "sqr"}]})";
    // Files without the .json extension must be skipped; parsed as a recipe, this text would make
    // the second load below throw too.
    std::ofstream(dir / "notes.txt") << "not a recipe";
    EXPECT_THROW(audio.LoadRecipes(dir.string()), ContentError);
    // Loading is all or nothing: "Good" is valid by itself, yet it is not taken while another file
    // in the folder fails, whatever order the files are read in.
    EXPECT_FALSE(audio.HasClip("Good"));
    EXPECT_TRUE(audio.HasClip("shot"));
    fs::remove(dir / "Bad.json");
    audio.LoadRecipes(dir.string());
    EXPECT_TRUE(audio.HasClip("Good"));
    // "shot" came from AddClip and not from the folder, so a successful load adds to the known
    // clips and does not clear them.
    EXPECT_TRUE(audio.HasClip("shot"));
    fs::remove_all(dir);

    // A missing folder is reported in the log and does not throw. The count of 1 also shows that
    // the loads above logged nothing.
    audio.LoadRecipes((dir / "missing").string());
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("no sound folder"), std::string::npos);
}

// Recipes are made into clips when first needed; a play then sounds (and lasts) as the recipe says,
// and a later LoadRecipes replaces a clip made from the old recipe.
TEST_F(AudioSystemTest, RecipesBecomeClipsOnFirstUse) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("ls_audio_lazy_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string recipe = R"({"version": 1, "duration": 0.5, "voices": [{"wave": "saw", "freq": 220}]})";
    std::ofstream(dir / "Creak.json") << recipe;
    std::ofstream(dir / "Thud.json") << R"({"version": 1, "duration": 0.1, "voices": [{"wave": "noise"}]})";
    audio.LoadRecipes(dir.string());
    // Counted before the HasClip calls. The count is checked again after Play and has grown by
    // one, so asking whether a clip exists does not synthesize it.
    const size_t made = audio.SynthesizedCount();
    EXPECT_TRUE(audio.HasClip("Creak"));
    EXPECT_TRUE(audio.HasClip("Thud"));

    int p = audio.CreatePlayer("Creak");
    audio.SetFrame(0);
    audio.Play(p);
    EXPECT_EQ(audio.SynthesizedCount(), made + 1);  // only the clip played
    const Clip* clip = audio.FindClip("Creak");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->samples, Synthesize(ParseRecipe(recipe, "Creak.json")).samples);
    audio.SetFrame(29);  // 0.5 s is 30 frames
    EXPECT_TRUE(audio.IsPlaying(p));
    audio.SetFrame(30);
    EXPECT_FALSE(audio.IsPlaying(p));

    std::ofstream(dir / "Creak.json") << R"({"version": 1, "duration": 1, "voices": [{"wave": "sine"}]})";
    audio.LoadRecipes(dir.string());
    ASSERT_NE(audio.FindClip("Creak"), nullptr);
    // One second of samples instead of half a second, so the clip already made from the old recipe
    // was dropped and not served again.
    EXPECT_EQ(audio.FindClip("Creak")->samples.size(), size_t(kSampleRate));
    fs::remove_all(dir);
}

// Long clips are kept between starts under a hash of their recipe. A kept clip plays exactly as one
// made afresh; an entry that is damaged, or that was made from another recipe, is never played.
TEST_F(AudioSystemTest, LongClipsAreKeptBetweenStarts) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("ls_audio_cache_" + std::to_string(::getpid()));
    // Clears what an earlier process with the same id may have left; an old cache entry would
    // spoil the zero reads expected of the first start.
    fs::remove_all(dir);
    fs::create_directories(dir / "sounds");
    const std::string song =
        R"({"version": 1, "duration": 2, "loop": true, "music": true, "voices": [{"wave": "saw", "freq": 110}]})";
    const std::string click = R"({"version": 1, "duration": 0.05, "voices": [{"wave": "noise"}]})";
    std::ofstream(dir / "sounds" / "Song.json") << song;
    std::ofstream(dir / "sounds" / "Click.json") << click;
    const std::vector<int16_t> made = Synthesize(ParseRecipe(song, "Song.json")).samples;
    // One start of the game: the folder's recipes, and the song looked up.
    auto start = [&]() -> const Clip* {
        audio.Shutdown();
        audio.Init(true);
        // Shutdown forgets the cache folder, so every start names it again, ahead of the recipes
        // and the first lookup.
        audio.UseClipCache((dir / "cache").string());
        audio.LoadRecipes((dir / "sounds").string());
        // Looked up so that the short clip is really made; only then does the entry count show
        // that it was left out of the cache.
        EXPECT_NE(audio.FindClip("Click"), nullptr);
        return audio.FindClip("Song");
    };
    auto entries = [&] {
        return std::distance(fs::directory_iterator(dir / "cache"), fs::directory_iterator());
    };

    const Clip* first = start();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->samples, made);
    EXPECT_EQ(audio.CachedReadCount(), 0u);
    EXPECT_EQ(entries(), 1);  // the song only: a click is quicker made than read

    const Clip* again = start();
    ASSERT_NE(again, nullptr);
    // The count begins at zero with each start, so 1 means that this start read the song from the
    // folder.
    EXPECT_EQ(audio.CachedReadCount(), 1u);
    EXPECT_EQ(again->samples, made);
    // Loop, music and name have to come back as well as the samples, or a kept song would play
    // once and be recorded as a plain sound.
    EXPECT_TRUE(again->loop);
    EXPECT_TRUE(again->music);
    EXPECT_EQ(again->name, "Song");

    // A damaged entry is made again and replaced.
    const fs::path entry = fs::directory_iterator(dir / "cache")->path();
    // Cutting the file in half stands for a write that was broken off. The next start must notice,
    // make the full song again and count no cached read.
    fs::resize_file(entry, fs::file_size(entry) / 2);
    EXPECT_EQ(start()->samples, made);
    EXPECT_EQ(audio.CachedReadCount(), 0u);
    // A second start is needed to show that the damaged entry was replaced: this one reads it and
    // gets the full song.
    EXPECT_EQ(start()->samples, made);
    EXPECT_EQ(audio.CachedReadCount(), 1u);

    // A changed recipe does not find the old song.
    const std::string tuned =
        R"({"version": 1, "duration": 2, "loop": true, "music": true, "voices": [{"wave": "saw", "freq": 111}]})";
    std::ofstream(dir / "sounds" / "Song.json") << tuned;
    EXPECT_EQ(start()->samples, Synthesize(ParseRecipe(tuned, "Song.json")).samples);
    EXPECT_EQ(audio.CachedReadCount(), 0u);
    // The entry for the old recipe stays beside the new one, since the hash of the changed recipe
    // names a different entry.
    EXPECT_EQ(entries(), 2);

    // Without a cache folder (after Shutdown, as in headless runs) nothing is read or kept.
    audio.Shutdown();
    audio.Init(true);
    audio.LoadRecipes((dir / "sounds").string());
    EXPECT_EQ(audio.FindClip("Song")->samples, Synthesize(ParseRecipe(tuned, "Song.json")).samples);
    EXPECT_EQ(audio.CachedReadCount(), 0u);
    EXPECT_EQ(entries(), 2);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace ls
