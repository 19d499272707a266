#pragma once
// AudioManager: the scene's named sounds. Every sound recipe in <assets>/sounds is a sound of its
// file's name; the four music pieces below loop at volume 0.6. A designer may list the sounds
// instead (then only those exist). Game code plays them by name (exact, case-sensitive; an unknown
// name plays nothing). The saved switch
// "Sound" (1 on, 0 off, missing = on) turns all sound off: then a play request stops that sound.
// The manager starts the scene's music: "MainMenuSound" in the menu, "Ambient" on days 1..50,
// "MusicBasement" on 51..55, "MusicCave" on 56..60.
//
// The sound switches of the menus (ToggleSound, ToggleSoundPauseMenu) are added next to it by
// the audio work.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace ls {

/// One named sound of the designer's list.
struct Sound {
    std::string name;   ///< the name code plays it by
    std::string clip;   ///< clip (sound recipe) name; empty: the same as name
    float volume = 1;   ///< 0..1
    float pitch = 1;    ///< 0.1..3
    bool loop = false;  ///< repeats until stopped
    int source = -1;    ///< the audio player made for it when the manager is created
};

class AudioManager : public Component {
  public:
    /// The current manager (empty when none is alive).
    static inline Handle<AudioManager> instance;

    AudioManager() { ++alive_; }
    ~AudioManager() override { --alive_; }

    std::vector<Sound> sounds;    ///< designer-set, searched in order; empty: the sounds folder
    bool youCanPlaySound = true;  ///< sound is switched on
    int sound = 1;                ///< the switch as saved: 1 on, 0 off
    int loadLevel = 0;            ///< build index of the scene

    /// The first audio manager of the running scene, or nullptr.
    static AudioManager* First();
    /// Plays a named sound through the scene's first manager; nothing when there is none.
    static void PlayNamed(const std::string& name);
    /// Stops a named sound through the scene's first manager.
    static void StopNamed(const std::string& name);

    /// Plays the first sound of that name from its start (restarting it); while sound is off,
    /// stops it instead. Unknown names do nothing.
    void Play(const std::string& name);
    /// Stops the first sound of that name.
    void Stop(const std::string& name);
    /// 1 starts the scene's music, 0 stops it; other values do nothing.
    void AllMelodyInGame(int zwuk);
    /// The music of a build index ("" for none).
    static std::string MusicOf(int buildIndex);
    /// One sound per recipe file (<name>.json) in `dir`, sorted by name; music loops at 0.6.
    static std::vector<Sound> SoundsOfFolder(const std::string& dir);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    Sound* FindSound(const std::string& name);
    bool duplicate_ = false;       // a second manager in the scene: removes itself
    static inline int alive_ = 0;  // managers in existence, live or not
};

}  // namespace ls
