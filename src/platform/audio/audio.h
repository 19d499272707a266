#pragma once
// The engine's audio: clips synthesized from recipes, players that play them, and two backends:
// SDL_mixer for a real device and a silent recorder for headless runs and tests.
//
// A player stands for one sound entry (the audio manager of a scene makes one per listed sound).
// Each player has its own mixer channel, so different players overlap freely while playing a
// player again restarts it. Everything runs on the game thread.
//
//   AudioSystem& audio = AudioSystem::Get();
//   audio.Init(headless);
//   audio.LoadRecipes("assets/sounds");
//   int shot = audio.CreatePlayer("UziShoot");
//   audio.Play(shot, 0.8f, 1.0f, false);
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/synth.h"

struct Mix_Chunk;

namespace ls {

/// One entry of the headless record.
struct AudioEvent {
    std::string verb;  ///< "play", "stop", or "music" (a play of a clip whose recipe says "music")
    std::string name;  ///< the player's clip name
    float volume = 1.0f, pitch = 1.0f;
    bool loop = false;
    uint64_t frame = 0;  ///< the frame stamped by AudioSystem::SetFrame when it happened
};

/// Where sound goes. Slots are small indices chosen by AudioSystem, one per live player.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    /// Short name for logs: "sdl_mixer" or "recording".
    virtual std::string Name() const = 0;
    /// Plays `clip` on `slot` from its start, cutting off what the slot played. The clip is already
    /// resampled for `pitch` (given for the record); it stays alive until ReleaseClips().
    virtual void Play(int slot, const Clip& clip, float volume, float pitch, bool loop) = 0;
    /// Stops the slot; `name` is the slot's clip name, for the record.
    virtual void Stop(int slot, const std::string& name) = 0;
    virtual bool IsPlaying(int slot) const = 0;
    /// Volume 0..1 of what the slot plays now and later.
    virtual void SetVolume(int slot, float volume) = 0;
    /// The engine's frame count, for the record and for timing clips without a device.
    virtual void SetFrame(uint64_t frame) = 0;
    /// Stops everything and forgets every clip passed to Play (they are about to be freed).
    virtual void ReleaseClips() = 0;
    /// What was played and stopped; empty for a real device.
    virtual const std::vector<AudioEvent>& Events() const;
    virtual void ClearEvents() {}
};

/// Silent backend: records every play and stop. A non-looping clip counts as playing until its
/// length has passed in frames of 1/60 s.
class RecordingBackend final : public AudioBackend {
  public:
    static constexpr double kFramesPerSecond = 60.0;

    std::string Name() const override { return "recording"; }
    void Play(int slot, const Clip& clip, float volume, float pitch, bool loop) override;
    void Stop(int slot, const std::string& name) override;
    bool IsPlaying(int slot) const override;
    void SetVolume(int slot, float volume) override;
    void SetFrame(uint64_t frame) override { frame_ = frame; }
    void ReleaseClips() override { slots_.clear(); }
    const std::vector<AudioEvent>& Events() const override { return events_; }
    void ClearEvents() override { events_.clear(); }

  private:
    struct SlotState {
        bool playing = false, loop = false;
        uint64_t endFrame = 0;
        float volume = 1.0f;
    };
    std::map<int, SlotState> slots_;
    std::vector<AudioEvent> events_;
    uint64_t frame_ = 0;
};

/// Plays through SDL_mixer: one mixer channel per slot. Clips become mixer chunks on first play.
class SdlMixerBackend final : public AudioBackend {
  public:
    /// Opens the audio subsystem and device; nullptr (and `error` set) when that fails.
    static std::unique_ptr<SdlMixerBackend> Open(std::string* error);
    /// Open in two halves, so that the one that may wait on the sound server can run on a thread
    /// of its own: StartSubsystem on the thread that starts and stops SDL's parts (quick), then
    /// OpenDevice on any thread. After a failed OpenDevice, StopSubsystem ends what Start began.
    static bool StartSubsystem(std::string* error);
    static std::unique_ptr<SdlMixerBackend> OpenDevice(std::string* error);
    static void StopSubsystem();
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    std::string Name() const override { return "sdl_mixer"; }
    void Play(int slot, const Clip& clip, float volume, float pitch, bool loop) override;
    void Stop(int slot, const std::string& name) override;
    bool IsPlaying(int slot) const override;
    void SetVolume(int slot, float volume) override;
    void SetFrame(uint64_t) override {}
    void ReleaseClips() override;

  private:
    SdlMixerBackend() = default;
    Mix_Chunk* ChunkFor(const Clip& clip);
    void EnsureChannels(int count);

    std::map<const Clip*, Mix_Chunk*> chunks_;
    int channels_ = 0;
};

/// The program's audio: Init and LoadRecipes at start-up, Shutdown at exit, game-thread only.
/// Before Init (and after Shutdown) it runs on a fresh RecordingBackend, so it is always safe to
/// call.
class AudioSystem {
  public:
    /// The one instance.
    static AudioSystem& Get();

