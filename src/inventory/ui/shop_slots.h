#pragma once
// ShopSlots: the shop's cards, built from assets/data/shop.json when the scene is created, so the
// buttons are there before the first tap. Every card is a button named "Buy" + item name
// ("BuyRevolver") carrying an ItemPickup of its item, pressed to buy it. Cards show the item's
// icon, its name, its prices (coins, crystals) and the counter a purchase would reach.
//
// The weapon slots come in the table's order, each with a locked card telling the day that opens
// it; this component hands both lists to the OpenSlots beside it, which opens the slots of the
// saved level. The cards on sale every day (the table's `open` list) are always shown. The content
// is laid out as three sections, the open weapon slots (those the day has just opened first, marked
// new), the cards on sale every day and the locked slots, in a grid of `columns` cells; a ScrollRect
// above it scrolls it.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"

namespace ls {

class Text;
class UiImage;
class OpenSlots;
struct ShopEntry;

class ShopSlots : public Component {
  public:
    // designer-set
    /// a card: Icon, Title, CoinPrice/CoinText, CrystalPrice/CrystalText, Counter/CounterText, NewBadge
    TemplateRef cardTemplate{"shop_card"};
    TemplateRef lockTemplate{"shop_lock"};      ///< a locked slot: DayText
    TemplateRef headerTemplate{"shop_header"};  ///< a section title: HeaderText
    int columns = 5;
    Vec2 cellSize{190, 220};
    Vec2 spacing{12, 12};
    float headerHeight = 64;
    float padding = 10;
    std::string weaponsTitle = "WEAPONS";
    std::string openTitle = "ALWAYS IN STOCK";
    std::string lockedTitle = "COMING SOON";
    std::string dayText = "DAY ";  ///< before the number of the day that opens a locked slot
    Handle<OpenSlots> openSlots;   ///< the OpenSlots of this object when not set

    /// The card of an item ("Buy" + name), or nullptr.
    GameObject* Card(const std::string& item) const;
    /// The counter text a card shows for an item: the counter a purchase would reach, "MAX" when
    /// its can-buy flag is cleared, "OWNED" for a single item already carried.
    static std::string CounterLabel(const ShopEntry& entry);

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

  private:
    struct CardView {
        const ShopEntry* entry = nullptr;
        Handle<GameObject> obj;
        Handle<Text> counterText, coinText, crystalText;
        Handle<UiImage> counterBadge;
    };
    GameObject* MakeCard(const ShopEntry& e, GameObject* content);
    GameObject* MakeHeader(const std::string& title, GameObject* content);
    void Layout();

    std::vector<CardView> cards_;
    std::vector<Handle<GameObject>> weapons_, open_, locks_;
    Handle<GameObject> weaponsHeader_, openHeader_, lockedHeader_;
    std::vector<bool> shown_;  // the active cards at the last layout
};

}  // namespace ls
