#pragma once
// RespownObject: the wave spawner of a level scene. When its object first becomes active (the
// fight countdown shows it) it plays the level's spawn schedule: every entry starts at once and
// waits its own delay, then creates one zombie of its kind at its spawn point, so the schedule is
// a timeline. Day 1 starts its two entries 25 s later. A pause holds every delay; switching the
// object off ends the schedule and switching it on again does not restart it.
//
// The designer names a template per zombie kind (the kind's field below) and ten spawn points.
// Kinds 33, 35, ... name no template: such an entry repeats the previous spawn's template.
// Scenes may instead give the lists "zombies" (templates of kinds 1, 2, ... in order) and
// "respownPoints" (points 1, 2, ...); they fill the same fields, so set a kind one way only.
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "zombies/schedule.h"

namespace ls {

class RespownObject : public Component {
  public:
    // --- designer-set templates, by kind ------------------------------------------------------
    TemplateRef zombieStandart, zombieMailman, zombieBoxerBoss, zombieSJ, zombieBoxer;         // 1-5
    TemplateRef zombieFiremanBoss, zombieBoard, zombieFireman, zombiePolicemanBoss;            // 6-9
    TemplateRef zombiePoliceman, zombieOfficeBoss, zombieOffice, zombieHazmatRed;              // 10-13
    TemplateRef zombieButcherBoss, zombieButcher, zombieGreenSoldierBoss, zombieGreenSoldier;  // 14-17
    TemplateRef zombieSoldierMPBoss, zombieSoldierMP, zombieSOFBoss, zombieSOF;                // 18-21
    TemplateRef zombieHazmatYellowBoss, zombieHazmatYellow, zombieBlue, zombieBlueBoss;        // 22-25
    TemplateRef zombieBear, zombieBurned, zombieRugby, zombieKamikadze, zombieRat;             // 26-30
    TemplateRef zombieStandartSewerage, zombieStump;                                           // 31-32
    // Carried by the scenes but never spawned.
    TemplateRef zombieBig, zombieBigBoss, zombieBlueP, zombieBlueBossP, zombieDead, zombieDeadBoss;
    TemplateRef zombieJailer, zombieJailerBoss, zombieLine, zombieLineBoss, zombieStandartP,
        zombieStandartBossP;

    // --- designer-set spawn points --------------------------------------------------------------
    Handle<GameObject> respownPoint1, respownPoint2, respownPoint3, respownPoint4, respownPoint5;
    Handle<GameObject> respownPoint6, respownPoint7, respownPoint8, respownPoint9, respownPoint10;

    int loadLevel = 0;                  ///< build index, read when created
    TemplateRef zombie;                 ///< template of the most recent spawn
    Handle<GameObject> zombiePosition;  ///< spawn point of the most recent spawn
    int spawned = 0;                    ///< zombies this spawner created (for the run report)

    /// The template field of a kind 1..32, or nullptr for any other number.
    TemplateRef* TemplateOfKind(int kind);
    /// Spawn point 1..10, or nullptr.
    Handle<GameObject>* RespownPoint(int place);

    /// Creates one zombie: kind 1..32 picks that template (others keep the previous one), place
    /// 1..10 picks that point (others keep the previous one). Nothing is created while the
    /// template or the point is empty.
    void SpawnZombie(int numberZombie, int numberPlace);
    /// Starts every entry of the level's schedule.
    void StartGame();

    void Awake() override;
    void Start() override;

  private:
    Routine Hub(int numberZombie, int numberPlace, float time);
    Routine StartGameCor(float delay);
    LevelSchedule schedule_;
};

}  // namespace ls
