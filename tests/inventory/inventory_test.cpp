// The inventory through the engine: a small level with the shop open, shop buttons carrying
// ItemPickup, held objects under the player, and scripted taps. Covers the purchase rules, the
// level-start restore with its refunds, the saved record, the counter labels and the hand.
#include "inventory/inventory.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "economy/money_player.h"
#include "inventory/equipment_manager.h"
#include "inventory/item_pickup.h"
#include "levels/level_fixture.h"
#include "platform/core/log.h"
#include "shared/level_table.h"
#include "shared/saved_keys.h"

using namespace ls;

namespace {

const char* kShopItems[] = {"Revolver", "Byta",    "Granade", "Armor",    "GodsSword", "ShotGun",
                            "Ognemet",  "Beer",    "Glass",   "Flare",    "Net",       "Ak47",
                            "Saw",      "Uzi",     "Mauser",  "Shuriken", "Screw",     "Rolling",
                            "Paddle",   "Swatter", "Razor",   "Teleport"};

std::string ShopButtons() {
    std::string out;
    for (const char* n : kShopItems) {
        if (!out.empty()) out += ",\n";
        const std::string b = std::string("Buy") + n;
        out += R"({"name": ")" + b + R"(", "components": [{"type": "ItemPickup", "item": ")" + n +
               R"("}, {"type": "Button", "onClick": [{"target": "@)" + b +
               R"(", "call": "ItemPickup.PickUp"}]}]})";
    }
    return out;
}

// The house base of the level tests with the inventory wired up: an open shop with its buttons,
// held objects under the player (one after the "PustoSlot" end, never touched by the manager), an
// equipped-item box and some counter labels.
std::string InventoryBase() {
    std::string base = lstest::kHouseBase;
    auto replace = [&](const std::string& from, const std::string& to) {
        base = lstest::Replaced(base, from, to);
    };
    replace(R"({"type": "Inventory"})",
            R"({"type": "Inventory", "shop": "@Shop", "Player": "@Player"},
               {"type": "EquipmentManager", "icon": "@EquipIcon",
                "ObjGuns": ["@RevolverInHand", "@Byta1InHand", "@GranadeInHand", "@PustoSlot", "@AfterEnd"]})");
    replace(R"({"name": "WinLevel"},)", R"({"name": "WinLevel"}, {"name": "buyOk"}, {"name": "buyWrong"},)");
    replace(
        R"({"name": "Player", "tag": "Player", "components": [{"type": "PlayerHealth"}, {"type": "PlayerMovement"}, {"type": "Weapon"}]},)",
        R"({"name": "Player", "tag": "Player", "components": [{"type": "PlayerHealth"}, {"type": "PlayerMovement"}, {"type": "Weapon"}],
                "children": [
                  {"name": "RevolverInHand", "active": false, "components": [{"type": "AttackParam", "kakoyPoriadokOrushiya": 18}]},
                  {"name": "Byta1InHand", "active": false, "components": [{"type": "AttackParam", "kakoyPoriadokOrushiya": 1}]},
                  {"name": "GranadeInHand", "active": false, "components": [{"type": "AttackParam", "kakoyPoriadokOrushiya": 44}]},
                  {"name": "PustoSlot", "active": false},
                  {"name": "AfterEnd", "active": false, "components": [{"type": "AttackParam", "kakoyPoriadokOrushiya": 18}]}]},
              {"name": "EquipIcon", "active": false, "components": [{"type": "RectTransform", "sizeDelta": [90, 90]}, {"type": "Image"}]},
              {"name": "revolverCountText", "components": [{"type": "Text", "text": "-"}]},
              {"name": "bulletCountRevolver", "components": [{"type": "Text", "text": "-"}]},
              {"name": "granCountText", "components": [{"type": "Text", "text": "-"}]},
              {"name": "granCountTextUP", "components": [{"type": "Text", "text": "-"}]},
              {"name": "ognemetCountText", "components": [{"type": "Text", "text": "-"}]},
              {"name": "bulletCountOgnemet", "components": [{"type": "Text", "text": "-"}]},
              {"name": "sawCountTextUP", "components": [{"type": "Text", "text": "-"}]},
              {"name": "ak47CountText", "components": [{"type": "Text", "text": "-"}]},
              {"name": "bulletCountAk47", "components": [{"type": "Text", "text": "-"}]},
              {"name": "flareCountText", "components": [{"type": "Text", "text": "-"}]},
              {"name": "flareCountTextUP", "components": [{"type": "Text", "text": "-"}]},
)" + ShopButtons() +
            ",");
    return base;
}

