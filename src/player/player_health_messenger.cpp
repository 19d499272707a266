// PlayerHealth: the one-line messenger and the remarks of days, places and events.
#include "platform/core/engine.h"
#include "platform/core/settings.h"
#include "platform/ui/widgets.h"
#include "player/player_health.h"
#include "player/player_health_parts.h"
#include "shared/level_facts.h"

namespace ls {

using player_health::SetShown;

namespace {

// "Looks like we have new tenants!" in the twelve languages, by language number.
const char* const kNewTenants[12] = {
    "Looks like we have new tenants!",
    " 看 来 我 们 有 新 租 户 了 ！  ",
    "Похоже в нашем доме новые жильцы !",
    "Sieht so aus, als hätten wir neue Mieter!",
    "On dirait que nous avons de nouveaux locataires !",
    "Parece que tenemos nuevos inquilinos!",
    "Sembra che abbiamo nuovi inquilini!",
    "Görünüşe göre yeni kiracılarımız var!",
    " 新 し い テ ナ ン ト が で き た よ う で す  。",
    " 새 로 운  임 차 인 이  생 긴  것  같 습 니 다  ! ",
    " Parece que temos novos inquilinos! ",
    "Схоже, у нас з'явилися нові орендарі!",
};

}  // namespace

// --- messenger --------------------------------------------------------------------------------------

void PlayerHealth::StartMessenger(const std::string& messenger, float time) {
    timeForMessenger = time;
    SetShown(PlayerMessenger, true);
    if (Text* t = playerMessengerText.Get()) t->SetText(messenger);
    // A timed call rather than a routine: the panel must close even if the player is hidden.
    Invoke(
        timeForMessenger, [this] { SetShown(PlayerMessenger, false); }, "EndMessenger");
}

void PlayerHealth::WhatIsTheDay() {
    if (lvl == levels::FirstLevel(levels::World::House)) Invoke(15, [this] { NewTenants(); });
    if (levels::IsDarkDay(lvl)) Invoke(5, [this] { BlackDay(); });
    if (levels::IsRedDay(lvl) || levels::IsFinalDay(lvl)) Invoke(5, [this] { RedDay(); });
}

void PlayerHealth::NewTenants() {
    // The saved language is the number the scene started with (levels have no language pages).
    langNumber = Settings::Get().GetInt("Language", 0);
    if (langNumber < 0 || langNumber > 11) return;
    xr = kNewTenants[langNumber];
    StartMessenger(xr, 5);
}

void PlayerHealth::BlackDay() {
    StartMessenger("That's a power outage again.", 4);
    Invoke(5, [this] { Flashlight(); });
}

void PlayerHealth::Flashlight() {
    StartMessenger("It's good that I have a flashlight", 3);
    SetShown(flashlight, true);
}
void PlayerHealth::RedDay() {
    StartMessenger("It seems like I'm going to have a hard day.", 5);
}

void PlayerHealth::ReplicInInstance() {
    if (lvl == levels::FirstLevel(levels::World::Sewer))
        ToxicKanalization();
    else if (lvl == levels::FirstLevel(levels::World::Forest))
        DarkForest();
}

void PlayerHealth::ToxicKanalization() {
    StartMessenger("A strange place.I have to find the supplies quickly.", 7);
}
void PlayerHealth::DarkForest() {
    StartMessenger("Who came up with the idea to keep supplies here?", 7);
}
void PlayerHealth::PoliceCall() {
    StartMessenger("Finally, the police will deal with this whole mess. Or not?", 5);
}
void PlayerHealth::HazmatYellow() {
    StartMessenger("Probably the brick broke the tightness of his suit.", 5);
}
void PlayerHealth::Fireman() {
    StartMessenger("This is probably our new fire safety inspector.", 5);
}
void PlayerHealth::isOfficeBoss() {
    StartMessenger("Looks like this is my former boss.", 5);
}
void PlayerHealth::BoxerBoss() {
    StartMessenger("Rocky isn't the same anymore.", 5);
}
void PlayerHealth::isHelikopter() {
    StartMessenger("It looks like I'm going to have to jump.", 5);
}
void PlayerHealth::BearTrapMessenger() {
    StartMessenger("It was meant for the bear.", 5);
}
void PlayerHealth::MouseTrapMessenger() {
    StartMessenger("I'm a big mouse!", 5);
}
// The first letter is the Cyrillic capital Es, as the game has always written it.
void PlayerHealth::CigarettesMessenger() {
    StartMessenger("Сigarettes are bad for your health.", 5);
}
void PlayerHealth::AdrenalinMessenger() {
    StartMessenger("I feel cheerful!", 5);
}

}  // namespace ls
