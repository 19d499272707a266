/*
 * Writes plays and stops to a list of events instead of making sound, and works out from the frame
 * number whether a slot would still be playing.
 */
#include <cmath>

#include "platform/audio/audio.h"

namespace ls {

const std::vector<AudioEvent>& AudioBackend::Events() const {
    static const std::vector<AudioEvent> none;
    return none;
}

void RecordingBackend::Play(int slot, const Clip& clip, float volume, float pitch, bool loop) {
    SlotState& s = slots_[slot];
    s.playing = true;
    s.loop = loop;
    s.volume = volume;
    // Rounded up to whole frames: a clip lasting 2.1 frames and started at frame 10 plays through
    // frame 12 and ends at 13.
    s.endFrame = frame_ + uint64_t(std::ceil(clip.Seconds() * kFramesPerSecond));
    events_.push_back({clip.music ? "music" : "play", clip.name, volume, pitch, loop, frame_});
}

void RecordingBackend::Stop(int slot, const std::string& name) {
    auto it = slots_.find(slot);
    // Logged when the slot has no state yet.
    float volume = 1.0f;
    if (it != slots_.end()) {
        it->second.playing = false;
        volume = it->second.volume;
    }
    events_.push_back({"stop", name, volume, 1.0f, false, frame_});
}

bool RecordingBackend::IsPlaying(int slot) const {
    auto it = slots_.find(slot);
    if (it == slots_.end() || !it->second.playing) return false;
    return it->second.loop || frame_ < it->second.endFrame;
}

void RecordingBackend::SetVolume(int slot, float volume) {
    slots_[slot].volume = volume;
}

}  // namespace ls
