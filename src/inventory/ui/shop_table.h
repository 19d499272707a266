#pragma once
// The shop of the house days as designers wrote it in assets/data/shop.json: the weapon slots in
// the order the saved level opens them, which slot the saved level opens up to, the cards on sale
// every day, and the tips of the inventory's bag (assets/data/tips.json).
//
//   const ShopTable& shop = ShopTable::Game();
//   shop.UnlockIndex(1);          // 5: slots 0..5 are open on a save at level 1
//   shop.slots[1].item->name;     // "Revolver"
//
// A mistake (an item the catalogue does not know, an item on sale twice, a level outside 1..50 or
// given twice, a tip case missing) stops the load with one line naming the file and the row.
#include <string>
#include <vector>

#include "inventory/catalogue/catalogue.h"

namespace ls {

struct ShopEntry {
    const CatalogueItem* item = nullptr;  ///< the catalogue row
    std::string title;                    ///< the name on the card
    bool darkDaysOnly = false;            ///< on sale on dark days only
    int opensAt = 0;                      ///< weapon slots: the first saved level that opens it (0: none)
};

class ShopTable {
  public:
    /// Reads and checks the shop and tips files against the catalogue; throws ContentError.
    static ShopTable Load(const std::string& shopPath, const std::string& tipsPath,
                          const ItemCatalogue& items);
    /// The game's table (shop.json and tips.json of the data folder), read on first use.
    static const ShopTable& Game();

    std::vector<ShopEntry> slots;      ///< weapon slots, slot 0 first
    std::vector<ShopEntry> openCards;  ///< on sale every day

    /// The last weapon slot open for a saved level (lvlX): the table's value for levels 1..50,
    /// 0 for any other value (no saved level).
    int UnlockIndex(int savedLevel) const;
    /// The text of a bag tip, cases 1..29 ("" for any other case).
    const std::string& Tip(int tipCase) const;
    /// Number of tip cases (29).
    int TipCount() const { return static_cast<int>(tips_.size()); }

  private:
    std::vector<int> unlock_;  // index: saved level - 1
    std::vector<std::string> tips_;
};

}  // namespace ls
