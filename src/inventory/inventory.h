#pragma once
// Inventory: what the player carries through a level, on the level's "GameManager".
//
// An ordered list of at most `space` catalogue items and one counter per item name. Shop buttons
// hand items to Add, which applies the purchase rules, charges coins or crystals and answers with
// the named sound "buyOk" or "buyWrong". At the end of a level the counters are saved in the record
// "ItemsSaveObject"; at the start of the next one (levels up to 50) the record is read back and in
// the first frame every saved item is re-added through Add, its coin price refunded first so the
// re-add costs nothing. A re-add that is refused (the list is full) takes its refund back and leaves
// its counter as it was: the item is not carried into the level.
//
// Counters, can-buy flags, restore flags and charge displays are tables keyed by item name, driven
// by the rows of assets/data/items.json; the counter labels of the HUD are the scene's Text objects
// named by the rows' `labels`.
//
//   Inventory::instance->Add(ItemCatalogue::Game().Get("Revolver"));   // 15 coins, revolverCount 6
//   int rounds = Inventory::instance->Count("Revolver");
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "inventory/catalogue/catalogue.h"
#include "platform/core/component.h"
#include "platform/core/notification.h"
#include "platform/core/object.h"

namespace ls {

class Text;
class ShardsSave;

class Inventory : public Component {
  public:
    /// The scene's inventory (empty when none is alive).
    static inline Handle<Inventory> instance;

    /// Called by the level-start restore for items whose wear or charge it reloads (the held-item
    /// controller sets it; until then the reload does nothing).
    static inline std::function<void(const CatalogueItem&)> reloadDurability;

    /// Where a damaged item record is set aside, so a later look can recover it.
    static std::string DamagedKey();

    // --- designer fields ----------------------------------------------------------------------
    int loadLevel = 0;          ///< build index (level number), read when created
    int space = 10;             ///< most list entries
    Handle<GameObject> shop;    ///< purchases only while it is active
    Handle<GameObject> Player;  ///< the player (its held-item controller)

    // --- state --------------------------------------------------------------------------------
    std::vector<const CatalogueItem*> items;  ///< the list, in order of addition
    Notification<> onItemChangedCallback;     ///< raised after changes
    bool activCrystalls = false;              ///< crystal purchases enabled (the shop's switch)
    bool canPlayBuySound = true;              ///< "buyOk" plays only while set
    /// Purchases of this level by item name: each Add paid in coins or crystals, the level-start
    /// restore not counted.
    std::map<std::string, int> bought;

    /// Counter of that item name (0: none, or an item without a counter).
    int Count(const std::string& item) const;
    /// Sets the counter of that item name; an unknown name or an item without a counter is ignored.
    void SetCount(const std::string& item, int value);
    /// The can-buy flag of that item (true for items without one).
    bool CanBuy(const std::string& item) const;
    /// The charges shown for an item counted in charge units (0 for others).
    int ChargeDisplay(const std::string& item) const;
    /// An entry with that name is in the list.
    bool Contains(const std::string& item) const;
    /// The restore flag of that item (set at level start for items to re-add, cleared as it runs).
    bool RestoreFlag(const std::string& item) const;

    /// The purchase and re-add operation: applies the purchase rules; "buyOk" / "buyWrong".
    void Add(const CatalogueItem& item);
    /// Add, telling whether the item is in the list and its purchase went through.
    bool TryAdd(const CatalogueItem& item);
    /// Takes the entry out of the list (no effect if absent) and notifies; counters stay.
    void Remove(const CatalogueItem& item);
    /// Takes out the last entry with that name (a spent or broken item) and notifies twice.
    void RemoveToPustoySlot(const std::string& name);
    /// Appends the entry without any rule and without notification.
    void UnAddOldItem(const CatalogueItem& item);
    /// Six more rounds for every revolver in the list; none: 15 coins one second later.
    void QuestRevolver();
    /// 15 coins (also counted as earned in this level).
    void AddMoneyZaRevolver();
    void ActiveCrystalls();
    void UnactiveCrystalls();
    /// Writes the record "ItemsSaveObject" from the counters and saves the store.
    void SaveItems();
    /// Reads the record into the counters; a missing one leaves them, a damaged one is set aside.
    void LoadItems();
    /// Saves the crystal balance now.
    void SaveShardsHier();

    /// The record as JSON text, its fields in the catalogue's record order.
    std::string RecordText() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    struct Label {
        const CatalogueItem* item = nullptr;
        std::vector<Handle<Text>> texts;
    };
    void LevelStart();
    void Restore();
    void WriteLabels();
    void Refuse();
    void PlayBuyOk();
    void Increase(const CatalogueItem& item);
    void FirstPurchase(const CatalogueItem& item, bool crystals);
    bool HasAsset(const CatalogueItem& item) const;
    void BindLabels();

    std::map<std::string, int> counters_;               // by item name, for the items with a counter
    std::map<std::string, bool> canBuy_;                // by item name, for the items with a can-buy flag
    std::map<std::string, bool> restore_;               // by item name, for the restored items
    std::map<std::string, int> charge_;                 // by item name, for the items with a charge display
    std::map<std::string, bool> needAdd_, alreadyAdd_;  // the free once-a-level re-adds
    std::vector<Label> labels_;
    bool restorePending_ = false;
    bool restoring_ = false;  // the level-start restore is re-adding: no purchases
    Handle<ShardsSave> shardsSave_;
};

}  // namespace ls