    /// Opens the device, or the silent recorder when `headless` or when no device opens (logs an
    /// "AUDIO" warning then). Starts from Shutdown's clean state: no players, no clips, frame 0.
    /// The device opens on a thread of its own, since a sound server may take a while to answer:
    /// what is played meanwhile is kept, in order, and starts the moment the device is open (seen
    /// at the next play or frame). The game goes on at once.
    void Init(bool headless);
    /// Uses the given backend (tests). Players and clips are kept.
    void InitWith(std::unique_ptr<AudioBackend> backend);
    /// Stops all sound, closes the device, forgets players and clips; back to a silent recorder.
    void Shutdown();
    /// The backend in use: "sdl_mixer" or "recording" (waits for a device that is still opening).
    std::string BackendName();

    /// Reads every <Name>.json in `dir`, replacing clips of the same name (which stops all
    /// sound). A bad recipe throws ContentError and changes nothing; a missing folder logs a warning
    /// and loads nothing. Each recipe is checked now and synthesized when its clip is first needed
    /// (a play, FindClip), so the start does not wait for sounds a level may never play; a clip is
    /// the same whenever it is made.
    void LoadRecipes(const std::string& dir);
    /// Adds one clip (tests, generated sounds); replacing one of the same name stops all sound.
    void AddClip(Clip clip);
    bool HasClip(const std::string& name) const {
        return clips_.count(name) != 0 || recipes_.count(name) != 0;
    }
    /// The clip of that name (synthesized now if it was not yet), or nullptr.
    const Clip* FindClip(const std::string& name) const;
    /// Clips synthesized so far (tests).
    size_t SynthesizedCount() const { return clips_.size(); }
    /// Keeps long clips (music, ambience) made from recipes in `dir` between starts, under a hash
    /// of the recipe; a kept clip is read back instead of synthesized again. An empty dir (the
    /// default, and after Shutdown) keeps nothing. A damaged or stale entry is made again.
    void UseClipCache(const std::string& dir) { cacheDir_ = dir; }
    /// Clips read back from the cache since Init (tests).
    size_t CachedReadCount() const { return cacheReads_; }

    /// A new player of the named clip; the id stays valid until DestroyPlayer or Shutdown. An
    /// unknown clip logs one warning and gives a player of silence (its plays are still recorded).
    /// The clip is looked up at each play, so clips loaded later are picked up.
    int CreatePlayer(const std::string& clipName);
    /// Stops (recorded if it played) and frees the player; its id then reads as gone. Unknown ids
    /// are ignored.
    void DestroyPlayer(int player);
    /// True while the id names a live player.
    bool IsPlayer(int player) const { return Find(player) != nullptr; }

    /// Plays from the start (restarting it if it plays). Volume 0..1; pitch 0.1..3 speeds the
    /// clip up (and raises it) by that factor; loop repeats until Stop. Unknown ids are ignored.
    void Play(int player, float volume = 1.0f, float pitch = 1.0f, bool loop = false);
    /// Stops the player (recorded even when it was silent already).
    void Stop(int player);
    /// Stops every player that plays (each stop is recorded).
    void StopAll();
    bool IsPlaying(int player) const;
    /// Volume 0..1 of the player's current and later plays.
    void SetPlayerVolume(int player, float volume);

    /// Stamps the current frame (the engine calls this once per frame).
    void SetFrame(uint64_t frame);
    /// The record of plays and stops (headless); empty with a real device.
    const std::vector<AudioEvent>& Events() const { return backend_->Events(); }
    void ClearEvents() { backend_->ClearEvents(); }

    AudioSystem();
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

  private:
    struct Player {
        std::string clip;
        uint32_t generation = 0;
        bool alive = false;
        float volume = 1.0f;
    };
    Player* Find(int player);
    const Player* Find(int player) const;
    const Clip& ClipAt(const std::string& name, float pitch);
    void ReleaseClips();
    Clip MakeClip(const Recipe& recipe) const;
    // Takes the opened device (or its failure) when it is ready, or waits for it, and starts there
    // what was played meanwhile unless told not to.
    void TakeDevice(bool wait, bool handOn = true);

    struct Opening {
        std::unique_ptr<AudioBackend> device;
        std::string error;
    };
    std::future<Opening> opening_;  // valid while the device opens
    bool subsystemLeft_ = false;    // SDL's audio started for a device that did not open

    std::unique_ptr<AudioBackend> backend_;
    // Clips made so far, and the checked recipes of those not made yet. Making one only adds to
    // clips_ (map nodes never move), so clips the backend holds stay where they are.
    mutable std::map<std::string, Clip> clips_;
    mutable std::map<std::string, Recipe> recipes_;
    std::map<std::pair<std::string, int>, Clip> pitched_;  // by clip and pitch in hundredths
    std::vector<Player> players_;
    std::vector<int> freeSlots_;
    uint64_t frame_ = 0;
    uint32_t generation_ = 0;
    std::string cacheDir_;
    mutable size_t cacheReads_ = 0;
};

}  // namespace ls