class InventoryTest : public lstest::LevelTest {
  protected:
    void SetUp() override {
        lstest::LevelTest::SetUp();
        for (const char* n : {"buyOk", "buyWrong"})
            if (!AudioSystem::Get().HasClip(n))
                AudioSystem::Get().AddClip({n, 22050, std::vector<int16_t>(64, 0)});
        Write("scenes/house_base.json", InventoryBase());
        Settings::Get().SetInt(keys::LevelFood(2),
                               0);  // past the first start: coins come from the record
    }

    /// Loads the level with this coin and crystal balance saved and runs its first frame.
    void Start(int level, int coins = 500, int crystals = 0) {
        Settings::Get().SetString(keys::kCoinsSaveObject, "{\"coinsObject\":" + std::to_string(coins) + "}");
        Settings::Get().SetString(keys::kShardsSaveObject,
                                  "{\"shardsObject\":" + std::to_string(crystals) + "}");
        Load(level);
        notified_ = 0;
        Inv().onItemChangedCallback.Subscribe([this] { ++notified_; });
        Step();
    }
    Inventory& Inv() { return *Inventory::instance.Get(); }
    EquipmentManager& Hand() { return *EquipmentManager::instance(); }
    const CatalogueItem& Row(const std::string& n) { return ItemCatalogue::Game().Get(n); }
    std::vector<std::string> List() {
        std::vector<std::string> out;
        for (const CatalogueItem* it : Inv().items) out.push_back(it->name);
        return out;
    }
    /// Taps "Buy<item>": "ok", "wrong", or "" when no sound played.
    std::string Buy(const std::string& item) {
        AudioSystem::Get().ClearEvents();
        notified_ = 0;
        Tap("Buy" + item);
        return Plays("buyOk") ? "ok" : Plays("buyWrong") ? "wrong" : "";
    }
    void SaveRecord(const std::string& counters) {
        Settings::Get().SetString(keys::kItemsSaveObject, "{" + counters + "}");
    }

    int notified_ = 0;
};

TEST_F(InventoryTest, PurchaseRules) {
    Start(1, 100, 40);
    ASSERT_EQ(EquipmentManager::infoItem, "PustoSlot");
    struct Case {
        const char* step;  // a "Buy..." tap, or a change made before the next tap
        const char* sound;
        int coins, crystals;  // balances after it
        int counter;          // of the item after it
    };
    const Case cases[] = {
        {"Revolver", "ok", 85, 40, 6},
        {"Revolver", "ok", 70, 40, 12},
        {"Revolver", "ok", 55, 40, 18},
        {"Revolver", "wrong", 55, 40, 18},  // cap reached: the can-buy flag is cleared
        {"Byta", "ok", 50, 40, 1},
        {"Byta", "wrong", 50, 40, 1},   // single and held
        {"Armor", "wrong", 50, 40, 0},  // crystals only, and the switch is off
        {"switch on", "", 50, 40, 0},
        {"Armor", "ok", 50, 25, 1},    // crystal purchase sets the counter
        {"Granade", "ok", 35, 25, 1},  // coins first while they suffice
        {"coins 10", "", 10, 25, 1},
        {"Granade", "ok", 10, 23, 2},  // too few coins: crystals
        {"switch off", "", 10, 23, 2},
        {"Granade", "wrong", 10, 23, 2},
        {"hand Granade", "", 10, 23, 2},
        {"switch on", "", 10, 23, 2},
        {"Granade", "wrong", 10, 23, 2},  // the item in the hand is not sold
        {"hand Byta", "", 10, 23, 2},
        {"Granade", "ok", 10, 21, 3},
        {"Granade", "wrong", 10, 21, 3},  // cap
        {"Flare", "ok", 0, 21, 1},
        {"shop closed", "", 0, 21, 1},
        {"Flare", "wrong", 0, 21, 1},
    };
    std::string last;
    for (const Case& c : cases) {
        const std::string step = c.step;
        SCOPED_TRACE(step);
        std::string sound;
        if (step == "switch on") {
            Inv().ActiveCrystalls();
        } else if (step == "switch off") {
            Inv().UnactiveCrystalls();
        } else if (step == "coins 10") {
            MoneyPlayer::coinsCount = 10;
        } else if (step.rfind("hand ", 0) == 0) {
            UseItem(Row(step.substr(5)));
        } else if (step == "shop closed") {
            Obj("Shop")->SetActive(false);
        } else {
            sound = Buy(step);
            last = step;
            EXPECT_EQ(notified_, 1) << "one notification per purchase, refused or not";
        }
        EXPECT_EQ(sound, c.sound);
        EXPECT_EQ(MoneyPlayer::coinsCount, c.coins);
        EXPECT_EQ(MoneyPlayer::shardsCount, c.crystals);
        EXPECT_EQ(Inv().Count(last), c.counter);
    }
    EXPECT_EQ(List(), (std::vector<std::string>{"Revolver", "Byta", "Armor", "Granade", "Flare"}));
}

