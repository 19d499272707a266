#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/audio/audio.h"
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
    if (auto device = SdlMixerBackend::Open(&error)) {
        backend_ = std::move(device);
        backend_->SetFrame(frame_);
    } else {
        LogWarning("AUDIO", "cannot open an audio device (" + error + "); playing silently");
    }
}

void AudioSystem::InitWith(std::unique_ptr<AudioBackend> backend) {
    if (!backend) return;
    ReleaseClips();
    backend_ = std::move(backend);
    backend_->SetFrame(frame_);
}

void AudioSystem::Shutdown() {
    ReleaseClips();
    backend_ = std::make_unique<RecordingBackend>();
    clips_.clear();
    recipes_.clear();
    players_.clear();
    freeSlots_.clear();
    frame_ = 0;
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
    Clip& c = clips_[name] = Synthesize(r->second);
    recipes_.erase(r);
    return &c;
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
    backend_->SetFrame(frame);
}

}  // namespace ls
