#pragma once
// MoneyPlayer: the currency holder on "GameManager" of every scene. Coins, crystals, parts and
// fuel live in class-wide counters, so every component reads and changes the same values; each
// scene's holder reloads coins and crystals from the saved store when it is created and zeroes
// the per-level deltas, so a change that was not saved before a scene change is lost.
//
// The first start (no crystal record yet) logs the analytics event "get_first_start"; the first
// start of each milestone level writes its key ("FirstLevelPlayed", "LevelPlayed5", ...) and logs
// its event ("open_level_one", ...) with one integer parameter of the same name, value 1, once.
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace ls {

class Text;
class CoinsSave;
class ShardsSave;

class MoneyPlayer : public Component {
  public:
    // --- class-wide counters (32-bit, 0 at application start) --------------------------------
    static inline int coinsCount = 0;         ///< coin balance
    static inline int shardsCount = 0;        ///< crystal balance
    static inline int coinsDelta = 0;         ///< coins earned in this level
    static inline int detailsCount = 0;       ///< banked parts 0..25 (loaded in the main menu)
    static inline int benzinCount = 0;        ///< banked fuel 0..25 (loaded in the main menu)
    static inline int DeltadetailsCount = 0;  ///< parts picked up in this level
    static inline int DeltabenzinCount = 0;   ///< fuel picked up in this level

    /// Most parts or fuel that can be banked.
    static constexpr int kResourceCap = 25;
    /// Coins of every scene until level 1 has been won (its stars key "LevelFood2" exists).
    static constexpr int kFirstStartCoins = 500;

    // --- designer-set labels (each may be empty) ----------------------------------------------
    Handle<Text> coinsText, shardsText;
    Handle<Text> coinsTextWheel, shardsTextWheel;
    Handle<Text> detailsCountText, benzinCountText;

    // --- set when created ---------------------------------------------------------------------
    Handle<CoinsSave> coinsSave;
    Handle<ShardsSave> shardsSave;
    int lvl = 0;               ///< build index of the scene
    Handle<GameObject> wheel;  ///< the active "Wheel" of the main menu, while there is one

    /// Banks the parts picked up in this level into "Details" (at most 25). Levels 51..55 call it
    /// on the way back to the menu.
    void DetailsCheck();
    /// Banks the fuel picked up in this level into "Benzin" (at most 25). Levels 56..60.
    void BenzinCheck();
    /// A coin prize of the fortune wheel: plays "spinAward", adds, saves the coins.
    void WheelCoins(int coinsPrize);
    /// A crystal prize of the fortune wheel: plays "spinAward", adds, saves the crystals.
    void WheelShards(int shardsPrize);
    /// The daily crystals: adds now, saves 0.1 s later.
    void GetCrystallDaylyReward(int count);
    /// Saves the crystals.
    void SaveShardsHier();
    /// Plays "BuyWrong" (a refused purchase on the shop controls).
    void BuyWrong();

    /// Writes the coin balance to the store (through the coin saver when there is one).
    void SaveCoinsNow();

    void Awake() override;
    void Update() override;

    /// The analytics event of a milestone level ("open_level_five" for 5); nullptr for others.
    static const char* MilestoneEvent(int level);

  private:
    static void Bank(const char* key, int delta);
    /// Writes the level's milestone key and logs its event, the first time only.
    static void MarkMilestone(int level);
};

}  // namespace ls