TEST_F(InventoryTest, FullListAmountsAndTheCrystalSword) {
    Start(1, 1000, 100);
    // Amount items stop at their cap; the beer is one bottle filled to 100.
    for (int i = 0; i < 4; ++i) Buy("Ognemet");
    EXPECT_EQ(Inv().Count("Ognemet"), 300);
    EXPECT_FALSE(Inv().CanBuy("Ognemet"));
    EXPECT_EQ(Buy("Beer"), "ok");
    EXPECT_EQ(Inv().Count("Beer"), 100);
    EXPECT_EQ(Buy("Beer"), "wrong");

    for (const char* n : {"Revolver", "Granade", "ShotGun", "Net", "Ak47", "Saw", "Uzi", "Mauser"})
        ASSERT_EQ(Buy(n), "ok") << n;
    ASSERT_EQ(Inv().items.size(), 10u);
    const int coins = MoneyPlayer::coinsCount;
    EXPECT_EQ(Buy("Granade"), "wrong");  // full, even for a stackable item already held
    EXPECT_EQ(notified_, 0);
    EXPECT_EQ(Inv().Count("Granade"), 1);
    EXPECT_EQ(MoneyPlayer::coinsCount, coins);

    // The crystal sword: bought once with crystals, then owned for good.
    Inv().Remove(Row("Mauser"));
    Inv().ActiveCrystalls();
    EXPECT_EQ(Buy("GodsSword"), "ok");
    EXPECT_EQ(MoneyPlayer::shardsCount, 40);
    EXPECT_EQ(Settings::Get().GetInt(keys::kGodsSword), 1);
    EXPECT_EQ(Settings::Get().GetString(keys::kShardsSaveObject), "{\"shardsObject\":40}");
    Inv().SaveItems();
    Start(2, 0, 40);
    EXPECT_EQ(MoneyPlayer::shardsCount, 40);
    EXPECT_NE(std::find(Inv().items.begin(), Inv().items.end(), &Row("GodsSword")), Inv().items.end());
}

TEST_F(InventoryTest, RestoreReAddsInOrderAndLeavesBalancesAndCounters) {
    // Ten items with counters; the flare never carries over, the beer is refilled, the armour
    // comes back free and the revolver, back at its cap, cannot be bought again.
    SaveRecord(R"("revolverCountObject":18,"bytaCountObject":1,"granateCountObject":2,"armorCountObject":1,)"
               R"("beerCountObject":40,"glassCountObject":40,"ognemetCountObject":250,"ak47CountObject":-3,)"
               R"("shotgunCountObject":4,"netCountObject":1)");
    Settings::Get().SetInt(keys::kGodsSword, 1);
    Start(5, 200, 7);
    EXPECT_EQ(MoneyPlayer::coinsCount, 200);
    EXPECT_EQ(MoneyPlayer::shardsCount, 7);
    EXPECT_EQ(List(), (std::vector<std::string>{"Byta", "Net", "Armor", "GodsSword", "ShotGun", "Ognemet",
                                                "Glass", "Beer", "Granade", "Revolver"}));
    EXPECT_EQ(Inv().Count("Revolver"), 18);
    EXPECT_EQ(Inv().Count("Granade"), 2);
    EXPECT_EQ(Inv().Count("Glass"), 40);
    EXPECT_EQ(Inv().Count("Beer"), 100);
    EXPECT_EQ(Inv().Count("Ognemet"), 250);
    EXPECT_EQ(Inv().Count("ShotGun"), 4);
    EXPECT_EQ(Inv().Count("Armor"), 1);
    EXPECT_FALSE(Inv().CanBuy("Revolver"));
    EXPECT_TRUE(Inv().CanBuy("Granade"));
    // ak47 was below 0: not restored, not in the list, its counter kept.
    EXPECT_EQ(Inv().Count("Ak47"), -3);
}

