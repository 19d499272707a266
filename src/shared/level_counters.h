#pragma once
// Class-wide state of the running level that parts of the game below the level flow raise or
// read. The owning components of src/levels derive from these, so the names stay theirs
// (CountEnemy::enemyCount, LevelController::nextLevel) and they reset them when created.

#include <string>

namespace ls {

/// Zombies killed in this level: each zombie's death raises it, CountEnemy compares it with the
/// kill target.
struct LevelKills {
    static inline int enemyCount = 0;
};

/// How the running level ended: "running", "victory", "survived" or "defeat", decided once by
/// CountEnemy; the run report shows it and the spawner creates no zombie once it is decided.
struct LevelOutcome {
    static inline std::string outcome = "running";
    static inline double outcomeAt = 0;  ///< game seconds at which the outcome was decided
};

/// True in the shop phase of a house day, while the inventory slots offer their remove buttons: set
/// when the shop's slots start, cleared by AllGameManager's RemoveButtonCan as the fight begins.
struct ShopPhaseFlag {
    static inline bool shopCanRemoveButton = false;
};

/// 1 while the path to the next level runs, else 0: set by LevelController, read by the
/// interstitial step.
struct NextLevelFlag {
    static inline int nextLevel = 0;
};

}  // namespace ls
