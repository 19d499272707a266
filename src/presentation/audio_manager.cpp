/*
 * Keeps one audio player per named sound and answers play and stop requests by name. Awake claims
 * the shared instance, fills the sound list, creates the players and reads the saved switch; Start
 * then begins the scene's music, and OnDestroy gives the players back. The static calls go through
 * First, which picks the manager, and all playing and stopping goes through FindSound. A second
 * manager that wakes while another holds the instance stays inert and removes itself in Start.
 */
#include "presentation/audio_manager.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/core/settings.h"
#include "shared/level_facts.h"
#include "shared/saved_keys.h"

namespace ls {

AudioManager* AudioManager::First() {
    // A scene has one manager nearly always (every sound played asks for it): when it is the only
    // one there is, it is the first of the scene if the scene would find it at all.
    if (alive_ == 0) return nullptr;
    // The count covers managers in existence, even disabled or dying ones, so the single one is
    // returned only if it passes the checks below. When the instance is still empty, as before
    // Awake has run, the full search decides.
    if (alive_ == 1)
        if (AudioManager* m = instance.Get()) {
            const GameObject* o = m->gameObject();
            const bool found =
                !o->IsDestroying() && o->activeInHierarchy() && !m->IsDestroying() && m->enabled();
            return found ? m : nullptr;
        }
    return Engine::Get().FindObjectOfType<AudioManager>();
}

void AudioManager::PlayNamed(const std::string& name) {
    if (AudioManager* m = First()) m->Play(name);
}

void AudioManager::StopNamed(const std::string& name) {
    if (AudioManager* m = First()) m->Stop(name);
}

void AudioManager::Awake() {
    if (AudioManager* other = instance.Get(); other && other != this) {
        // Removed at its first frame: destroying during the scene's creation would pull the
        // object out from under the loader.
        duplicate_ = true;
        return;
    }
    instance = this;
    // A list set by the designer replaces the folder completely; the two are not merged.
    if (sounds.empty()) sounds = SoundsOfFolder(Engine::Get().assetDir() + "/sounds");
    AudioSystem& audio = AudioSystem::Get();
    // An empty clip falls back to the name. Play and Stop use the player stored here, so this must
    // run before either is called.
    for (Sound& s : sounds) s.source = audio.CreatePlayer(s.clip.empty() ? s.name : s.clip);
    Settings& st = Settings::Get();
    sound = st.HasKey(keys::kSound) ? st.GetInt(keys::kSound) : 1;
    // A saved value other than 1 counts as off.
    youCanPlaySound = sound == 1;
    loadLevel = Engine::Get().activeScene().buildIndex;
}

void AudioManager::Start() {
    if (duplicate_) {
        // This takes the whole object, with its other components, and the return keeps the
        // duplicate from reaching the music call.
        Engine::Get().Destroy(gameObject());
        return;
    }
    AllMelodyInGame(1);
}

void AudioManager::OnDestroy() {
    // A duplicate never created players or took the instance, so it has nothing to give back.
    if (duplicate_) return;
    for (Sound& s : sounds) {
        AudioSystem::Get().DestroyPlayer(s.source);
        s.source = -1;
    }
    if (instance.Get() == this) instance.Reset();
}

Sound* AudioManager::FindSound(const std::string& name) {
    // The duplicate's sounds have no players, so finding nothing here turns its Play and Stop into
    // no-ops.
    if (duplicate_) return nullptr;
    for (Sound& s : sounds)
        if (s.name == name) return &s;
    return nullptr;
}

void AudioManager::Play(const std::string& name) {
    Sound* s = FindSound(name);
    if (!s) return;
    if (youCanPlaySound)
        AudioSystem::Get().Play(s->source, s->volume, s->pitch, s->loop);
    else
        AudioSystem::Get().Stop(s->source);
}

void AudioManager::Stop(const std::string& name) {
    if (Sound* s = FindSound(name)) AudioSystem::Get().Stop(s->source);
}

std::string AudioManager::MusicOf(int buildIndex) {
    if (buildIndex == 0) return "MainMenuSound";
    if (levels::IsHouseLevel(buildIndex)) return "Ambient";
    if (levels::IsSewerLevel(buildIndex)) return "MusicBasement";
    if (levels::IsForestLevel(buildIndex)) return "MusicCave";
    return "";
}

std::vector<Sound> AudioManager::SoundsOfFolder(const std::string& dir) {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    std::error_code ec;
    // With the error code, a missing or unreadable folder ends the loop instead of throwing, and
    // names collected so far are kept.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".json") names.push_back(it->path().stem().string());
    // Directory order is unspecified; sorting makes the list the same on each run.
    std::sort(names.begin(), names.end());
    // Taking the names from MusicOf keeps the looping set in step with what the scenes ask for.
    const std::set<std::string> music = {MusicOf(0), MusicOf(levels::FirstLevel(levels::World::House)),
                                         MusicOf(levels::FirstLevel(levels::World::Sewer)),
                                         MusicOf(levels::FirstLevel(levels::World::Forest))};
    std::vector<Sound> out;
    for (const std::string& n : names) {
        Sound s;
        s.name = n;
        // For example, Ambient.json gives a looping "Ambient" at 0.6, while buttonClick.json keeps
        // the defaults: volume 1, no loop.
        if (music.count(n)) {
            s.loop = true;
            s.volume = 0.6f;
        }
        out.push_back(s);
    }
    return out;
}

void AudioManager::AllMelodyInGame(int zwuk) {
    std::string music = MusicOf(loadLevel);
    if (music.empty()) return;
    if (zwuk == 1)
        Play(music);
    else if (zwuk == 0)
        Stop(music);
}

LS_RECORD(Sound) {
    t.Field("name", &Sound::name);
    t.Field("clip", &Sound::clip, NameKind::Sound);
    t.Field("volume", &Sound::volume);
    t.Field("pitch", &Sound::pitch);
    t.Field("loop", &Sound::loop);
}

LS_COMPONENT(AudioManager) {
    t.Field("sounds", &AudioManager::sounds);
    t.Op("Play", &AudioManager::Play);
    t.Op("Stop", &AudioManager::Stop);
    t.Op("AllMelodyInGame", &AudioManager::AllMelodyInGame);
}

}  // namespace ls
