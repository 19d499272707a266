/*
 * Turns the item table into a checked catalogue and answers lookups on it. Load reads each row
 * with ReadItem, which checks the row by itself, then compares rows with each other: held objects
 * and counters must be unique, and the record and restore places must run from 1 without gaps.
 * Lookups go through maps from a name to a position in the item list, and Ordered relies on the
 * place checks to return lists with no holes. Game keeps one loaded catalogue for the current data
 * path.
 */
#include "inventory/catalogue/catalogue.h"

#include <map>
#include <memory>

#include "platform/core/data_table.h"
#include "platform/core/log.h"

namespace ls {

namespace {

// One table serves both directions: ReadItem goes from name to kind, ItemKindName from kind to
// name. A new kind needs a row here and a mention in ReadItem's error text.
struct KindEntry {
    const char* name;
    ItemKind kind;
};
constexpr KindEntry kKinds[] = {
    {"empty", ItemKind::Empty},     {"melee", ItemKind::Melee},   {"firearm", ItemKind::Firearm},
    {"sprayer", ItemKind::Sprayer}, {"tool", ItemKind::Tool},     {"throwable", ItemKind::Throwable},
    {"trap", ItemKind::Trap},       {"device", ItemKind::Device}, {"consumable", ItemKind::Consumable},
};

const char* const kFamilies[] = {"swing",  "shoot",   "spray", "throw", "trap",
                                 "deploy", "consume", "hand",  "none"};

std::string Quoted(const std::string& s) {
    return "'" + s + "'";
}

// A missing price reads as 0; FormatCatalogue prints "-" for an item whose two prices are both 0.
int Price(const DataRow& row, const std::string& field) {
    const int v = row.Int(field, 0);
    if (v < 0) row.FailField(field, "a price cannot be negative, got " + std::to_string(v));
    return v;
}

// Fields are read in an order that matters: the name supplies the default template, the amount the
// default cap, and the cap the upper limit of restoreLower.
CatalogueItem ReadItem(const DataRow& row) {
    // Names outside this list are refused, so a misspelt optional field is reported instead of
    // silently taking its default. A field read below must be listed here too.
    row.OnlyFields({"name",
                    "held",
                    "kind",
                    "what",
                    "family",
                    "counter",
                    "amount",
                    "set",
                    "cap",
                    "single",
                    "coins",
                    "crystals",
                    "weapon",
                    "icon",
                    "showInInventory",
                    "canBuy",
                    "record",
                    "recordSlot",
                    "restore",
                    "restoreFlag",
                    "restoreLower",
                    "freeReAdd",
                    "reloadDurability",
                    "ownedKey",
                    "template",
                    "strong",
                    "durability",
                    "wear",
                    "charge",
                    "chargeUnits",
                    "labels",
                    "chargeDisplay",
                    "labelsOptional",
                    "labelNotNegative",
                    "labelLevels"});
    CatalogueItem it;
    it.name = row.Name();
    if (it.name.empty()) row.FailField("name", "an item needs a name");
    it.held = row.String("held");
    const std::string kind = row.String("kind");
    bool known = false;
    for (const KindEntry& k : kKinds)
        if (kind == k.name) it.kind = k.kind, known = true;
    if (!known)
        row.FailField("kind",
                      "unknown kind " + Quoted(kind) +
                          " (melee, firearm, sprayer, tool, throwable, trap, device, consumable, empty)");
    // Only the empty kind may have a blank held object or, further down, an amount of 0.
    if (it.kind != ItemKind::Empty && it.held.empty()) row.FailField("held", "an item needs a held object");
    it.what = row.String("what", "");
    it.family = row.String("family");
    known = false;
    for (const char* f : kFamilies) known = known || it.family == f;
    if (!known) row.FailField("family", "unknown family " + Quoted(it.family));
    it.counter = row.String("counter", "");
    it.amount = row.Int("amount");
    if (it.amount < 0) row.FailField("amount", "cannot be negative, got " + std::to_string(it.amount));
    if (it.amount == 0 && it.kind != ItemKind::Empty)
        row.FailField("amount", "a purchase must add something");
    it.setsCounter = row.Bool("set", false);
    it.single = row.Bool("single", false);
    // The cap falls back to the amount for single items: amount 1 and no cap gives 1. An amount of
    // 20 with a cap of 10 is refused, since one purchase would overshoot.
    if (!it.single && !row.Has("cap")) row.FailField("cap", "missing (only single items may leave it out)");
    it.cap = row.Int("cap", it.amount);
    if (it.cap < it.amount)
        row.FailField("cap", "the cap " + std::to_string(it.cap) + " is below the amount " +
                                 std::to_string(it.amount) + " one purchase adds");
    it.coins = Price(row, "coins");
    it.crystals = Price(row, "crystals");
    it.weapon = row.IntIn("weapon", 0, 1000000, 0);
    it.icon = row.String("icon");
    it.showInInventory = row.Bool("showInInventory", true);
    it.canBuyFlag = row.String("canBuy", "");
    it.record = row.String("record", "");
    it.recordSlot = row.IntIn("recordSlot", 1, 1000000, 0);
    // True when exactly one of the two is given. With no record but slot 3 the sides are true and
    // false, so the row fails; given slots start at 1, which leaves 0 to mean none. The same test
    // guards the other pairs below.
    if (it.record.empty() != (it.recordSlot == 0))
        row.Fail("'record' and 'recordSlot' go together: one without the other");
    if (!it.record.empty() && it.counter.empty())
        row.FailField("record", "an item without a counter has no record");
    it.restore = row.IntIn("restore", 1, 1000000, 0);
    it.restoreFlag = row.String("restoreFlag", "");
    if (it.restoreFlag.empty() != (it.restore == 0))
        row.Fail("'restore' and 'restoreFlag' go together: one without the other");
    it.restoreLower = row.IntIn("restoreLower", 0, it.cap, 0);
    it.freeReAdd = row.Bool("freeReAdd", false);
    it.reloadDurability = row.Bool("reloadDurability", false);
    it.ownedKey = row.String("ownedKey", "");
    it.templateField = row.String("template", it.name);
    it.strong = row.String("strong", "");
    it.durability = row.IntIn("durability", 0, 1000000, 0);
    it.wear = row.IntIn("wear", 0, 1000000, 0);
    // For durability 0 is within the accepted range, and writing it counts as leaving the field
    // out.
    if (it.strong.empty() != (it.durability == 0))
        row.Fail("'strong' and 'durability' go together: one without the other");
    it.charge = row.String("charge", "");
    it.chargeUnits = row.IntIn("chargeUnits", 0, 1000000, 0);
    if (it.charge.empty() != (it.chargeUnits == 0))
        row.Fail("'charge' and 'chargeUnits' go together: one without the other");
    it.labels = row.Strings("labels");
    it.chargeDisplay = row.String("chargeDisplay", "");
    it.labelsOptional = row.Bool("labelsOptional", false);
    it.labelNotNegative = row.Bool("labelNotNegative", false);
    it.labelLevels = row.Ints("labelLevels");
    if (it.counter.empty() && (!it.canBuyFlag.empty() || !it.labels.empty()))
        row.FailField("counter", "missing: the row has a can-buy flag or labels");
    return it;
}

// Places 1..n, each used once: "recordSlot 3 is used by row 2 'Screw' too" / "no row has restore 7".
void CheckPlaces(const DataTable& table, const std::vector<CatalogueItem>& items, const char* field,
                 int CatalogueItem::*place) {
    // Maps each place to the row that first took it; being sorted by place, it lets the second
    // loop find gaps in one ascending pass.
    std::map<int, size_t> seen;
    for (size_t i = 0; i < items.size(); ++i) {
        const int p = items[i].*place;
        if (p == 0) continue;
        auto [at, fresh] = seen.emplace(p, i);
        if (!fresh)
            table[i].FailField(field, "place " + std::to_string(p) + " is taken by row " +
                                          std::to_string(table[at->second].Position()) + " " +
                                          Quoted(items[at->second].name) + " too");
    }
    int expect = 1;
    for (const auto& [p, i] : seen) {
        // Places 1, 2, 4 stop at 4 with 3 expected, and the error names 3. A table with no places
        // at all passes.
        if (p != expect)
            throw ContentError(table.File() + ": no row has " + field + " " + std::to_string(expect) +
                               " (the " + field + " places run from 1 without gaps)");
        ++expect;
    }
}

}  // namespace

const char* ItemKindName(ItemKind kind) {
    for (const KindEntry& k : kKinds)
        if (k.kind == kind) return k.name;
    return "?";
}

ItemCatalogue ItemCatalogue::Load(const std::string& path) {
    const DataTable table = DataTable::Load(path, TableShape{.noun = "item"});
    ItemCatalogue c;
    c.file_ = path;
    c.items_.reserve(table.size());
    std::map<std::string, size_t> counters;
    for (size_t i = 0; i < table.size(); ++i) {
        const DataRow& row = table[i];
        // One item per row in table order, so index i means the same row in the table and in
        // items_. CheckPlaces depends on that to blame the right row.
        c.items_.push_back(ReadItem(row));
        const CatalogueItem& it = c.items_.back();
        // The maps hold indices instead of pointers, so they stay right when the catalogue is
        // moved, as into Game's unique_ptr.
        c.byName_.emplace(it.name, i);
        if (!it.held.empty()) {
            auto [at, fresh] = c.byHeld_.emplace(it.held, i);
            if (!fresh)
                row.FailField("held", "the held object " + Quoted(it.held) + " is already that of item " +
                                          Quoted(c.items_[at->second].name));
        }
        if (!it.counter.empty()) {
            auto [at, fresh] = counters.emplace(it.counter, i);
            if (!fresh)
                row.FailField("counter", "the counter " + Quoted(it.counter) + " is already that of item " +
                                             Quoted(c.items_[at->second].name));
        }
    }
    CheckPlaces(table, c.items_, "recordSlot", &CatalogueItem::recordSlot);
    CheckPlaces(table, c.items_, "restore", &CatalogueItem::restore);
    return c;
}

const ItemCatalogue& ItemCatalogue::Game() {
    // Read again when the data folder changes (tests point it at their own files).
    static std::unique_ptr<ItemCatalogue> game;
    static std::string from;
    const std::string path = DataPath("items.json");
    if (!game || from != path) {
        // Replacing the catalogue destroys the old one, and with it the targets of references and
        // item pointers obtained earlier, so none may be kept across a change of path. If Load
        // throws, the old catalogue and path both stay.
        game = std::make_unique<ItemCatalogue>(Load(path));
        from = path;
    }
    return *game;
}

// The pointer leads into items_ and is good only while this catalogue lives; an unknown name gives
// nullptr, where Get throws.
const CatalogueItem* ItemCatalogue::Find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &items_[it->second];
}

