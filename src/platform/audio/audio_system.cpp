#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>

#include "platform/audio/audio.h"
#include "platform/core/disk_cache.h"
#include "platform/core/log.h"
#include "platform/core/name_check.h"

namespace ls {
namespace {

// A player id carries its slot in the low bits and the slot's generation above them, so an id
// kept past DestroyPlayer reads as gone instead of reaching the slot's next owner.
constexpr int kSlotBits = 12;
constexpr int kMaxPlayers = 1 << kSlotBits;
constexpr uint32_t kGenerationMask = (1u << (31 - kSlotBits)) - 1;
constexpr float kMinPitch = 0.1f, kMaxPitch = 3.0f;

int MakeId(int slot, uint32_t generation) {
    return int((generation << kSlotBits) | uint32_t(slot));
}

// Stands in for the device while it opens: keeps what is asked of it, in order, and hands it on.
class OpeningBackend final : public AudioBackend {
  public:
    std::string Name() const override { return "opening"; }
    void Play(int slot, const Clip& clip, float volume, float pitch, bool loop) override {
        Drop(slot);
        asks_.push_back({true, slot, &clip, volume, pitch, loop});
    }
    void Stop(int slot, const std::string&) override { Drop(slot); }
    bool IsPlaying(int slot) const override {
        return std::any_of(asks_.begin(), asks_.end(),
                           [slot](const Ask& a) { return a.play && a.slot == slot; });
    }
    void SetVolume(int slot, float volume) override {
        asks_.push_back({false, slot, nullptr, volume, 1, false});
    }
    void SetFrame(uint64_t) override {}
    void ReleaseClips() override { asks_.clear(); }
    void HandOn(AudioBackend& device) const {
        for (const Ask& a : asks_) {
            if (a.play)
                device.Play(a.slot, *a.clip, a.volume, a.pitch, a.loop);
            else
                device.SetVolume(a.slot, a.volume);
        }
    }

