/*
 * Creates a level's zombies from a timed schedule. Awake takes the level number from the active
 * scene, Start loads that level's schedule, and each entry then waits in a routine of its own
 * before SpawnZombie turns its kind and place into a template and a point. Whether the level is
 * already decided is asked at that last moment, not when the schedule starts. The member tables at
 * the top serve both this lookup and the loading of the fields, so their order fixes what every
 * kind and place number means.
 */
#include "zombies/respown_object.h"

#include <filesystem>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "player/player_health.h"
#include "shared/level_counters.h"

namespace ls {

namespace {

using Tmpl = TemplateRef RespownObject::*;
// Kind n is entry n - 1.
constexpr Tmpl kKinds[32] = {
    &RespownObject::zombieStandart,
    &RespownObject::zombieMailman,
    &RespownObject::zombieBoxerBoss,
    &RespownObject::zombieSJ,
    &RespownObject::zombieBoxer,
    &RespownObject::zombieFiremanBoss,
    &RespownObject::zombieBoard,
    &RespownObject::zombieFireman,
    &RespownObject::zombiePolicemanBoss,
    &RespownObject::zombiePoliceman,
    &RespownObject::zombieOfficeBoss,
    &RespownObject::zombieOffice,
    &RespownObject::zombieHazmatRed,
    &RespownObject::zombieButcherBoss,
    &RespownObject::zombieButcher,
    &RespownObject::zombieGreenSoldierBoss,
    &RespownObject::zombieGreenSoldier,
    &RespownObject::zombieSoldierMPBoss,
    &RespownObject::zombieSoldierMP,
    &RespownObject::zombieSOFBoss,
    &RespownObject::zombieSOF,
    &RespownObject::zombieHazmatYellowBoss,
    &RespownObject::zombieHazmatYellow,
    &RespownObject::zombieBlue,
    &RespownObject::zombieBlueBoss,
    &RespownObject::zombieBear,
    &RespownObject::zombieBurned,
    &RespownObject::zombieRugby,
    &RespownObject::zombieKamikadze,
    &RespownObject::zombieRat,
    &RespownObject::zombieStandartSewerage,
    &RespownObject::zombieStump,
};
// Must keep the order of kKinds: the registration below pairs the two by index, so a name moved in
// one table alone would load its template into another kind's field.
constexpr const char* kKindNames[32] = {
    "zombieStandart",
    "zombieMailman",
    "zombieBoxerBoss",
    "zombieSJ",
    "zombieBoxer",
    "zombieFiremanBoss",
    "zombieBoard",
    "zombieFireman",
    "zombiePolicemanBoss",
    "zombiePoliceman",
    "zombieOfficeBoss",
    "zombieOffice",
    "zombieHazmatRed",
    "zombieButcherBoss",
    "zombieButcher",
    "zombieGreenSoldierBoss",
    "zombieGreenSoldier",
    "zombieSoldierMPBoss",
    "zombieSoldierMP",
    "zombieSOFBoss",
    "zombieSOF",
    "zombieHazmatYellowBoss",
    "zombieHazmatYellow",
    "zombieBlue",
    "zombieBlueBoss",
    "zombieBear",
    "zombieBurned",
    "zombieRugby",
    "zombieKamikadze",
    "zombieRat",
    "zombieStandartSewerage",
    "zombieStump",
};

using Point = Handle<GameObject> RespownObject::*;
// Place n is entry n - 1; the registration derives the names respownPoint1 to respownPoint10 from
// the same index.
constexpr Point kPoints[10] = {
    &RespownObject::respownPoint1,  &RespownObject::respownPoint2, &RespownObject::respownPoint3,
    &RespownObject::respownPoint4,  &RespownObject::respownPoint5, &RespownObject::respownPoint6,
    &RespownObject::respownPoint7,  &RespownObject::respownPoint8, &RespownObject::respownPoint9,
    &RespownObject::respownPoint10,
};

// A scene's own asset folder may carry its schedules; otherwise the game's are used.
LevelSchedule LoadLevelSchedule(int level) {
    // Level 7 looks for data/schedules/level_7.json under the asset folder.
    std::string own = Engine::Get().assetDir() + "/data/schedules/level_" + std::to_string(level) + ".json";
    // With an error code given, exists reports false on a file system error instead of throwing,
    // so an unreadable folder falls back to the game's schedule.
    std::error_code ec;
    if (!Engine::Get().assetDir().empty() && std::filesystem::exists(own, ec))
        return LoadScheduleFile(own, level);
    return LoadSchedule(level);
}

// Once the level is won, survived or lost no entry creates a zombie behind the panels. The
// class-wide flags count only while their owners are in the scene (a spawner alone, in a test
// world, never stops); the player's death counts from the frame it happens.
bool LevelHasOutcome() {
    Engine& e = Engine::Get();
    GameObject* manager = e.Find("GameManager");
    if (manager && manager->GetComponentByName("CountEnemy") && LevelOutcome::outcome != "running")
        return true;
    return e.FindObjectOfType<PlayerHealth>(true) && PlayerHealth::deadOr;
}

}  // namespace

// Hands out the address of the field itself, or null for a kind that IsTemplateKind refuses. Kind
// 1 gives zombieStandart and kind 32 zombieStump.
TemplateRef* RespownObject::TemplateOfKind(int kind) {
    return IsTemplateKind(kind) ? &(this->*kKinds[kind - 1]) : nullptr;
}

Handle<GameObject>* RespownObject::RespownPoint(int place) {
    return place >= 1 && place <= 10 ? &(this->*kPoints[place - 1]) : nullptr;
}

// Has to happen before Start, which picks the schedule by this number.
void RespownObject::Awake() {
    loadLevel = Engine::Get().activeScene().buildIndex;
}

void RespownObject::Start() {
    if (!HasSchedule(loadLevel)) return;
    schedule_ = LoadLevelSchedule(loadLevel);
    // The start delay comes on top of every entry's own: with a start delay of 3 s, an entry at 5
    // s is due about 8 s after Start. Without one the entries begin counting within Start itself.
    if (schedule_.startDelay > 0)
        StartRoutine(StartGameCor(schedule_.startDelay));
    else
        StartGame();
}

Routine RespownObject::StartGameCor(float delay) {
    co_await Seconds(delay);
    StartGame();
}

void RespownObject::StartGame() {
    // All waits run side by side from the same moment, so delays are not added up: entries at 2, 5
    // and 5 s are due at 2, 5 and 5 s, not at 2, 7 and 12. Kind, point and delay are passed by
    // value, so a waiting routine does not refer back to the schedule.
    for (const ScheduleEntry& e : schedule_.entries) StartRoutine(Hub(e.kind, e.point, e.delay));
}

Routine RespownObject::Hub(int numberZombie, int numberPlace, float time) {
    co_await Seconds(time);
    SpawnZombie(numberZombie, numberPlace);
}

void RespownObject::SpawnZombie(int numberZombie, int numberPlace) {
    // Asked after the entry's wait, because the level may have ended meanwhile. Routines still
    // waiting then run out one by one without creating anything.
    if (LevelHasOutcome()) return;
    // A null from either lookup leaves zombie or zombiePosition as it was. A known kind whose
    // field is empty does overwrite zombie, and the check below then reports the missing template.
    if (TemplateRef* t = TemplateOfKind(numberZombie)) zombie = *t;
    if (Handle<GameObject>* p = RespownPoint(numberPlace)) zombiePosition = *p;
    GameObject* at = zombiePosition.Get();
    if (zombie.empty() || !at) {
        LogWarningOnce("SPAWN", "level " + std::to_string(loadLevel) + ": kind " +
                                    std::to_string(numberZombie) + " at point " +
                                    std::to_string(numberPlace) +
                                    (zombie.empty() ? " has no template" : " has no spawn point") +
                                    "; no zombie is created");
        return;
    }
    // A template that fails to load is reported once and the entry is skipped.
    if (!Engine::Get().TryInstantiate(zombie, at->position(), at->rotation(), nullptr, "SPAWN")) return;
    // Reached only when a zombie was really created; entries dropped by the returns above are not
    // counted.
    ++spawned;
}

LS_COMPONENT(RespownObject) {
    for (int k = 0; k < 32; ++k) t.Field(kKindNames[k], kKinds[k]);
    // These twelve templates can be set in a scene but have no entry in kKinds, so no kind number
    // leads to them.
    t.Field("zombieBig", &RespownObject::zombieBig);
    t.Field("zombieBigBoss", &RespownObject::zombieBigBoss);
    t.Field("zombieBlueP", &RespownObject::zombieBlueP);
    t.Field("zombieBlueBossP", &RespownObject::zombieBlueBossP);
    t.Field("zombieDead", &RespownObject::zombieDead);
    t.Field("zombieDeadBoss", &RespownObject::zombieDeadBoss);
    t.Field("zombieJailer", &RespownObject::zombieJailer);
    t.Field("zombieJailerBoss", &RespownObject::zombieJailerBoss);
    t.Field("zombieLine", &RespownObject::zombieLine);
    t.Field("zombieLineBoss", &RespownObject::zombieLineBoss);
    t.Field("zombieStandartP", &RespownObject::zombieStandartP);
    t.Field("zombieStandartBossP", &RespownObject::zombieStandartBossP);
    for (int p = 0; p < 10; ++p) t.Field("respownPoint" + std::to_string(p + 1), kPoints[p]);
    // List forms: "zombies" holds the templates of kinds 1, 2, ... in order, "respownPoints" the
    // points 1, 2, ...; both fill the named fields above.
    t.Field("zombies", std::function<void(RespownObject&, const Json&, LoadContext&)>(
                           [](RespownObject& r, const Json& j, LoadContext& ctx) {
                               // The limit is the length of kKinds, which i indexes below. A new
                               // kind means extending both tables, this limit and the registration
                               // loop together.
                               if (!j.is_array() || j.size() > 32)
                                   ctx.Fail("expected an array of at most 32 template names");
                               // A shorter list sets only the first kinds: three names fill kinds
                               // 1 to 3 and leave the other fields alone.
                               for (size_t i = 0; i < j.size(); ++i) {
                                   // The index is on the path while the element is read, so that
                                   // the context names the right one. It counts from 0: "[2]" is
                                   // kind 3.
                                   ctx.path.push_back("[" + std::to_string(i) + "]");
                                   FieldCodec<TemplateRef>::Read(j[i], r.*kKinds[i], ctx);
                                   ctx.path.pop_back();
                               }
                           }));
    t.Field("respownPoints", std::function<void(RespownObject&, const Json&, LoadContext&)>(
                                 [](RespownObject& r, const Json& j, LoadContext& ctx) {
                                     if (!j.is_array() || j.size() > 10)
                                         ctx.Fail("expected an array of at most 10 references");
                                     // Element 0 goes to respownPoint1, element 9 to
                                     // respownPoint10; points beyond the end of a shorter list are
                                     // not touched here.
                                     for (size_t i = 0; i < j.size(); ++i) {
                                         ctx.path.push_back("[" + std::to_string(i) + "]");
                                         FieldCodec<Handle<GameObject>>::Read(j[i], r.*kPoints[i], ctx);
                                         ctx.path.pop_back();
                                     }
                                 }));
}

}  // namespace ls
