#pragma once
// CountEnemy: the kill count and the outcome of a level, on the level's "GameManager".
//
// Days 1..50: every frame the counters show kills and the kill target; when the kills equal the
// target while the player lives, day 50 goes straight to the finale and the other days run the
// victory routine (result text, stars) 5 s later. Levels 51..60: a survival timer counts down on
// the physics steps from the level's time (1,200,000 s until the fight's start sets it) and the
// level is survived at 0.3 s; a dead player stops it. The bonus videos add 10 % (days) or 15 %
// (survival) of the coins earned.
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "shared/level_counters.h"

namespace ls {

class Text;
class LevelController;

class CountEnemy : public Component, public LevelKills, public LevelOutcome {
  public:
    // --- class-wide, reset when a CountEnemy is created -----------------------------------------
    // enemyCount (zombies killed in this level, raised by the zombies) comes from LevelKills;
    // outcome and outcomeAt (how and when the level ended) from LevelOutcome.
    static inline int stars = 0;  ///< stars won in this level, 0..3

    int loadLevel = 0;             ///< the level number
    int enemyCountAll = 0;         ///< kill target (days 1..50)
    int AllCoinsOnLevelPrise = 0;  ///< the most coins the day can pay
    /// Survival timer, seconds. Double: a float's steps near 1,200,000 are wider than a physics
    /// step, and the default must count down too.
    double timeGame = 1200000.0;
    bool onceLevelEnd = false;    ///< the level's end was detected
    int coinsPlusRewarded = 0;    ///< bonus of the last survival video
    int count = 0, countAll = 0;  ///< coins earned and prize when the stars were computed

    // designer-set
    Handle<Text> countText, countAllText, countTimeText, countResultTextInsta;
    Handle<GameObject> youSurvived;             ///< victory panel of days 1..49
    Handle<GameObject> youSurvivedKanalOrWald;  ///< victory panel of levels 51..60
    Handle<GameObject> otherUIObject;           ///< hidden at victory (may be empty)
    Handle<GameObject> starEmpty1, starEmpty2, starEmpty3, starFull1, starFull2, starFull3;

    // found by name
    Handle<GameObject> player;                ///< "Player"
    Handle<GameObject> joyStick;              ///< "Fixed Joystick"
    Handle<GameObject> fireButton;            ///< "ButtonFire"
    Handle<GameObject> quests;                ///< "Quests (1)"
    Handle<LevelController> levelController;  ///< on this object
    Handle<Text> countResultTextLevelUp;      ///< "ResaultTextPlayer", found at victory
    Handle<GameObject> nextLvlPanel;          ///< "Panel (1)", found after the bonus video

    /// Levels 51..60, bound to the fight's start: the survival timer takes the level's time.
    void TimeGames();
    /// The level-up bonus video paid: adds a tenth of the coins earned to the balance, shows the
    /// new result and 7 s later ends the level (LevelController.isEndReclama).
    void AfterReclamaLevelUp();
    /// A sewer or forest bonus video paid: adds 15 % of the coins earned, shows "+total" and 6 s
    /// later returns to the main menu (LevelController.LoadMainMenu).
    void AfterReclamaKanalisationOrForest();

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

  private:
    Routine SurviveObj();
    Routine SurvivalCountdown();
    Routine Later(double seconds, void (CountEnemy::*step)());
    void SurvivalVictory();
    void EndLevelUp();
    void BackToMenu();
    void Decide(const char* what);
};

}  // namespace ls
