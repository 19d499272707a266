#pragma once
// The sound switches: ToggleSound in the main menu, ToggleSoundPauseMenu in a level's pause menu.
// Each sits on an object with a Toggle, shows the saved "Sound" (missing: on) when created, and on
// a change saves it and turns the scene's audio manager on or off. Switching on in the menu plays
// the menu music from its start; switching off asks for it once more, which stops it as sound is
// off now. In a level the switch starts or stops the level's music.
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace ls {

class AudioManager;
class Toggle;

class SoundSwitch : public Component {
  public:
    Handle<Toggle> m_Toggle;
    Handle<GameObject> offGraphic;  ///< shown while sound is off (optional)
    int sound = 1;
    Handle<AudioManager> audioManager;

    /// Reacts to the switch: on true sound comes on, on false it goes off. Saved under "Sound".
    void ToggleValueChanged(bool on);

    void Awake() override;
    void Update() override;

  protected:
    virtual AudioManager* FindManager() const = 0;
    virtual void Switched(AudioManager& m, bool on) = 0;

  private:
    bool shown_ = true;  // the toggle's state this switch last knew
};

class ToggleSound : public SoundSwitch {
  protected:
    AudioManager* FindManager() const override;
    void Switched(AudioManager& m, bool on) override;
};

class ToggleSoundPauseMenu : public SoundSwitch {
  protected:
    AudioManager* FindManager() const override;
    void Switched(AudioManager& m, bool on) override;
};

}  // namespace ls
