/*
 * Loads and checks the shop's data, then answers lookups from it. Load reads the weapon slots
 * first, since the unlock table's range depends on their number, then the open cards, the unlock
 * levels and the tips. It derives each slot's opening day from the unlock table. Game keeps one
 * loaded table for callers, and UnlockIndex and Tip accept out-of-range numbers.
 */
#include "inventory/ui/shop_table.h"

#include <map>
#include <memory>

#include "platform/core/data_table.h"

namespace ls {

namespace {

constexpr int kLastHouseLevel = 50;

ShopEntry ReadEntry(const DataRow& row, const ItemCatalogue& items,
                    std::map<std::string, std::string>& seen) {
    row.OnlyFields({"name", "title", "darkDaysOnly"});
    ShopEntry e;
    const std::string name = row.String("name");
    e.item = items.Find(name);
    // Stays ahead of the price check, which reads through e.item.
    if (!e.item || e.item->kind == ItemKind::Empty)
        row.FailField("name", "'" + name + "' is not an item of the catalogue");
    if (auto it = seen.find(name); it != seen.end())
        row.FailField("name", "'" + name + "' is on sale already (" + it->second + ")");
    // Both card lists share `seen`, so an item cannot be sold in two places, and the stored
    // position tells where it first appeared.
    seen[name] = row.Where();
    if (e.item->coins == 0 && e.item->crystals == 0)
        row.FailField("name", "'" + name + "' has no price in the catalogue");
    e.title = row.String("title");
    if (e.title.empty()) row.FailField("title", "a card needs a name to show");
    e.darkDaysOnly = row.Bool("darkDaysOnly", false);
    return e;
}

}  // namespace

ShopTable ShopTable::Load(const std::string& shopPath, const std::string& tipsPath,
                          const ItemCatalogue& items) {
    ShopTable t;
    std::map<std::string, std::string> seen;
    const DataTable slots = DataTable::Load(shopPath, {.rows = "slots", .noun = "slot"});
    for (const DataRow& r : slots) {
        t.slots.push_back(ReadEntry(r, items, seen));
        if (t.slots.back().darkDaysOnly)
            r.FailField("darkDaysOnly", "a weapon slot is open on every day; put the card under 'open'");
    }
    const DataTable open = slots.Table({.rows = "open", .noun = "card"});
    for (const DataRow& r : open) t.openCards.push_back(ReadEntry(r, items, seen));

    const DataTable unlock = slots.Table({.rows = "unlock", .key = "", .noun = "entry"});
    // -1 marks a level not given yet; real indices start at 0, so the duplicate and missing checks
    // can tell them apart.
    t.unlock_.assign(kLastHouseLevel, -1);
    for (const DataRow& r : unlock) {
        r.OnlyFields({"level", "lvlX"});
        const int level = r.IntIn("level", 1, kLastHouseLevel);
        if (t.unlock_[level - 1] >= 0)
            r.FailField("level", "level " + std::to_string(level) + " is given twice");
        t.unlock_[level - 1] = r.IntIn("lvlX", 0, static_cast<int>(t.slots.size()) - 1);
    }
    for (int level = 1; level <= kLastHouseLevel; ++level)
        if (t.unlock_[level - 1] < 0)
            unlock.Head().Fail("unlock: level " + std::to_string(level) + " is missing");
    // A slot opens at the first level whose index reaches it: with indices 0, 0, 2 for levels 1 to
    // 3, slot 0 opens at 1 and slots 1 and 2 at 3.
    for (size_t i = 0; i < t.slots.size(); ++i)
        for (int level = 1; level <= kLastHouseLevel && !t.slots[i].opensAt; ++level)
            if (t.unlock_[level - 1] >= static_cast<int>(i)) t.slots[i].opensAt = level;

    const DataTable tips = DataTable::Load(tipsPath, {.key = "", .noun = "tip"});
    std::map<int, std::string> byCase;
    for (const DataRow& r : tips) {
        r.OnlyFields({"case", "text"});
        const int c = r.IntIn("case", 1, 1000);
        if (byCase.count(c)) r.FailField("case", "case " + std::to_string(c) + " is given twice");
        byCase[c] = r.String("text");
    }
    // Counting up to the number of distinct cases finds gaps: cases 1, 2 and 4 make three, and 3
    // is reported.
    for (int c = 1; c <= static_cast<int>(byCase.size()); ++c)
        if (!byCase.count(c)) tips.Head().Fail("tip case " + std::to_string(c) + " is missing");
    // The map iterates in ascending order, which puts case c at tips_[c - 1].
    for (auto& [c, text] : byCase) t.tips_.push_back(text);
    return t;
}

const ShopTable& ShopTable::Game() {
    // Read again when the data folder changes (tests point it at their own files).
    static std::unique_ptr<ShopTable> game;
    static std::string from;
    const std::string path = DataPath("shop.json");
    if (!game || from != path) {
        // Replacing the table destroys the former one, so references and entry pointers taken from
        // it must not be kept across a change of folder.
        game = std::make_unique<ShopTable>(Load(path, DataPath("tips.json"), ItemCatalogue::Game()));
        from = path;
    }
    return *game;
}

int ShopTable::UnlockIndex(int savedLevel) const {
    // A level outside the table, such as the 0 read when none is saved, opens the first slot.
    if (savedLevel < 1 || savedLevel > static_cast<int>(unlock_.size())) return 0;
    return unlock_[savedLevel - 1];
}

const std::string& ShopTable::Tip(int tipCase) const {
    // Static, so the returned reference stays valid after the call.
    static const std::string none;
    if (tipCase < 1 || tipCase > static_cast<int>(tips_.size())) return none;
    return tips_[tipCase - 1];
}

}  // namespace ls
