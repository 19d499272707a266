// PlayerHealth: the one-line messenger and the remarks of days, places and events.
#include <map>
#include <string>
#include <vector>

#include "platform/core/data_table.h"
#include "platform/core/engine.h"
#include "platform/core/settings.h"
#include "platform/ui/widgets.h"
#include "player/player_health.h"
#include "player/player_health_parts.h"
#include "shared/level_facts.h"
#include "shared/saved_keys.h"

namespace ls {

using player_health::SetShown;

namespace {

// One line of the player's, as assets/data/player_remarks.json gives it.
struct PlayerRemark {
    std::string name;
    std::string text;
    std::vector<std::string> texts;  ///< by language number; said instead of text when given
    float seconds = 5;               ///< on screen
    float after = 0;                 ///< delay of a day announcement
};

LS_RECORD(PlayerRemark) {
    t.Field("name", &PlayerRemark::name);
    t.Field("text", &PlayerRemark::text);
    t.Field("texts", &PlayerRemark::texts);
    t.Field("seconds", &PlayerRemark::seconds);
    t.Field("after", &PlayerRemark::after);
}

// Every remark the code says by name; the table must have each of them.
const char* const kRemarkNames[] = {
    "NewTenants",        "BlackDay",           "Flashlight",          "RedDay",
    "ToxicKanalization", "DarkForest",         "PoliceCall",          "HazmatYellow",
    "Fireman",           "isOfficeBoss",       "BoxerBoss",           "isHelikopter",
    "BearTrapMessenger", "MouseTrapMessenger", "CigarettesMessenger", "AdrenalinMessenger"};

struct RemarkTable {
    std::string file;
    std::map<std::string, PlayerRemark> byName;
};

RemarkTable ReadRemarks(const std::string& file) {
    const DataTable table = DataTable::Load(file);
    RemarkTable out;
    out.file = file;
    for (const DataRow& row : table) {
        PlayerRemark r = row.Record<PlayerRemark>({"seconds"});
        if (r.text.empty() == r.texts.empty()) row.Fail("give either 'text' or 'texts'");
        if (!(r.seconds > 0 && r.seconds <= 600)) row.FailField("seconds", "expected 0 to 600 seconds");
        if (!(r.after >= 0 && r.after <= 600)) row.FailField("after", "expected 0 to 600 seconds");
        out.byName[r.name] = std::move(r);
    }
    for (const char* name : kRemarkNames) table.Get(name);
    return out;
}

// The table of the data folder in use, read again when the folder changes.
const RemarkTable& Remarks() {
    static RemarkTable table;
    const std::string file = DataPath("player_remarks.json");
    if (table.file != file) table = ReadRemarks(file);
    return table;
}

const PlayerRemark& Remark(const std::string& name) {
    return Remarks().byName.at(name);
}

void Say(PlayerHealth& p, const std::string& name) {
    const PlayerRemark& r = Remark(name);
    p.StartMessenger(r.text, r.seconds);
}

}  // namespace

void PlayerHealth::LoadRemarks() {
    Remarks();
}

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
    if (lvl == levels::FirstLevel(levels::World::House))
        Invoke(Remark("NewTenants").after, [this] { NewTenants(); });
    if (levels::IsDarkDay(lvl)) Invoke(Remark("BlackDay").after, [this] { BlackDay(); });
    if (levels::IsRedDay(lvl) || levels::IsFinalDay(lvl))
        Invoke(Remark("RedDay").after, [this] { RedDay(); });
}

void PlayerHealth::NewTenants() {
    // The saved language is the number the scene started with (levels have no language pages).
    langNumber = Settings::Get().GetInt(keys::kLanguage, 0);
    const PlayerRemark& r = Remark("NewTenants");
    if (langNumber < 0 || langNumber >= int(r.texts.size())) return;
    xr = r.texts[size_t(langNumber)];
    StartMessenger(xr, r.seconds);
}

void PlayerHealth::BlackDay() {
    Say(*this, "BlackDay");
    Invoke(Remark("Flashlight").after, [this] { Flashlight(); });
}

void PlayerHealth::Flashlight() {
    Say(*this, "Flashlight");
    SetShown(flashlight, true);
}
void PlayerHealth::RedDay() {
    Say(*this, "RedDay");
}

void PlayerHealth::ReplicInInstance() {
    if (lvl == levels::FirstLevel(levels::World::Sewer))
        ToxicKanalization();
    else if (lvl == levels::FirstLevel(levels::World::Forest))
        DarkForest();
}

// Each of these remarks is an operation that scenes and zombies call by name; the name is also its row
// in the remarks table.
#define LS_REMARK(name)         \
    void PlayerHealth::name() { \
        Say(*this, #name);      \
    }
LS_REMARK(ToxicKanalization)
LS_REMARK(DarkForest)
LS_REMARK(PoliceCall)
LS_REMARK(HazmatYellow)
LS_REMARK(Fireman)
LS_REMARK(isOfficeBoss)
LS_REMARK(BoxerBoss)
LS_REMARK(isHelikopter)
LS_REMARK(BearTrapMessenger)
LS_REMARK(MouseTrapMessenger)
// Registered under a name whose first letter is the Cyrillic capital Es; so is its text's.
LS_REMARK(CigarettesMessenger)
LS_REMARK(AdrenalinMessenger)
#undef LS_REMARK

}  // namespace ls
