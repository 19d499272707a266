/*
 * Plays clips through SDL_mixer, with one mixer channel for each player slot. A clip becomes a WAV
 * image in memory, then a chunk in the device's format, which is kept under the clip's address for
 * later plays. StartSubsystem must succeed before OpenDevice; Open does both and undoes the first
 * if the second fails. Clips may not move or die until ReleaseClips has dropped their chunks.
 */
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/audio/audio.h"
#include "platform/core/log.h"

namespace ls {
namespace {

constexpr int kDeviceRate = 44100;
constexpr int kDeviceChannels = 2;
constexpr int kBufferFrames = 1024;  // about 23 ms: short enough for gunshots to feel immediate

void Put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
void PutTag(std::vector<uint8_t>& b, const char* tag) {
    b.insert(b.end(), tag, tag + 4);
}

// A WAV image in memory lets SDL_mixer convert the clip to whatever format the device opened with.
std::vector<uint8_t> WavImage(const Clip& clip) {
    const uint32_t dataBytes = uint32_t(clip.samples.size() * 2);
    std::vector<uint8_t> b;
    b.reserve(44 + dataBytes);
    PutTag(b, "RIFF");
    // The RIFF size leaves out the 8 bytes of tag and size before it: 44 header bytes less 8 is
    // 36.
    Put32(b, 36 + dataBytes);
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    Put32(b, 16);
    Put16(b, 1);  // PCM
    Put16(b, 1);  // mono
    Put32(b, uint32_t(clip.sampleRate));
    Put32(b, uint32_t(clip.sampleRate) * 2);
    Put16(b, 2);
    Put16(b, 16);
    PutTag(b, "data");
    Put32(b, dataBytes);
    for (int16_t s : clip.samples) Put16(b, uint16_t(s));
    return b;
}

int MixerVolume(float volume) {
    return int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open(std::string* error) {
    if (!StartSubsystem(error)) return nullptr;
    auto backend = OpenDevice(error);
    if (!backend) StopSubsystem();
    return backend;
}

bool SdlMixerBackend::StartSubsystem(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) return true;
    if (error) *error = SDL_GetError();
    return false;
}

void SdlMixerBackend::StopSubsystem() {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::OpenDevice(std::string* error) {
    if (Mix_OpenAudio(kDeviceRate, AUDIO_S16SYS, kDeviceChannels, kBufferFrames) != 0) {
        if (error) *error = Mix_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlMixerBackend> backend(new SdlMixerBackend());
    backend->EnsureChannels(32);
    return backend;
}

// Chunks are freed while the mixer is still open; then the audio subsystem taken by StartSubsystem
// is given back.
SdlMixerBackend::~SdlMixerBackend() {
    ReleaseClips();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerBackend::EnsureChannels(int count) {
    if (count <= channels_) return;
    // Doubling keeps growth rare as slots climb one by one: with 32 channels, a request for 33
    // makes 64.
    channels_ = std::max(count, channels_ * 2);
    Mix_AllocateChannels(channels_);
    // All channels belong to players; keep "any free channel" plays off them.
    Mix_ReserveChannels(channels_);
}

Mix_Chunk* SdlMixerBackend::ChunkFor(const Clip& clip) {
    auto it = chunks_.find(&clip);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    if (!clip.samples.empty()) {
        std::vector<uint8_t> wav = WavImage(clip);
        // The final 1 makes SDL_mixer free the stream. The chunk holds its own converted samples,
        // so wav may go out of scope.
        chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), int(wav.size())), 1);
        if (!chunk) LogWarningOnce("AUDIO", "cannot prepare clip '" + clip.name + "': " + Mix_GetError());
    }
    // A failed or empty clip is kept as null too, so it is not converted again at the next play.
    chunks_[&clip] = chunk;
    return chunk;
}

// The pitch goes unused because AudioSystem hands in a clip already resampled to it.
void SdlMixerBackend::Play(int slot, const Clip& clip, float volume, float, bool loop) {
    EnsureChannels(slot + 1);
    Mix_HaltChannel(slot);
    Mix_Volume(slot, MixerVolume(volume));
    if (Mix_Chunk* chunk = ChunkFor(clip)) Mix_PlayChannel(slot, chunk, loop ? -1 : 0);
}

void SdlMixerBackend::Stop(int slot, const std::string&) {
    if (slot < channels_) Mix_HaltChannel(slot);
}

bool SdlMixerBackend::IsPlaying(int slot) const {
    return slot < channels_ && Mix_Playing(slot) != 0;
}

void SdlMixerBackend::SetVolume(int slot, float volume) {
    EnsureChannels(slot + 1);
    Mix_Volume(slot, MixerVolume(volume));
}

void SdlMixerBackend::ReleaseClips() {
    // -1 halts all channels, so none is still reading a chunk when it is freed.
    Mix_HaltChannel(-1);
    for (auto& [clip, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    chunks_.clear();
}

}  // namespace ls
