#pragma once
// The item catalogue: every item of the game and the empty slot, one row each of the designer table
// assets/data/items.json. The inventory, the equipment, the held-item controller and the shop look
// items up here by item name (case-sensitive, exact) or by the name of the object held in the hand.
//
//   const ItemCatalogue& items = ItemCatalogue::Game();
//   const CatalogueItem& r = items.Get("Revolver");   // r.counter == "revolverCount", r.amount == 6
//   const CatalogueItem* h = items.FindByHeld("ShotgunInHand");   // the "ShotGun"
//
// A row with a mistake (an unknown kind, a name used twice, a negative price, a cap below the
// amount, a record slot or restore place used twice or left out) stops the load with one line
// naming the file and the row.
#include <string>
#include <unordered_map>
#include <vector>

namespace ls {

enum class ItemKind { Empty, Melee, Firearm, Sprayer, Tool, Throwable, Trap, Device, Consumable };

/// The kind as the table writes it ("melee", "firearm", ...).
const char* ItemKindName(ItemKind kind);

/// The name of the pseudo-item of an empty slot; equipping it leaves the hand as it is.
inline constexpr const char* kEmptySlotItem = "PustoSlot";

struct CatalogueItem {
    std::string name;  ///< the item name
    std::string held;  ///< the object under the player shown while it is in the hand ("" for the empty slot)
    ItemKind kind = ItemKind::Empty;
    std::string what;     ///< what it is, in words ("bat", "rolling pin"); may be empty
    std::string family;   ///< how it is used: swing, shoot, spray, throw, trap, deploy, consume, hand, none
    std::string counter;  ///< the inventory counter; "" for items without one
    int amount = 0;       ///< what one purchase adds to the counter
    bool setsCounter = false;  ///< the first purchase sets the counter to `amount` instead of adding
    int cap = 0;               ///< the highest value purchases reach
    bool single = false;       ///< a second one is refused while one is held (not stackable)
    int coins = 0;             ///< coin price; 0: not sold for coins
    int crystals = 0;          ///< crystal price; 0: not sold for crystals
    int weapon = 0;            ///< the weapon number of its held object
    std::string icon;          ///< sprite shown in slots and the equipped-item box
    bool showInInventory = true;

    std::string canBuyFlag;  ///< the can-buy flag of a capped item; "" when it has none
    std::string record;      ///< its field in the saved item record; "" when it is not saved there
    int recordSlot = 0;      ///< 1-based place of that field in the record; 0: not in the record
    int restore = 0;         ///< 1-based place in the level-start restore; 0: never restored
    std::string restoreFlag;
    int restoreLower = 0;           ///< the counter is lowered by this before the re-add
    bool freeReAdd = false;         ///< re-added once a level for free (the crystal consumables)
    bool reloadDurability = false;  ///< the restore reloads its wear or charge
    std::string ownedKey;           ///< saved key recording ownership ("" for none)
    std::string templateField;      ///< the inventory's field holding its template

    std::string strong;   ///< melee wear field ("" for none)
    int durability = 0;   ///< wear points of a fresh one
    int wear = 0;         ///< wear points lost per hit
    std::string charge;   ///< charge field of items counted in charge units
    int chargeUnits = 0;  ///< counter units per charge

    std::vector<std::string> labels;  ///< the HUD counter labels
    std::string chargeDisplay;        ///< the charges shown, for items counted in charge units
    bool labelsOptional = false;
    bool labelNotNegative = false;  ///< a negative counter is shown as 0
    std::vector<int> labelLevels;   ///< the levels the labels are written in; empty: all

    bool Stackable() const { return !single; }
};

class ItemCatalogue {
  public:
    /// Reads and checks a catalogue file; throws ContentError naming the file and the row.
    static ItemCatalogue Load(const std::string& path);
    /// The game's catalogue (items.json in the data folder), read on first use.
    static const ItemCatalogue& Game();

    /// Every row in file order, the empty slot included.
    const std::vector<CatalogueItem>& Items() const { return items_; }
    size_t size() const { return items_.size(); }

    /// The row of that item name, or nullptr.
    const CatalogueItem* Find(const std::string& name) const;
    /// The row of that item name; an unknown name throws ContentError naming it.
    const CatalogueItem& Get(const std::string& name) const;
    /// The item whose held object has that name, or nullptr.
    const CatalogueItem* FindByHeld(const std::string& held) const;

    /// The items of the saved record, in the record's field order.
    std::vector<const CatalogueItem*> RecordOrder() const;
    /// The items the level start re-adds, in their order.
    std::vector<const CatalogueItem*> RestoreOrder() const;

  private:
    std::string file_;
    std::vector<CatalogueItem> items_;
    std::unordered_map<std::string, size_t> byName_, byHeld_;
};

/// The catalogue as text, one item a line (the empty slot left out), fields separated by tabs:
/// name, held object, kind, counter ("-" for none), amount ("=1" when a purchase sets the counter,
/// "+6" when it adds), cap ("single" for single items that are set, "100 single" for those that
/// add), coins ("crystals only" for items sold for crystals alone).
std::string FormatCatalogue(const ItemCatalogue& catalogue);

}  // namespace ls
