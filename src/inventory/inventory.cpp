/*
 * Keeps the item list and its counters through one level, from restore to save. Awake creates the
 * table keys from the catalogue, LevelStart resets the values and loads the record, and the first
 * Update runs Restore, which sends the flagged items through TryAdd. Shop purchases take the same
 * path, so one set of rules decides both. TryAdd changes the list and the balances, while Increase
 * and FirstPurchase change the counter. List entries are addresses of catalogue rows, so the
 * catalogue must outlive them.
 */
#include "inventory/inventory.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "economy/balance_save.h"
#include "economy/money_player.h"
#include "inventory/equipment_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/json_reader.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/settings.h"
#include "platform/ui/widgets.h"
#include "presentation/audio_manager.h"
#include "shared/saved_keys.h"

namespace ls {

namespace {

// Levels above this number do not read the record and start with every counter at 0.
constexpr int kLastCampaignLevel = 50;
constexpr const char* kFlare = "Flare";
constexpr const char* kRevolver = "Revolver";
constexpr int kQuestRounds = 6;
constexpr int kQuestCoins = 15;

const ItemCatalogue& Items() {
    return ItemCatalogue::Game();
}

bool InLevels(const std::vector<int>& levels, int level) {
    if (levels.empty()) return true;
    for (int l : levels)
        if (l == level) return true;
    return false;
}

}  // namespace

std::string Inventory::DamagedKey() {
    return keys::Damaged(keys::kItemsSaveObject);
}

// --- tables ------------------------------------------------------------------------------------

int Inventory::Count(const std::string& item) const {
    auto it = counters_.find(item);
    return it == counters_.end() ? 0 : it->second;
}

void Inventory::SetCount(const std::string& item, int value) {
    auto it = counters_.find(item);
    // An unknown name is not inserted: the keys made in Awake define which items have a counter.
    if (it != counters_.end()) it->second = value;
}

bool Inventory::CanBuy(const std::string& item) const {
    auto it = canBuy_.find(item);
    return it == canBuy_.end() || it->second;
}

int Inventory::ChargeDisplay(const std::string& item) const {
    auto it = charge_.find(item);
    return it == charge_.end() ? 0 : it->second;
}

bool Inventory::Contains(const std::string& item) const {
    for (const CatalogueItem* it : items)
        if (it->name == item) return true;
    return false;
}

bool Inventory::RestoreFlag(const std::string& item) const {
    auto it = restore_.find(item);
    return it != restore_.end() && it->second;
}

bool Inventory::HasAsset(const CatalogueItem& item) const {
    // Compares row addresses, where Contains compares names, so the argument must be the
    // catalogue's own row and not a copy.
    for (const CatalogueItem* it : items)
        if (it == &item) return true;
    return false;
}

// --- lifecycle ---------------------------------------------------------------------------------

void Inventory::Awake() {
    instance = this;
    loadLevel = Engine::Get().activeScene().buildIndex;
    // The tables get their keys here once. LevelStart only resets keys that exist and SetCount
    // ignores missing ones, so this has to run before either.
    for (const CatalogueItem& it : Items().Items()) {
        if (!it.counter.empty()) counters_[it.name] = 0;
        if (!it.canBuyFlag.empty()) canBuy_[it.name] = true;
        if (it.restore > 0) restore_[it.name] = false;
        if (!it.chargeDisplay.empty()) charge_[it.name] = 0;
        if (it.freeReAdd) needAdd_[it.name] = alreadyAdd_[it.name] = false;
    }
}

void Inventory::Start() {
    LevelStart();
    BindLabels();
}

void Inventory::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

void Inventory::LevelStart() {
    for (auto& [name, f] : needAdd_) f = false;
    for (auto& [name, f] : alreadyAdd_) f = false;
    canPlayBuySound = true;
    bought.clear();
    for (auto& [name, f] : canBuy_) f = true;
    for (auto& [name, v] : charge_) v = 0;

    shardsSave_ = gameObject()->GetComponent<ShardsSave>();

    // Zeroed before loading because LoadItems leaves the counters alone when the record is
    // damaged, and the level must then start empty.
    for (auto& [name, v] : counters_) v = 0;
    if (loadLevel <= kLastCampaignLevel && Settings::Get().HasKey(keys::kItemsSaveObject)) {
        LoadItems();
        // Flares are not carried between levels. Clearing the count before the flags are computed
        // below also keeps a saved count from marking them for re-adding.
        SetCount(kFlare, 0);
    }

    bool any = false;
    for (auto& [name, flag] : restore_) {
        const CatalogueItem* row = Items().Find(name);
        // An item comes back if some of it was left or if its ownership key is saved, so an owned
        // item returns even with a count of 0.
        flag = Count(name) > 0 || (row && !row->ownedKey.empty() && Settings::Get().HasKey(row->ownedKey));
        any = any || flag;
    }
    // The re-adds wait for the first Update instead of running here.
    restorePending_ = any;
    activCrystalls = false;
}

void Inventory::Update() {
    // Runs before the labels are written, so the first frame already shows the restored counts.
    if (restorePending_) Restore();
    WriteLabels();
}

// --- the first-frame restore -------------------------------------------------------------------

void Inventory::Restore() {
    restorePending_ = false;
    // While this is set, TryAdd does not count its payments in bought.
    restoring_ = true;
    for (const CatalogueItem* row : Items().RestoreOrder()) {
        if (!row) continue;
        auto flag = restore_.find(row->name);
        if (flag == restore_.end() || !flag->second) continue;
        // Cleared before the attempt, so a refused item is not tried again in this level.
        flag->second = false;

        const int countBefore = Count(row->name);
        const bool free = row->freeReAdd || !row->ownedKey.empty();
        int refund = 0;
        // Free items get no refund and keep their loaded counter, since the free branches of
        // TryAdd do not change it.
        if (row->freeReAdd) {
            needAdd_[row->name] = true;
        } else if (!free) {
            // The refund cancels the price TryAdd is about to charge: with 100 coins and a price
            // of 15 the balance goes to 115 and back to 100. Lowering the counter likewise makes
            // room for the amount the purchase adds: a count of 9 with restoreLower 6 and amount 6
            // goes to 3 and back to 9, if the cap allows.
            refund = row->coins;
            MoneyPlayer::coinsCount += refund;
            SetCount(row->name, countBefore - row->restoreLower);
        }
        // All purchase rules apply here too, so the shop object must be active at this moment.
        // LevelStart has set the can-buy flags to true, so an item saved at its cap is not refused
        // for that.
        if (TryAdd(*row)) {
            if (row->reloadDurability && reloadDurability) reloadDurability(*row);
        } else {
            // Not carried into the level: the refund goes back and the counter stays as it was.
            MoneyPlayer::coinsCount -= refund;
            SetCount(row->name, countBefore);
            // Withdraws the free re-add, otherwise a later click in the shop could still claim it.
            if (row->freeReAdd) needAdd_[row->name] = false;
        }
    }
    restoring_ = false;
}

// --- purchase rules ----------------------------------------------------------------------------

void Inventory::Refuse() {
    AudioManager::PlayNamed("buyWrong");
    // Listeners are notified although the list has not changed.
    onItemChangedCallback.Raise();
}

void Inventory::PlayBuyOk() {
    if (canPlayBuySound) AudioManager::PlayNamed("buyOk");
}

void Inventory::Increase(const CatalogueItem& item) {
    auto c = counters_.find(item.name);
    if (c == counters_.end()) return;
    auto flag = canBuy_.find(item.name);
    // Summed in long long so that a large counter cannot overflow before it is compared with the
    // cap.
    const long long reached = static_cast<long long>(c->second) + item.amount;
    // Items bought one at a time are stored without clamping and rely on the can-buy flag to stop
    // at the cap. Others are clamped: a count of 96 with amount 6 and cap 100 reaches 102, is
    // stored as 100 and clears the flag.
    if (item.amount == 1) {
        c->second = static_cast<int>(reached);
    } else {
        c->second = static_cast<int>(std::min<long long>(reached, item.cap));
    }
    if (flag != canBuy_.end() && reached >= item.cap) flag->second = false;
}

void Inventory::FirstPurchase(const CatalogueItem& item, bool crystals) {
    // For these items only a crystal payment sets the counter, to 1; a coin payment leaves it as
    // it is.
    if (item.freeReAdd) {
        if (crystals) SetCount(item.name, 1);
    } else if (item.setsCounter) {
        SetCount(item.name, item.amount);
    } else {
        Increase(item);
    }
}

void Inventory::Add(const CatalogueItem& item) {
    TryAdd(item);
}

bool Inventory::TryAdd(const CatalogueItem& item) {
    if (!item.showInInventory) return false;
    // Checked before anything else, so a full list also turns down more of an item already held.
    // Unlike Refuse, this exit does not notify listeners.
    if (static_cast<int>(items.size()) >= space) {
        AudioManager::PlayNamed("buyWrong");
        return false;
    }
    const bool held = HasAsset(item);
    if (held && !item.Stackable()) return Refuse(), false;
    // The item last equipped cannot be bought again while infoItem names it.
    if (item.name == EquipmentManager::infoItem) return Refuse(), false;
    if (!CanBuy(item.name)) return Refuse(), false;
    GameObject* shopObject = shop.Get();
    if (!shopObject || !shopObject->activeInHierarchy()) return Refuse(), false;

    // The ways to pay are tried in a fixed order: coins, saved ownership, the free re-add, then
    // crystals. A price of 0 means not sold this way, and a balance equal to the price is enough.
    if (item.coins != 0 && MoneyPlayer::coinsCount - item.coins >= 0) {
        MoneyPlayer::coinsCount -= item.coins;
        if (!restoring_) ++bought[item.name];
        PlayBuyOk();
        // An item already in the list only gains counter units; a new entry is appended and gets
        // the first-purchase rule.
        if (held) {
            Increase(item);
        } else {
            items.push_back(&item);
            FirstPurchase(item, false);
        }
        onItemChangedCallback.Raise();
        return true;
    }
    // An owned item joins the list without payment, sound or counter change.
    if (!item.ownedKey.empty() && Settings::Get().HasKey(item.ownedKey)) {
        items.push_back(&item);
        onItemChangedCallback.Raise();
        return true;
    }
    // Restore sets needAdd_ to allow this branch, and alreadyAdd_ then blocks it until the next
    // LevelStart.
    if (item.freeReAdd && needAdd_[item.name] && !alreadyAdd_[item.name]) {
        needAdd_[item.name] = false;
        alreadyAdd_[item.name] = true;
        items.push_back(&item);
        onItemChangedCallback.Raise();
        return true;
    }
    // Crystals are spent only while the shop's switch is on; LevelStart turns it off.
    if (item.crystals != 0 && MoneyPlayer::shardsCount - item.crystals >= 0 && activCrystalls) {
        MoneyPlayer::shardsCount -= item.crystals;
        if (!restoring_) ++bought[item.name];
        PlayBuyOk();
        if (held) {
            Increase(item);
        } else {
            items.push_back(&item);
            // The key makes later levels take the ownership branch above. The crystal balance is
            // saved at once, so the stored balance reflects the payment behind that key.
            if (!item.ownedKey.empty()) {
                Settings::Get().SetInt(item.ownedKey, 1);
                SaveShardsHier();
            }
            FirstPurchase(item, true);
        }
        onItemChangedCallback.Raise();
        return true;
    }
    // Reached when no way to pay applied; nothing has been charged or added by then.
    Refuse();
    return false;
}

// --- list changes ------------------------------------------------------------------------------

void Inventory::Remove(const CatalogueItem& item) {
    for (auto it = items.begin(); it != items.end(); ++it)
        if (*it == &item) {
            items.erase(it);
            // The erase invalidates the iterator, so the loop must end here; at most one entry
            // goes per call.
            break;
        }
    onItemChangedCallback.Raise();
}

void Inventory::RemoveToPustoySlot(const std::string& name) {
    const CatalogueItem* last = nullptr;
    for (const CatalogueItem* it : items)
        if (it->name == name) last = it;
    if (last)
        Remove(*last);
    else
        onItemChangedCallback.Raise();  // as Remove of an absent entry
    onItemChangedCallback.Raise();
}

void Inventory::UnAddOldItem(const CatalogueItem& item) {
    // The space limit is not checked, so the list can grow past it; TryAdd compares with >= and
    // keeps refusing then.
    items.push_back(&item);
}

// --- quest and currency ------------------------------------------------------------------------

void Inventory::QuestRevolver() {
    bool any = false;
    for (const CatalogueItem* it : items)
        if (it->name == kRevolver) {
            // Bypasses Increase, so neither the cap nor the can-buy flag plays a part: 98 rounds
            // become 104.
            SetCount(kRevolver, Count(kRevolver) + kQuestRounds);
            any = true;
        }
    if (!any)
        Invoke(
            1.0, [this] { AddMoneyZaRevolver(); }, "AddMoneyZaRevolver");
}

void Inventory::AddMoneyZaRevolver() {
    MoneyPlayer::coinsCount += kQuestCoins;
    // coinsDelta is raised together with the balance; the refunds in Restore change only the
    // balance.
    MoneyPlayer::coinsDelta += kQuestCoins;
}

void Inventory::ActiveCrystalls() {
    activCrystalls = true;
}

void Inventory::UnactiveCrystalls() {
    activCrystalls = false;
}

void Inventory::SaveShardsHier() {
    // Uses the component found at level start and looks it up again if that handle is empty. With
    // neither present nothing is saved.
    if (ShardsSave* s = shardsSave_.Get())
        s->Save();
    else if (ShardsSave* g = gameObject()->GetComponent<ShardsSave>())
        g->Save();
}

// --- the saved record --------------------------------------------------------------------------

std::string Inventory::RecordText() const {
    // Written by hand to keep the record's field order.
    std::string out = "{";
    bool first = true;
    for (const CatalogueItem* row : Items().RecordOrder()) {
        if (!row) continue;
        if (!first) out += ',';
        first = false;
        // Field names are written without escaping, so a record name must not contain quotes or
        // backslashes. Only counters are stored; the list is rebuilt from them by Restore.
        out += '"' + row->record + "\":" + std::to_string(Count(row->name));
    }
    return out + "}";
}

void Inventory::SaveItems() {
    Settings::Get().SetString(keys::kItemsSaveObject, RecordText());
    Settings::Get().Save();
}

void Inventory::LoadItems() {
    Settings& s = Settings::Get();
    if (!s.HasKey(keys::kItemsSaveObject)) return;
    const std::string text = s.GetString(keys::kItemsSaveObject);
    // Values are collected here first and applied after the whole record has been read, so a
    // record that fails halfway changes no counter.
    std::map<std::string, int> read;
    try {
        JsonIn record = JsonIn::Text(text, std::string("saved record '") + keys::kItemsSaveObject + "'");
        if (!record.IsObject()) record.Fail("expected an object of item counters");
        // A field absent from the record falls back to 0.
        for (const CatalogueItem* row : Items().RecordOrder())
            if (row) read[row->name] = record.IntOr(row->record, 0);
    } catch (const ContentError& e) {
        // Kept aside, untouched, so a look at the save folder can recover it; this level starts
        // with an empty inventory and its end writes a fresh record.
        s.SetString(DamagedKey(), text);
        LogError("SAVE", std::string(e.what()) + "; set aside under '" + DamagedKey() +
                             "', the inventory starts empty");
        return;
    }
    for (auto& [name, v] : read) SetCount(name, v);
}

// --- labels ------------------------------------------------------------------------------------

void Inventory::BindLabels() {
    labels_.clear();
    std::string missing;
    int missingCount = 0;
    for (const CatalogueItem& row : Items().Items()) {
        // Rows without labels, or whose labels belong to other levels, are skipped; an empty level
        // list matches every level.
        if (row.labels.empty() || !InLevels(row.labelLevels, loadLevel)) continue;
        Label l;
        l.item = &row;
        for (const std::string& name : row.labels) {
            GameObject* o = Engine::Get().FindIncludingInactive(name);
            Text* t = o ? o->GetComponent<Text>() : nullptr;
            if (t) {
                l.texts.push_back(t);
            } else if (!row.labelsOptional) {
                // Every missing label is counted but only the first three are named, so five
                // missing ones log three names followed by dots.
                if (missingCount++ < 3) missing += (missing.empty() ? "" : ", ") + name;
            }
        }
        // Optional pairs are written only when their first label is present.
        if (row.labelsOptional && !l.texts.empty()) {
            // Looked up again because texts holds only the labels that were found, so its first
            // entry may be the second label of the pair.
            GameObject* o = Engine::Get().FindIncludingInactive(row.labels.front());
            if (!o || !o->GetComponent<Text>()) l.texts.clear();
        }
        if (!l.texts.empty()) labels_.push_back(std::move(l));
    }
    if (missingCount > 0)
        LogInfo("INVENTORY", std::to_string(missingCount) + " counter labels are not in the scene (" +
                                 missing + (missingCount > 3 ? ", ..." : "") + ")");
}

void Inventory::WriteLabels() {
    for (Label& l : labels_) {
        const CatalogueItem& row = *l.item;
        // Items with a charge display show charges, the others their raw counter.
        int value = row.chargeDisplay.empty() ? Count(row.name) : ChargeDisplay(row.name);
        if (row.labelNotNegative && value < 0) value = 0;
        const std::string text = std::to_string(value);
        for (Handle<Text>& t : l.texts)
            if (Text* x = t.Get()) x->SetText(text);
    }
    for (auto& [name, shown] : charge_) {
        const int c = Count(name);
        // Rounds up to whole hundreds: 1 and 100 give 1, 101 gives 2, 1000 gives 10. Outside that
        // range the shown value is left alone. This runs after the labels are written, so a new
        // value appears on the next call.
        if (c >= 1 && c <= 1000) shown = (c + 99) / 100;
    }
}

LS_COMPONENT(Inventory) {
    LS_FIELDS(Inventory, space, shop, Player);
    LS_OPS(Inventory, SaveItems, LoadItems, SaveShardsHier, ActiveCrystalls, UnactiveCrystalls, QuestRevolver,
           AddMoneyZaRevolver);
    t.Op("RemoveToPustoySlot", &Inventory::RemoveToPustoySlot);
}

}  // namespace ls
