/*
 * Counts a level towards its end, records the outcome once and shows the result. House levels
 * compare kills with a target in Update, while survival levels run a countdown routine started in
 * Start; LateUpdate catches a death in both. All three go through Decide, which keeps the first
 * outcome. The bonus methods run afterwards: they raise the balance, rewrite the result text and,
 * after a delay, hand over to LevelController. The counters, stars and outcome are class-wide, so
 * Awake must reset them before the level uses them.
 */
#include "levels/count_enemy.h"

#include <algorithm>

#include "economy/money_player.h"
#include "levels/level_controller.h"
#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"
#include "platform/core/time.h"
#include "platform/ui/widgets.h"
#include "player/player_health.h"
#include "player/player_movement.h"
#include "presentation/audio_manager.h"
#include "shared/level_table.h"

namespace ls {

namespace {
void Show(const Handle<Text>& t, const std::string& s) {
    if (Text* x = t.Get()) x->SetText(s);
}
void SetShown(const Handle<GameObject>& o, bool shown) {
    if (GameObject* x = o.Get()) x->SetActive(shown);
}
// A share of the coins earned, rounded down.
int BonusOf(int earned, int percent) {
    // The product is widened first, because at 15 percent an int would overflow above about 143
    // million coins. Division drops the fraction: 257 coins at 10 percent give 25.
    return static_cast<int>(static_cast<long long>(earned) * percent / 100);
}
}  // namespace

// Class-wide values outlive the scene, so without this reset a new level would begin with the
// kills and outcome of the last one.
void CountEnemy::Awake() {
    stars = 0;
    enemyCount = 0;
    outcome = "running";
    outcomeAt = 0;
    Engine& e = Engine::Get();
    loadLevel = e.activeScene().buildIndex;
    player = Engine::Get().Find("Player");
    joyStick = Engine::Get().Find("Fixed Joystick");
    fireButton = Engine::Get().Find("ButtonFire");
    quests = Engine::Get().Find("Quests (1)");
    levelController = gameObject()->GetComponent<LevelController>();
    if (levels::IsHouseLevel(loadLevel)) {
        enemyCountAll = levels::KillTargetOf(loadLevel);
        AllCoinsOnLevelPrise = levels::CoinPrizeOf(loadLevel);
    }
    timeGame = levels::SurvivalTimerAtStart();
}

void CountEnemy::Start() {
    if (levels::IsSurvivalLevel(loadLevel)) {
        Show(countAllText, "\xE2\x88\x9E");  // the survival levels have no kill target: ∞
        StartRoutine(SurvivalCountdown());
    }
    onceLevelEnd = false;
}

// The first call wins and fixes both the outcome and its time. A death during the wait after a
// victory leaves "victory" in place, and the repeated "defeat" calls from LateUpdate change
// nothing after the first.
void CountEnemy::Decide(const char* what) {
    if (outcome != "running") return;
    outcome = what;
    outcomeAt = Time::time();
}

void CountEnemy::Update() {
    if (levels::IsHouseLevel(loadLevel)) {
        Show(countText, std::to_string(enemyCount));
        Show(countAllText, std::to_string(enemyCountAll));
        if (enemyCount == enemyCountAll && !PlayerHealth::deadOr && !onceLevelEnd) {
            // Set before anything starts, since the kill count still equals the target on the next
            // frame and would start the ending again.
            onceLevelEnd = true;
            Decide("victory");
            if (loadLevel == levels::FinalDay()) {
                if (LevelController* lc = levelController.Get()) lc->LoadEndOfGame();
            } else {
                StartRoutine(SurviveObj());
            }
        }
    } else if (levels::IsSurvivalLevel(loadLevel)) {
        Show(countText, std::to_string(enemyCount));
    }
}

// Runs after Update, so if the last kill and the death fall in one frame, Update has already seen
// deadOr or decided the victory.
void CountEnemy::LateUpdate() {
    // Death may come from a physics callback or any Update of this frame.
    if (PlayerHealth::deadOr && (levels::IsHouseLevel(loadLevel) || levels::IsSurvivalLevel(loadLevel)))
        Decide("defeat");
}

Routine CountEnemy::SurviveObj() {
    co_await Seconds(5);
    AudioManager::PlayNamed("WinLevel");
    SetShown(otherUIObject, false);
    if (GameObject* p = player.Get())
        if (auto* m = p->GetComponent<PlayerMovement>()) m->FrezePositionFunk();
    SetShown(youSurvived, true);

    // Read after the five seconds, so coins gained during the wait count towards the result and
    // the stars.
    const int earned = MoneyPlayer::coinsDelta;
    if (GameObject* r = Engine::Get().Find("ResaultTextPlayer"))
        countResultTextLevelUp = r->GetComponent<Text>();
    Show(countResultTextLevelUp, std::to_string(earned) + "/" + std::to_string(AllCoinsOnLevelPrise));
    SetShown(quests, false);

    count = earned;
    countAll = AllCoinsOnLevelPrise;
    stars = levels::StarsFor(count, countAll);
    const Handle<GameObject>* empty[] = {&starEmpty1, &starEmpty2, &starEmpty3};
    const Handle<GameObject>* full[] = {&starFull1, &starFull2, &starFull3};
    // Each star swaps an empty picture for a full one: with 2 stars, pairs 1 and 2 swap and pair 3
    // stays empty. The arrays hold three entries, so stars must not exceed 3.
    for (int i = 0; i < stars; ++i) {
        SetShown(*empty[i], false);
        SetShown(*full[i], true);
    }
}

Routine CountEnemy::SurvivalCountdown() {
    Show(countText, std::to_string(enemyCount));
    Show(countTimeText, levels::PlainNumber(timeGame));
    // The timer is read afresh on each step, so when TimeGames replaces it the running countdown
    // carries on from the new value without a restart.
    while (timeGame > 0) {
        co_await NextFixedStep();
        if (PlayerHealth::deadOr) co_return;  // a dead player stops the clock
        timeGame = std::max(0.0, timeGame - Time::deltaTime());
        // Only the display is rounded, with halves going to the even number: 2.5 shows 2 and 3.5
        // shows 4. The timer keeps its fraction.
        Show(countTimeText, levels::PlainNumber(RoundHalfEven(timeGame)));
        if (timeGame <= 0.3 + 1e-4) {  // slack for the float step's drift
            SurvivalVictory();
            co_return;
        }
    }
}

void CountEnemy::SurvivalVictory() {
    // Decided before the panel appears, so a death flagged later in the frame cannot turn the
    // level into a defeat.
    Decide("survived");
    SetShown(player, false);
    SetShown(joyStick, false);
    SetShown(fireButton, false);
    SetShown(youSurvivedKanalOrWald, true);
    Show(countResultTextInsta, "+" + std::to_string(MoneyPlayer::coinsDelta));
}

void CountEnemy::TimeGames() {
    if (levels::IsSurvivalLevel(loadLevel)) timeGame = levels::SurvivalTimeOf(loadLevel);
}

// Waits, then calls the given member function on this object; it lets the bonus methods return at
// once while the result stays on screen.
Routine CountEnemy::Later(double seconds, void (CountEnemy::*step)()) {
    co_await Seconds(seconds);
    (this->*step)();
}

void CountEnemy::AfterReclamaLevelUp() {
    if (GameObject* p = Engine::Get().Find("Panel (1)")) {
        nextLvlPanel = p;
        p->SetActive(false);
    }
    const int earned = MoneyPlayer::coinsDelta;
    const int bonus = BonusOf(earned, 10);
    // coinsDelta stays unchanged, so the text below must add the bonus itself. With 130 earned and
    // a prize of 200, the bonus is 13 and the text reads "143/200".
    MoneyPlayer::coinsCount += bonus;  // the balance, not the level's earnings
    // Normally found by the victory routine; looked up here only if the handle is still empty.
    if (!countResultTextLevelUp)
        if (GameObject* r = Engine::Get().Find("ResaultTextPlayer"))
            countResultTextLevelUp = r->GetComponent<Text>();
    Show(countResultTextLevelUp, std::to_string(earned + bonus) + "/" + std::to_string(AllCoinsOnLevelPrise));
    StartRoutine(Later(7, &CountEnemy::EndLevelUp));
}

void CountEnemy::EndLevelUp() {
    if (LevelController* lc = levelController.Get()) lc->isEndReclama();
}

void CountEnemy::AfterReclamaKanalisationOrForest() {
    const int earned = MoneyPlayer::coinsDelta;
    // 130 coins earned give 19, as 19.5 is cut, and the text reads "+149".
    coinsPlusRewarded = BonusOf(earned, 15);
    MoneyPlayer::coinsCount += coinsPlusRewarded;
    Show(countResultTextInsta, "+" + std::to_string(earned + coinsPlusRewarded));
    StartRoutine(Later(6, &CountEnemy::BackToMenu));
}

void CountEnemy::BackToMenu() {
    if (LevelController* lc = levelController.Get()) lc->LoadMainMenu();
}

LS_COMPONENT(CountEnemy) {
    LS_FIELDS(CountEnemy, countText, countAllText, countTimeText, countResultTextInsta, youSurvived,
              youSurvivedKanalOrWald, otherUIObject, starEmpty1, starEmpty2, starEmpty3, starFull1, starFull2,
              starFull3);
    LS_OPS(CountEnemy, TimeGames, AfterReclamaLevelUp, AfterReclamaKanalisationOrForest);
}

}  // namespace ls
