/*
 * Decides at Start whether to turn a screen on, by comparing a stored date with today's as text.
 * Because the texts must match exactly, a change of the format in Today would make every date
 * already saved count as another day.
 */
#include "levels/menu/choise_screen_new.h"

#include <ctime>

#include "platform/core/registry.h"
#include "platform/core/settings.h"
#include "shared/saved_keys.h"

namespace ls {

std::string choiseScreenNew::Today() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The date takes ten characters and the terminator, so 16 bytes are enough.
    char buf[16];
    std::strftime(buf, sizeof buf, "%m/%d/%Y", &local);
    return buf;
}

void choiseScreenNew::Start() {
    Settings& s = Settings::Get();
    const std::string today = Today();
    if (!s.HasKey(keys::kDateNow)) {
        if (GameObject* c = choiseScreen.Get()) c->SetActive(true);
        s.SetString(keys::kDateNow, today);
    } else if (s.GetString(keys::kDateNow) != today) {
        if (GameObject* c = choiseScreen.Get()) c->SetActive(true);
    }
}

LS_COMPONENT(choiseScreenNew) {
    LS_FIELDS(choiseScreenNew, choiseScreen);
}

}  // namespace ls
