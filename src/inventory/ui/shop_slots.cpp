/*
 * Builds the shop's cards from the table and keeps them current. Awake creates the headers, cards
 * and locks, then hands the weapon and lock handles to OpenSlots, whose Start switches them on and
 * off. Update refreshes price colours and counter labels from the player's money and the
 * inventory. LateUpdate compares which weapon cards and locks are active with the last layout and
 * calls Layout on a change. A press reaches the card's ItemPickup through a binding, so the
 * purchase itself happens in the inventory.
 */
#include "inventory/ui/shop_slots.h"

#include <algorithm>

#include "economy/money_player.h"
#include "inventory/inventory.h"
#include "inventory/item_pickup.h"
#include "inventory/ui/open_slots.h"
#include "inventory/ui/shop_table.h"
#include "platform/core/binding.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"
#include "shared/level_facts.h"

namespace ls {

namespace {

const Color kAffordable = Color::White();
const Color kTooDear{1.0f, 0.45f, 0.4f, 1};
const Color kCrystalOn{0.6f, 0.86f, 1, 1};
const Color kCrystalOff{0.6f, 0.86f, 1, 0.45f};
const Color kBadgeOpen{0.16f, 0.55f, 0.25f, 0.95f};
const Color kBadgeFull{0.35f, 0.35f, 0.4f, 0.95f};

template <class T>
T* Child(GameObject* root, const std::string& name) {
    GameObject* o = root ? root->Find(name) : nullptr;
    return o ? o->GetComponent<T>() : nullptr;
}

void SetText(GameObject* root, const std::string& child, const std::string& text) {
    if (Text* t = Child<Text>(root, child)) t->SetText(text);
}

void Place(GameObject* o, Vec2 size, Vec2 at) {
    if (!o) return;
    RectTransform* rt = o->GetComponent<RectTransform>();
    if (!rt) return;
    // Anchor and pivot both sit in the middle of the y = 0 edge, so `at.x` is the distance between
    // the centre lines and `at.y` the distance from that edge.
    rt->anchorMin = rt->anchorMax = {0.5f, 0};
    rt->pivot = {0.5f, 0};
    rt->sizeDelta = size;
    rt->anchoredPosition = at;
}

}  // namespace

std::string ShopSlots::CounterLabel(const ShopEntry& entry) {
    const CatalogueItem& it = *entry.item;
    const Inventory* inv = Inventory::instance.Get();
    // Tested before "OWNED", so an item that is both carried and barred from sale reads "MAX".
    if (inv && !inv->CanBuy(it.name)) return "MAX";
    if (inv && it.single && inv->Contains(it.name)) return "OWNED";
    int reach = it.amount;
    // The cap limits what is promised: with 20 held, an amount of 10 and a cap of 25, the label
    // counts to 25, not 30.
    if (inv && !it.counter.empty() && !it.setsCounter)
        reach = std::min(inv->Count(it.name) + it.amount, it.cap);
    // An item that sets its counter shows its amount whatever is held, and one without a counter
    // shows 1.
    if (it.setsCounter || it.counter.empty()) reach = std::max(1, it.setsCounter ? it.amount : 1);
    // Items counted in charge units show charges, as the fight's counters do.
    if (it.chargeUnits > 0) reach = (reach + it.chargeUnits - 1) / it.chargeUnits;
    // Charges were rounded up: a reach of 25 at 10 units per charge gives (25 + 9) / 10 = 3, shown
    // as "x3".
    return "x" + std::to_string(reach);
}

GameObject* ShopSlots::Card(const std::string& item) const {
    for (const CardView& c : cards_)
        if (c.entry->item->name == item) return c.obj.Get();
    return nullptr;
}

GameObject* ShopSlots::MakeHeader(const std::string& title, GameObject* content) {
    GameObject* h = Engine::Get().TryInstantiate(headerTemplate, {}, 0, content, "SHOP");
    // Layout copes with a missing header: it places the section's cards without leaving room for a
    // title.
    if (!h) return nullptr;
    SetText(h, "HeaderText", title);
    return h;
}

GameObject* ShopSlots::MakeCard(const ShopEntry& e, GameObject* content) {
    GameObject* card = Engine::Get().TryInstantiate(cardTemplate, {}, 0, content, "SHOP");
    if (!card) return nullptr;
    const CatalogueItem& it = *e.item;
    card->name = "Buy" + it.name;
    auto* pickup = card->AddComponent<ItemPickup>();
    // Set directly from the table's entry, whose name was already found in the catalogue when the
    // table loaded.
    pickup->item = it.name;
    Button* button = card->GetComponent<Button>();
    if (!button) button = card->AddComponent<Button>();
    Binding buy;
    buy.target = card;
    // Component and operation are bound by name, so these strings must match what ItemPickup
    // registers.
    buy.component = "ItemPickup";
    buy.op = "PickUp";
    button->onClick.push_back(buy);

    if (UiImage* icon = Child<UiImage>(card, "Icon")) icon->sprite = it.icon;
    SetText(card, "Title", e.title);
    CardView c;
    // Points into the table held by ShopTable::Game(), so the view is valid only as long as that
    // table is.
    c.entry = &e;
    c.obj = card;
    c.coinText = Child<Text>(card, "CoinPrice/CoinText");
    c.crystalText = Child<Text>(card, "CrystalPrice/CrystalText");
    c.counterText = Child<Text>(card, "Counter/CounterText");
    c.counterBadge = Child<UiImage>(card, "Counter");
    // Prices are written once; Update changes just their colours.
    if (Text* t = c.coinText.Get()) t->SetText(std::to_string(it.coins));
    if (Text* t = c.crystalText.Get()) t->SetText(std::to_string(it.crystals));
    if (GameObject* p = card->Find("CoinPrice")) p->SetActive(it.coins > 0);
    if (GameObject* p = card->Find("CrystalPrice")) p->SetActive(it.crystals > 0);
    // Sold for crystals alone: their price takes the coins' place.
    if (GameObject* p = card->Find("CrystalPrice"); p && it.coins == 0)
        if (auto* rt = p->GetComponent<RectTransform>(); rt)
            if (GameObject* cp = card->Find("CoinPrice"))
                if (auto* crt = cp->GetComponent<RectTransform>())
                    rt->anchoredPosition = crt->anchoredPosition;
    cards_.push_back(c);
    return card;
}

void ShopSlots::Awake() {
    if (!openSlots) openSlots = gameObject()->GetComponent<OpenSlots>();
    const ShopTable& table = ShopTable::Game();
    GameObject* content = gameObject();
    // The day comes from the scene being played, whereas OpenSlots goes by the saved level.
    const int level = levels::HouseDayOf(Engine::Get().activeScene().buildIndex);
    cards_.reserve(table.slots.size() + table.openCards.size());

    weaponsHeader_ = MakeHeader(weaponsTitle, content);
    for (const ShopEntry& e : table.slots) {
        GameObject* card = MakeCard(e, content);
        if (!card) {
            // An empty handle keeps weapons_[i] matched to table slot i, because OpenSlots opens
            // slots by position. The lock list likewise keeps a place for a lock that could not be
            // made.
            weapons_.emplace_back(nullptr);
            continue;
        }
        // New today: opened by the day being played (the first day opens the shop itself).
        if (GameObject* badge = card->Find("NewBadge")) badge->SetActive(e.opensAt == level && level > 1);
        // Weapon cards start hidden and stay so until OpenSlots shows those within the unlock
        // index.
        card->SetActive(false);
        weapons_.emplace_back(card);
    }
    openHeader_ = MakeHeader(openTitle, content);
    for (const ShopEntry& e : table.openCards) {
        if (e.darkDaysOnly && !levels::IsDarkDay(level)) continue;
        open_.emplace_back(MakeCard(e, content));
    }
    lockedHeader_ = MakeHeader(lockedTitle, content);
    for (size_t i = 0; i < table.slots.size(); ++i) {
        GameObject* lock = Engine::Get().TryInstantiate(lockTemplate, {}, 0, content, "SHOP");
        if (lock) {
            lock->name = "ShopLock (" + std::to_string(i + 1) + ")";
            const int day = table.slots[i].opensAt;
            // A slot without an opening day gets an empty text instead of "DAY 0".
            SetText(lock, "DayText", day > 0 ? dayText + std::to_string(day) : "");
        }
        locks_.emplace_back(lock);
    }
    if (OpenSlots* os = openSlots.Get()) {
        // OpenSlots receives copies of the handle lists, so a later change to locks_ or weapons_
        // would not reach it.
        os->shopSlot = locks_;
        os->weaponSlot = weapons_;
    }
    Layout();
}

void ShopSlots::Update() {
    const Inventory* inv = Inventory::instance.Get();
    const bool crystalsOn = inv && inv->activCrystalls;
    for (CardView& c : cards_) {
        GameObject* o = c.obj.Get();
        if (!o || !o->activeInHierarchy()) continue;
        const CatalogueItem& it = *c.entry->item;
        if (Text* t = c.coinText.Get())
            t->color = MoneyPlayer::coinsCount >= it.coins ? kAffordable : kTooDear;
        // Bright only when crystal purchases are switched on and the shards cover the price;
        // either one missing dims it.
        if (Text* t = c.crystalText.Get())
            t->color = crystalsOn && MoneyPlayer::shardsCount >= it.crystals ? kCrystalOn : kCrystalOff;
        const std::string label = CounterLabel(*c.entry);
        if (Text* t = c.counterText.Get()) t->SetText(label);
        if (UiImage* b = c.counterBadge.Get()) {
            // Relies on CounterLabel's wording: a purchasable count starts with 'x', "MAX" and
            // "OWNED" do not.
            b->color = label[0] == 'x' ? kBadgeOpen : kBadgeFull;
            // The badge widens with its text: "x10" gives 24 + 3 * 14 = 66, while "x5" would give
            // 52 and is held at 56.
            if (auto* rt = b->gameObject()->GetComponent<RectTransform>())
                rt->sizeDelta.x = std::max(56.0f, 24 + 14.0f * static_cast<float>(label.size()));
        }
    }
}

void ShopSlots::LateUpdate() {
    // Lay the sections out again when a card was opened or closed (OpenSlots runs at start).
    std::vector<bool> shown;
    // Must visit the same lists in the same order as Layout does, or the comparison would differ
    // each frame and force a new layout.
    shown.reserve(weapons_.size() + locks_.size());
    for (auto* list : {&weapons_, &locks_})
        for (auto& h : *list) shown.push_back(h && h->activeSelf());
    if (shown != shown_) Layout();
}

void ShopSlots::Layout() {
    shown_.clear();
    for (auto* list : {&weapons_, &locks_})
        for (auto& h : *list) shown_.push_back(h && h->activeSelf());
    const int cols = std::max(1, columns);
    // The defaults give 5 * 190 + 4 * 12 = 998.
    const float width = cols * cellSize.x + (cols - 1) * spacing.x;
    float y = padding;
    auto section = [&](const Handle<GameObject>& header, const std::vector<Handle<GameObject>>& list) {
        std::vector<GameObject*> shownCards;
        for (auto& h : list)
            if (h && h->activeSelf()) shownCards.push_back(h.Get());
        // What the day has just opened comes first.
        std::stable_partition(shownCards.begin(), shownCards.end(), [](GameObject* o) {
            GameObject* badge = o->Find("NewBadge");
            return badge && badge->activeSelf();
        });
        if (GameObject* hd = header.Get()) {
            // An empty section hides its title and leaves `y` alone, so the next section closes
            // the gap.
            hd->SetActive(!shownCards.empty());
            if (shownCards.empty()) return;
            Place(hd, {width, headerHeight}, {0, y});
            y += headerHeight;
        }
        for (size_t k = 0; k < shownCards.size(); ++k) {
            // With 5 columns, k = 7 is column 2 of row 1: x = -499 + 95 + 2 * 202 = 0, the centre,
            // and y is one step of 232 past the section's start.
            const int col = static_cast<int>(k) % cols, row = static_cast<int>(k) / cols;
            Place(shownCards[k], cellSize,
                  {-width / 2 + cellSize.x / 2 + col * (cellSize.x + spacing.x),
                   y + row * (cellSize.y + spacing.y)});
        }
        // Rounds up, so 7 cards in 5 columns take 2 rows and move `y` on by 464.
        const int rows = static_cast<int>((shownCards.size() + cols - 1) / cols);
        y += rows * (cellSize.y + spacing.y);
    };
    section(weaponsHeader_, weapons_);
    section(openHeader_, open_);
    section(lockedHeader_, locks_);
    if (auto* rt = gameObject()->GetComponent<RectTransform>()) {
        rt->anchorMin = rt->anchorMax = {0.5f, 0};
        rt->pivot = {0.5f, 0};
        // Sizes the content to what was placed, with padding at both ends.
        rt->sizeDelta = {width, y + padding};
    }
}

LS_COMPONENT(ShopSlots) {
    LS_FIELDS(ShopSlots, cardTemplate, lockTemplate, headerTemplate, columns, cellSize, spacing, headerHeight,
              padding, weaponsTitle, openTitle, lockedTitle, dayText, openSlots);
}

}  // namespace ls
