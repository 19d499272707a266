/*
 * Links a toggle to the saved sound setting and the audio manager. Awake loads the setting into
 * the toggle, Update polls for a change, and ToggleValueChanged saves it and passes it on. The two
 * derived switches differ only in how they find the manager and which music they start or stop.
 */
#include "presentation/toggle_sound.h"

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/core/settings.h"
#include "platform/ui/widgets.h"
#include "presentation/audio_manager.h"
#include "shared/saved_keys.h"

namespace ls {

void SoundSwitch::Awake() {
    m_Toggle = gameObject()->GetComponent<Toggle>();
    audioManager = FindManager();
    Toggle* t = m_Toggle.Get();
    const Settings& s = Settings::Get();
    if (s.HasKey(keys::kSound)) {
        sound = s.GetInt(keys::kSound);
        // A saved value other than 0 or 1 leaves the toggle as the scene set it.
        if (t && (sound == 0 || sound == 1)) t->SetIsOn(sound == 1, false);
    } else {
        sound = 1;
        if (t) t->SetIsOn(true, false);
    }
    shown_ = t ? t->isOn : true;
}

void SoundSwitch::Update() {
    // The toggle is pressed by a tap, a click or a key: follow whatever changed it.
    Toggle* t = m_Toggle.Get();
    // ToggleValueChanged updates shown_, so one press is handled once.
    if (t && t->isOn != shown_) ToggleValueChanged(t->isOn);
    // The graphic must be the opposite of shown_; equal states mean it needs flipping.
    if (GameObject* off = offGraphic.Get(); off && off->activeSelf() == shown_) off->SetActive(!shown_);
}

void SoundSwitch::ToggleValueChanged(bool on) {
    if (Toggle* t = m_Toggle.Get()) t->SetIsOn(on, false);
    shown_ = on;
    sound = on ? 1 : 0;
    Settings::Get().SetInt(keys::kSound, sound);
    Settings::Get().Save();
    AudioManager* m = audioManager.Get();
    // The manager may not have been found in Awake, so it is looked up again.
    if (!m) m = FindManager();
    if (!m) return;
    // Must come before Switched, because Play reads this flag to choose between playing and
    // stopping.
    m->youCanPlaySound = on;
    m->sound = sound;
    Switched(*m, on);
}

AudioManager* ToggleSound::FindManager() const {
    GameObject* o = Engine::Get().Find("AudioManager");
    return o ? o->GetComponent<AudioManager>() : nullptr;
}

void ToggleSound::Switched(AudioManager& m, bool) {
    m.Play("MainMenuSound");  // with sound off this stops it
}

AudioManager* ToggleSoundPauseMenu::FindManager() const {
    return AudioManager::First();
}

void ToggleSoundPauseMenu::Switched(AudioManager& m, bool on) {
    m.AllMelodyInGame(on ? 1 : 0);
}

LS_COMPONENT(ToggleSound) {
    LS_FIELDS(ToggleSound, offGraphic);
    LS_OPS(ToggleSound, ToggleValueChanged);
}

LS_COMPONENT(ToggleSoundPauseMenu) {
    LS_FIELDS(ToggleSoundPauseMenu, offGraphic);
    LS_OPS(ToggleSoundPauseMenu, ToggleValueChanged);
}

}  // namespace ls