  private:
    struct Ask {
        bool play;  // else a volume change
        int slot;
        const Clip* clip;
        float volume, pitch;
        bool loop;
    };
    // A play asked again restarts it, and a stop ends it: either way the older play never sounds.
    void Drop(int slot) {
        asks_.erase(std::remove_if(asks_.begin(), asks_.end(),
                                   [slot](const Ask& a) { return a.play && a.slot == slot; }),
                    asks_.end());
    }
    std::vector<Ask> asks_;
};

// Clips below a second of one voice are made faster than read from a file.
constexpr size_t kCachedFrom = size_t(kSampleRate);

// A kept clip: sample rate, sample count, then the samples, all little-endian.
std::string ClipImage(const Clip& clip) {
    std::string b;
    auto put32 = [&b](uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(char((v >> (8 * i)) & 0xFF));
    };
    put32(uint32_t(clip.sampleRate));
    put32(uint32_t(clip.samples.size()));
    for (int16_t s : clip.samples) {
        b.push_back(char(uint16_t(s) & 0xFF));
        b.push_back(char(uint16_t(s) >> 8));
    }
    return b;
}

// The samples of a kept clip, when it holds what `recipe` makes; false for anything else.
bool ReadClipImage(const std::string& b, const Recipe& recipe, Clip& clip) {
    auto get32 = [&b](size_t at) {
        uint32_t v = 0;
        for (int i = 3; i >= 0; --i) v = (v << 8) | uint8_t(b[at + size_t(i)]);
        return v;
    };
    const size_t count = SampleCount(recipe);
    if (b.size() != 8 + count * 2 || get32(0) != uint32_t(kSampleRate) || get32(4) != count) return false;
    clip.samples.resize(count);
    for (size_t i = 0; i < count; ++i)
        clip.samples[i] = int16_t(uint16_t(uint8_t(b[8 + 2 * i]) | uint16_t(uint8_t(b[9 + 2 * i])) << 8));
    return true;
}

}  // namespace

AudioSystem& AudioSystem::Get() {
    static AudioSystem system;
    return system;
}

AudioSystem::AudioSystem() : backend_(std::make_unique<RecordingBackend>()) {}

AudioSystem::~AudioSystem() {
    Shutdown();
}

void AudioSystem::Init(bool headless) {
    Shutdown();
    if (headless) return;  // Shutdown left the silent recorder in place
    std::string error;
    if (!SdlMixerBackend::StartSubsystem(&error)) {
        LogWarning("AUDIO", "cannot open an audio device (" + error + "); playing silently");
        return;
    }
    backend_ = std::make_unique<OpeningBackend>();
    opening_ = std::async(std::launch::async, [] {
        Opening o;
        o.device = SdlMixerBackend::OpenDevice(&o.error);
        return o;
    });
}

void AudioSystem::TakeDevice(bool wait, bool handOn) {
    if (!opening_.valid()) return;
    if (!wait && opening_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    Opening o = opening_.get();
    std::unique_ptr<AudioBackend> queue = std::move(backend_);
    if (o.device) {
        backend_ = std::move(o.device);
        if (handOn) static_cast<const OpeningBackend&>(*queue).HandOn(*backend_);
    } else {
        // Stopping SDL's audio waits on its device watch; that waits for Shutdown.
        subsystemLeft_ = true;
        LogWarning("AUDIO", "cannot open an audio device (" + o.error + "); playing silently");
        backend_ = std::make_unique<RecordingBackend>();
    }
    backend_->SetFrame(frame_);
}

std::string AudioSystem::BackendName() {
    TakeDevice(true);
    return backend_->Name();
}

void AudioSystem::InitWith(std::unique_ptr<AudioBackend> backend) {
    if (!backend) return;
    TakeDevice(true);
    ReleaseClips();
    backend_ = std::move(backend);
    backend_->SetFrame(frame_);
}

void AudioSystem::Shutdown() {
    TakeDevice(true, false);  // what waited for the device is not started only to be stopped
    ReleaseClips();
    backend_ = std::make_unique<RecordingBackend>();
    if (subsystemLeft_) SdlMixerBackend::StopSubsystem();
    subsystemLeft_ = false;
    clips_.clear();
    recipes_.clear();
    players_.clear();
    freeSlots_.clear();
    frame_ = 0;
    cacheDir_.clear();
    cacheReads_ = 0;
}

void AudioSystem::ReleaseClips() {
    // Backends hold pointers to clips; they must let go before any clip moves or dies.
    if (backend_) backend_->ReleaseClips();
    pitched_.clear();
}

void AudioSystem::LoadRecipes(const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        LogWarning("AUDIO", dir + ": no sound folder; every sound is silent");
        return;
    }
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    // Everything is parsed before anything is replaced, so a bad file leaves the old clips playing.
    std::vector<Recipe> recipes;
    for (const std::string& f : files) recipes.push_back(LoadRecipeFile(f));
    ReleaseClips();
    for (Recipe& r : recipes) {
        clips_.erase(r.name);
        std::string name = r.name;
        recipes_[name] = std::move(r);
    }
    // Once the sound folder is read, sound names in scene files are checked against it.
    SetNameCheck(NameKind::Sound, [this](const std::string& n) { return HasClip(n); });
}

void AudioSystem::AddClip(Clip clip) {
    if (HasClip(clip.name)) ReleaseClips();
    std::string name = clip.name;
    recipes_.erase(name);
    clips_[name] = std::move(clip);
}

const Clip* AudioSystem::FindClip(const std::string& name) const {
    if (auto it = clips_.find(name); it != clips_.end()) return &it->second;
    auto r = recipes_.find(name);
    if (r == recipes_.end()) return nullptr;
    Clip& c = clips_[name] = MakeClip(r->second);
    recipes_.erase(r);
    return &c;
}

Clip AudioSystem::MakeClip(const Recipe& recipe) const {
    if (cacheDir_.empty() || SampleCount(recipe) * recipe.voices.size() < kCachedFrom)
        return Synthesize(recipe);
    const DiskCache cache(cacheDir_);
    const uint64_t key = RecipeHash(recipe);
    if (std::optional<std::string> kept = cache.Read(key)) {
        Clip clip;
        clip.name = recipe.name;
        clip.loop = recipe.loop;
        clip.music = recipe.music;
        if (ReadClipImage(*kept, recipe, clip)) {
            ++cacheReads_;
            return clip;
        }
    }
    Clip clip = Synthesize(recipe);
    cache.Write(key, ClipImage(clip));
    return clip;
}

int AudioSystem::CreatePlayer(const std::string& clipName) {
    if (!HasClip(clipName)) LogWarningOnce("AUDIO", "no sound '" + clipName + "'; it plays silence");
    int slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        if (int(players_.size()) >= kMaxPlayers) {
            LogWarningOnce("AUDIO", "more than " + std::to_string(kMaxPlayers) + " players; '" + clipName +
                                        "' gets none");
            return -1;
        }
        slot = int(players_.size());
        players_.emplace_back();
    }
    Player& p = players_[size_t(slot)];
    p.clip = clipName;
    p.alive = true;
    p.volume = 1.0f;
    // One counter for all slots that survives Shutdown, so no old id ever matches a new player.
    generation_ = (generation_ + 1) & kGenerationMask;
    if (generation_ == 0) generation_ = 1;
    p.generation = generation_;
    return MakeId(slot, p.generation);
}