TEST_F(InventoryTest, RefusedReAddGivesItsRefundBack) {
    // Thirteen items to restore, ten places: the last three in restore order stay out, with their
    // counters as saved and no coins handed out.
    SaveRecord(
        R"("kitchenKnifeCountObject":1,"crowbarCountObject":1,"woodPlankCountObject":1,"bottleCountObject":1,)"
        R"("macheteCountObject":1,"bytaCountObject":1,"netCountObject":1,"screwCountObject":1,)"
        R"("rollingCountObject":1,"paddleCountObject":1,"swatterCountObject":1,"razorCountObject":1,)"
        R"("revolverCountObject":12,"flareCountObject":3)");
    Start(6, 33, 0);
    EXPECT_EQ(MoneyPlayer::coinsCount, 33);
    EXPECT_EQ(Inv().items.size(), 10u);
    EXPECT_FALSE(Inv().Contains("Swatter"));
    EXPECT_FALSE(Inv().Contains("Razor"));
    EXPECT_FALSE(Inv().Contains("Revolver"));
    EXPECT_EQ(Inv().Count("Swatter"), 1);
    EXPECT_EQ(Inv().Count("Razor"), 1);
    EXPECT_EQ(Inv().Count("Revolver"), 12);
    EXPECT_EQ(Inv().Count("Flare"), 0);
    for (const CatalogueItem* r : ItemCatalogue::Game().RestoreOrder())
        if (r) {
            EXPECT_FALSE(Inv().RestoreFlag(r->name)) << r->name;
        }
    // Saved again, the record still holds them for the next level.
    Inv().SaveItems();
    Start(7, 33, 0);
    EXPECT_EQ(MoneyPlayer::coinsCount, 33);
    EXPECT_EQ(Inv().Count("Revolver"), 12);
}

TEST_F(InventoryTest, EveryItemSavedStillCostsNothingAtTheLevelStart) {
    // All 82 record items held: ten come back, the rest stay out, and no coin or counter moves.
    std::string record;
    std::map<std::string, int> saved;
    for (const CatalogueItem* r : ItemCatalogue::Game().RecordOrder()) {
        const int v = r->Stackable() ? r->cap - r->amount : r->setsCounter ? 1 : r->cap;
        saved[r->name] = v;
        record += (record.empty() ? "\"" : ",\"") + r->record + "\":" + std::to_string(v);
    }
    SaveRecord(record);
    Start(10, 1234, 99);
    EXPECT_EQ(MoneyPlayer::coinsCount, 1234);
    EXPECT_EQ(MoneyPlayer::shardsCount, 99);
    EXPECT_EQ(Inv().items.size(), 10u);
    for (auto& [name, v] : saved) EXPECT_EQ(Inv().Count(name), v) << name;
}

TEST_F(InventoryTest, RecordRoundTripAndLevelsWithoutIt) {
    Start(1, 100, 0);
    Buy("Revolver");
    Buy("Byta");
    Buy("Flare");
    Inv().SaveItems();
    const std::string record = Settings::Get().GetString(keys::kItemsSaveObject);
    EXPECT_EQ(record.rfind("{\"bytaCountObject\":1,\"netCountObject\":0,", 0), 0u) << record;
    EXPECT_NE(record.find(",\"balonchikCountObject\":0}"), std::string::npos) << record;
    EXPECT_EQ(std::count(record.begin(), record.end(), ':'), 82);
    EXPECT_EQ(record.find("flare"), std::string::npos);

    // Survival levels start empty and leave the record alone.
    for (int level : {51, 60}) {
        Start(level, 70, 0);
        EXPECT_TRUE(Inv().items.empty()) << level;
        EXPECT_EQ(Inv().Count("Revolver"), 0);
        EXPECT_EQ(Settings::Get().GetString(keys::kItemsSaveObject), record);
    }
    Start(2, 70, 0);
    EXPECT_EQ(List(), (std::vector<std::string>{"Byta", "Revolver"}));
    EXPECT_EQ(Inv().Count("Revolver"), 6);
    EXPECT_EQ(MoneyPlayer::coinsCount, 70);
}