const CatalogueItem& ItemCatalogue::Get(const std::string& name) const {
    if (const CatalogueItem* it = Find(name)) return *it;
    throw ContentError(file_ + ": no item " + Quoted(name));
}

const CatalogueItem* ItemCatalogue::FindByHeld(const std::string& held) const {
    auto it = byHeld_.find(held);
    return it == byHeld_.end() ? nullptr : &items_[it->second];
}

namespace {
// Puts the item with place p at index p - 1, whatever the row order. Places 3, 1, 2 first grow the
// list to three entries with two nullptr, which the later items fill; CheckPlaces has made sure
// that none is left over.
std::vector<const CatalogueItem*> Ordered(const std::vector<CatalogueItem>& items,
                                          int CatalogueItem::*place) {
    std::vector<const CatalogueItem*> out;
    for (const CatalogueItem& it : items)
        if (it.*place > 0) {
            if (out.size() < size_t(it.*place)) out.resize(it.*place, nullptr);
            out[it.*place - 1] = &it;
        }
    return out;
}
}  // namespace

std::vector<const CatalogueItem*> ItemCatalogue::RecordOrder() const {
    return Ordered(items_, &CatalogueItem::recordSlot);
}

std::vector<const CatalogueItem*> ItemCatalogue::RestoreOrder() const {
    return Ordered(items_, &CatalogueItem::restore);
}

std::string FormatCatalogue(const ItemCatalogue& catalogue) {
    std::string out;
    for (const CatalogueItem& it : catalogue.Items()) {
        if (it.kind == ItemKind::Empty) continue;
        const std::string amount = (it.setsCounter ? "=" : "+") + std::to_string(it.amount);
        // A single item that sets its counter shows "single" for its cap; one that adds shows
        // both, as "1 single"; others show the number alone.
        std::string cap = it.single && it.setsCounter ? "single" : std::to_string(it.cap);
        if (it.single && !it.setsCounter) cap += " single";
        // The coin price wins when both are set, so a crystal price beside it is not shown.
        const std::string coins = it.coins > 0      ? std::to_string(it.coins)
                                  : it.crystals > 0 ? "crystals only"
                                                    : "-";
        out += it.name + '\t' + it.held + '\t' + ItemKindName(it.kind) + '\t' +
               (it.counter.empty() ? "-" : it.counter) + '\t' + amount + '\t' + cap + '\t' + coins + '\n';
    }
    return out;
}

}  // namespace ls