AudioSystem::Player* AudioSystem::Find(int player) {
    return const_cast<Player*>(static_cast<const AudioSystem*>(this)->Find(player));
}

const AudioSystem::Player* AudioSystem::Find(int player) const {
    if (player < 0) return nullptr;
    size_t slot = size_t(player) & (kMaxPlayers - 1);
    uint32_t generation = uint32_t(player) >> kSlotBits;
    if (slot >= players_.size()) return nullptr;
    const Player& p = players_[slot];
    return p.alive && p.generation == generation ? &p : nullptr;
}

void AudioSystem::DestroyPlayer(int player) {
    Player* p = Find(player);
    if (!p) return;
    int slot = player & (kMaxPlayers - 1);
    if (backend_->IsPlaying(slot)) backend_->Stop(slot, p->clip);
    p->alive = false;
    p->clip.clear();
    freeSlots_.push_back(slot);
}

const Clip& AudioSystem::ClipAt(const std::string& name, float pitch) {
    const Clip* clip = FindClip(name);
    if (!clip) {
        // A missing sound still reaches the record under its name, as silence.
        static std::map<std::string, Clip> silent;
        Clip& c = silent[name];
        c.name = name;
        return c;
    }
    int hundredths = int(std::lround(pitch * 100.0f));
    if (hundredths == 100) return *clip;
    auto key = std::make_pair(name, hundredths);
    auto cached = pitched_.find(key);
    if (cached != pitched_.end()) return cached->second;
    return pitched_.emplace(key, Resample(*clip, float(hundredths) / 100.0f)).first->second;
}

void AudioSystem::Play(int player, float volume, float pitch, bool loop) {
    Player* p = Find(player);
    if (!p) return;
    volume = std::clamp(std::isfinite(volume) ? volume : 0.0f, 0.0f, 1.0f);
    pitch = std::clamp(std::isfinite(pitch) ? pitch : 1.0f, kMinPitch, kMaxPitch);
    p->volume = volume;
    TakeDevice(false);
    backend_->Play(player & (kMaxPlayers - 1), ClipAt(p->clip, pitch), volume, pitch, loop);
}

void AudioSystem::Stop(int player) {
    if (const Player* p = Find(player)) backend_->Stop(player & (kMaxPlayers - 1), p->clip);
}

void AudioSystem::StopAll() {
    for (size_t slot = 0; slot < players_.size(); ++slot)
        if (players_[slot].alive && backend_->IsPlaying(int(slot)))
            backend_->Stop(int(slot), players_[slot].clip);
}

bool AudioSystem::IsPlaying(int player) const {
    return Find(player) != nullptr && backend_->IsPlaying(player & (kMaxPlayers - 1));
}

void AudioSystem::SetPlayerVolume(int player, float volume) {
    Player* p = Find(player);
    if (!p) return;
    p->volume = std::clamp(std::isfinite(volume) ? volume : 0.0f, 0.0f, 1.0f);
    backend_->SetVolume(player & (kMaxPlayers - 1), p->volume);
}

void AudioSystem::SetFrame(uint64_t frame) {
    frame_ = frame;
    TakeDevice(false);
    backend_->SetFrame(frame);
}

}  // namespace ls