TEST_F(InventoryTest, DamagedRecordIsSetAsideAndTheLevelStartsEmpty) {
    std::vector<std::string> errors;
    LogSink old = SetLogSink([&](LogLevel l, const std::string& tag, const std::string& m) {
        if (l == LogLevel::Error) errors.push_back(tag + ": " + m);
    });
    for (const char* bad : {"{oops", "[1,2]", "{\"revolverCountObject\":\"x\"}", "{\"bytaCountObject\":1e40}",
                            "{\"revolverCountObject\":99999999999}", "7"}) {
        SCOPED_TRACE(bad);
        errors.clear();
        Settings::Get().SetString(keys::kItemsSaveObject, bad);
        Settings::Get().DeleteKey(Inventory::DamagedKey());
        Start(3, 50, 0);
        EXPECT_TRUE(Inv().items.empty());
        EXPECT_EQ(MoneyPlayer::coinsCount, 50);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("ItemsSaveObject"), std::string::npos) << errors[0];
        EXPECT_EQ(Settings::Get().GetString(Inventory::DamagedKey()), bad);
        EXPECT_EQ(Settings::Get().GetString(keys::kItemsSaveObject), bad);  // untouched until the level ends
        Buy("Byta");
        Inv().SaveItems();
        EXPECT_EQ(Settings::Get().GetString(keys::kItemsSaveObject).rfind("{\"bytaCountObject\":1,", 0), 0u);
        EXPECT_EQ(Settings::Get().GetString(Inventory::DamagedKey()), bad);
    }
    SetLogSink(old);
}

TEST_F(InventoryTest, RemovalByNameAndTheListOfAssets) {
    Start(1, 100, 0);
    Buy("Granade");
    Buy("Revolver");
    // A second asset carrying the same name is a separate entry sharing the counter.
    CatalogueItem other = Row("Granade");
    Inv().UnAddOldItem(other);
    EXPECT_EQ(Inv().items.size(), 3u);
    notified_ = 0;
    Inv().RemoveToPustoySlot("Granade");
    EXPECT_EQ(notified_, 2);
    ASSERT_EQ(Inv().items.size(), 2u);
    EXPECT_EQ(Inv().items[0], &Row("Granade"));  // the later entry went
    notified_ = 0;
    Inv().RemoveToPustoySlot("Nothing");
    EXPECT_EQ(notified_, 2);
    EXPECT_EQ(Inv().items.size(), 2u);
    // A slot's remove button keeps the counter: buying again continues from it.
    RemoveFromInventory(Row("Revolver"));
    EXPECT_FALSE(Inv().Contains("Revolver"));
    EXPECT_EQ(Inv().Count("Revolver"), 6);
    Buy("Revolver");
    EXPECT_EQ(Inv().Count("Revolver"), 12);
}

TEST_F(InventoryTest, LabelsAndChargeDisplays) {
    Start(8, 100, 0);
    Buy("Revolver");
    Buy("Flare");
    Step();
    EXPECT_EQ(TextOf("revolverCountText"), "6");
    EXPECT_EQ(TextOf("bulletCountRevolver"), "6");
    EXPECT_EQ(TextOf("granCountText"), "0");
    EXPECT_EQ(TextOf("flareCountText"), "1");  // day 8 is dark: flares are shown
    EXPECT_EQ(TextOf("sawCountTextUP"), "-");  // optional pair without its first label: left alone
    Inv().SetCount("Ak47", -4);
    for (auto [units, shown] : {std::pair{250, "3"}, {1000, "10"}, {0, "10"}, {1001, "10"}, {1, "1"}}) {
        Inv().SetCount("Ognemet", units);
        Step();  // the display follows the counter one frame later
        Step();
        EXPECT_EQ(TextOf("ognemetCountText"), shown) << units;
    }
    EXPECT_EQ(TextOf("ak47CountText"), "0");
    Start(9, 100, 0);
    Buy("Flare");
    Step();
    EXPECT_EQ(TextOf("flareCountText"), "-");
}

TEST_F(InventoryTest, QuestRevolver) {
    Start(1, 100, 0);
    Inv().QuestRevolver();
    Run(1.1);
    EXPECT_EQ(MoneyPlayer::coinsCount, 115);
    EXPECT_EQ(MoneyPlayer::coinsDelta, 15);
    Buy("Revolver");
    Inv().QuestRevolver();
    EXPECT_EQ(Inv().Count("Revolver"), 12);
    Run(1.1);
    EXPECT_EQ(MoneyPlayer::coinsCount, 100);
}

