// The device backend on SDL's dummy audio driver: it must open, play and stop without a sound card.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/audio/audio.h"
#include "platform/core/log.h"

namespace ls {
namespace {

Clip Tone(const std::string& name, float seconds) {
    return Synthesize(ParseRecipe(R"({"version": 1, "duration": )" + std::to_string(seconds) +
                                      R"(, "voices": [{"wave": "saw", "freq": 220}]})",
                                  name + ".json"));
}

class SdlMixerTest : public ::testing::Test {
  protected:
    // The final 0 leaves a driver already chosen in the environment in place. SDL reads the
    // variable when it opens audio, so it is set before each test.
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 0); }
    // Runs even when an ASSERT ends a test early, so the shared system never keeps the device open
    // for the next test.
    void TearDown() override { AudioSystem::Get().Shutdown(); }
};

TEST_F(SdlMixerTest, OpensAndPlaysOnTheDummyDriver) {
    std::string error;
    // A failed Open gives an empty pointer and puts the reason in error, which the assertion
    // prints.
    auto backend = SdlMixerBackend::Open(&error);
    ASSERT_TRUE(backend) << error;
    Clip a = Tone("a", 2.0f), b = Tone("b", 2.0f), empty;
    backend->Play(0, a, 1.0f, 1.0f, false);
    backend->Play(40, b, 0.5f, 1.0f, true);  // beyond the first batch of channels
    EXPECT_TRUE(backend->IsPlaying(0));
    EXPECT_TRUE(backend->IsPlaying(40));
    backend->Play(0, a, 1.0f, 1.0f, false);  // restart
    EXPECT_TRUE(backend->IsPlaying(0));
    backend->SetVolume(40, 0.1f);
    backend->Stop(0, "a");
    EXPECT_FALSE(backend->IsPlaying(0));
    EXPECT_TRUE(backend->IsPlaying(40));
    backend->Play(3, empty, 1.0f, 1.0f, false);  // nothing to play is not an error
    EXPECT_FALSE(backend->IsPlaying(3));
    // A channel that was never used reads as silent; asking about it is not an error.
    EXPECT_FALSE(backend->IsPlaying(1000));
    // Only the recording backend keeps events, so the list stays empty after all these plays.
    EXPECT_TRUE(backend->Events().empty());
    // The clips are declared after backend and so are destroyed before it; this makes the device
    // let go of them while they still exist. Channel 40 was looping, so nothing else would have
    // ended it.
    backend->ReleaseClips();
    EXPECT_FALSE(backend->IsPlaying(40));
}

TEST_F(SdlMixerTest, AudioSystemUsesTheDevice) {
    AudioSystem& audio = AudioSystem::Get();
    audio.Init(false);
    ASSERT_EQ(audio.BackendName(), "sdl_mixer");
    audio.AddClip(Tone("hum", 1.0f));
    int p = audio.CreatePlayer("hum"), q = audio.CreatePlayer("hum");
    audio.Play(p, 0.8f, 1.5f, false);
    audio.Play(q, 0.8f, 1.0f, true);
    EXPECT_TRUE(audio.IsPlaying(p));
    EXPECT_TRUE(audio.IsPlaying(q));
    audio.AddClip(Tone("hum", 0.5f));  // replacing a clip in use lets the device drop it first
    // q was looping and could not run out, so its silence comes from the replaced clip. The player
    // itself stays valid and plays the new clip next.
    EXPECT_FALSE(audio.IsPlaying(q));
    audio.Play(q, 0.8f, 0.7f, false);
    EXPECT_TRUE(audio.IsPlaying(q));
    audio.DestroyPlayer(q);
    audio.Shutdown();
    // Shutdown also gives up the device, and the system is back on the recording backend.
    EXPECT_EQ(audio.BackendName(), "recording");
}

// The device opens on a thread of its own; what the game plays meanwhile is not lost.
TEST_F(SdlMixerTest, SoundsPlayedWhileTheDeviceOpensStartOnIt) {
    AudioSystem& audio = AudioSystem::Get();
    audio.Init(false);
    audio.AddClip(Tone("hum", 2.0f));
    audio.AddClip(Tone("beep", 2.0f));
    audio.AddClip(Tone("tick", 2.0f));
    int hum = audio.CreatePlayer("hum"), beep = audio.CreatePlayer("beep"), tick = audio.CreatePlayer("tick");
    audio.Play(hum, 0.5f, 1.0f, true);
    audio.Play(beep, 0.5f, 1.0f, false);
    audio.Play(tick, 0.5f, 1.0f, false);
    // Stopped perhaps before the device is ready: the start must be cancelled, not merely delayed,
    // or beep would sound once the device opens.
    audio.Stop(beep);
    audio.SetPlayerVolume(hum, 0.2f);
    EXPECT_TRUE(audio.IsPlaying(hum));
    EXPECT_FALSE(audio.IsPlaying(beep));
    ASSERT_EQ(audio.BackendName(), "sdl_mixer");  // waits for the device
    EXPECT_TRUE(audio.IsPlaying(hum));
    EXPECT_TRUE(audio.IsPlaying(tick));
    EXPECT_FALSE(audio.IsPlaying(beep));
}

TEST_F(SdlMixerTest, NoDeviceFallsBackToSilenceWithAWarning) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // Copied because the setenv below may invalidate the pointer that getenv returned.
    std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    std::vector<std::string> warnings;
    LogSink oldSink = SetLogSink([&](LogLevel level, const std::string& tag, const std::string& m) {
        if (level == LogLevel::Warning) warnings.push_back(tag + ": " + m);
    });
    AudioSystem::Get().Init(false);
    SetLogSink(oldSink);
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    EXPECT_EQ(AudioSystem::Get().BackendName(), "recording");
    ASSERT_EQ(warnings.size(), 1u);
    // A search that may match only at position 0 is a test for the beginning; the text after it
    // depends on SDL and is left open.
    EXPECT_EQ(warnings[0].rfind("AUDIO: cannot open an audio device", 0), 0u) << warnings[0];
}

}  // namespace
}  // namespace ls