TEST_F(InventoryTest, TheHand) {
    Start(1, 100, 0);
    std::vector<std::pair<std::string, std::string>> changes;
    auto name = [](const CatalogueItem* i) { return i ? i->name : std::string("-"); };
    Hand().onEquipmentChanged.Subscribe([&](const CatalogueItem* n, const CatalogueItem* o) {
        changes.push_back({name(n), name(o)});
    });
    Obj("AfterEnd")->SetActive(true);

    UseItem(Row("Revolver"));
    EXPECT_TRUE(Obj("RevolverInHand")->activeSelf());
    EXPECT_FALSE(Obj("Byta1InHand")->activeSelf());
    EXPECT_EQ(Comp<UiImage>("EquipIcon")->sprite, "icons/revolver");
    EXPECT_TRUE(Obj("EquipIcon")->activeSelf());
    EXPECT_EQ(Hand().InHand(), "Revolver");

    UseItem(Row("PustoSlot"));  // the hand and the box stay
    EXPECT_EQ(EquipmentManager::infoItem, "PustoSlot");
    EXPECT_TRUE(Obj("RevolverInHand")->activeSelf());
    EXPECT_EQ(Comp<UiImage>("EquipIcon")->sprite, "icons/revolver");

    UseItem(Row("Net"));  // no held object with its number: an empty hand
    EXPECT_EQ(EquipmentManager::infoItem, "Net");
    for (const char* o : {"RevolverInHand", "Byta1InHand", "GranadeInHand"})
        EXPECT_FALSE(Obj(o)->activeSelf()) << o;
    EXPECT_TRUE(Obj("AfterEnd")->activeSelf());  // past the end marker
    EXPECT_EQ(Hand().InHand(), "");

    UseItem(Row("Byta"));
    UseItem(Row("Byta"));
    EXPECT_EQ(Hand().GetEquipment(0), &Row("Byta"));
    Hand().Unequip(0);
    EXPECT_EQ(Hand().GetEquipment(0), nullptr);
    EXPECT_EQ(List(), (std::vector<std::string>{"Byta"}));  // handed back without a purchase
    EXPECT_EQ(changes,
              (std::vector<std::pair<std::string, std::string>>{
                  {"Revolver", "-"}, {"Net", "Revolver"}, {"Byta", "Net"}, {"Byta", "Byta"}, {"-", "Byta"}}));

    Start(2, 100, 0);  // every level starts with an empty slot recorded
    EXPECT_EQ(EquipmentManager::infoItem, "PustoSlot");
    EXPECT_EQ(Hand().GetEquipment(0), nullptr);
}

// A first day on a fresh save: two revolver packs and a bat, a second bat refused, READY, a
// revolver in the hand in the fight; after the victory the next day carries the same items and its
// restore leaves the coins where the saved record put them.
TEST_F(InventoryTest, FirstDayShopFightAndNextDay) {
    Settings::Get().DeleteAll();
    Load(1);
    Step();
    ASSERT_EQ(MoneyPlayer::coinsCount, MoneyPlayer::kFirstStartCoins);
    EXPECT_EQ(Buy("Revolver"), "ok");
    EXPECT_EQ(Buy("Revolver"), "ok");
    EXPECT_EQ(Buy("Byta"), "ok");
    EXPECT_EQ(Buy("Byta"), "wrong");
    Tap("ReadyButton");
    Step();
    EXPECT_EQ(MoneyPlayer::coinsCount, MoneyPlayer::kFirstStartCoins - 15 - 15 - 5);
    EXPECT_EQ(Buy("Granade"), "wrong");  // the shop is closed
    EXPECT_EQ(List(), (std::vector<std::string>{"Revolver", "Byta"}));
    EXPECT_EQ(Inv().Count("Revolver"), 12);
    EXPECT_EQ(Inv().Count("Byta"), 1);
    UseItem(Row("Revolver"));
    EXPECT_TRUE(Obj("RevolverInHand")->activeInHierarchy());

    CountEnemy::enemyCount = levels::KillTargetOf(1);
    Step();
    Run(5.1);
    ASSERT_TRUE(Shown("YouSurvived"));
    Comp<LevelController>()->isEndLevel();
    const int saved = MoneyPlayer::coinsCount;
    for (int i = 0; i < 200 && Scene() == 1; ++i) Step();
    ASSERT_EQ(Scene(), 2);
    Step();
    EXPECT_EQ(MoneyPlayer::coinsCount, saved);
    EXPECT_EQ(List(), (std::vector<std::string>{"Byta", "Revolver"}));  // in restore order
    EXPECT_EQ(Inv().Count("Revolver"), 12);
    EXPECT_EQ(EquipmentManager::infoItem, "PustoSlot");
}

}  // namespace
