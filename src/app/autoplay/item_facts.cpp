#include "app/autoplay/item_facts.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/core/data_table.h"
#include "platform/core/engine.h"

namespace ls::autoplay {
namespace {

// What a player learns from the shop's cards and a few fights: the harm a press does and how much
// of the counter it spends. Read from the game's tables, so it follows the numbers as they are tuned.
struct PressFacts {
    float damage = 0;  // every pellet of a spread counted; a beam's harm
    int step = 1;      // counter units a press spends
};

float ProjectileDamage(const std::string& templ) {
    std::ifstream t(Engine::Get().assetDir() + "/templates/" + templ + ".json");
    nlohmann::json j = nlohmann::json::parse(t, nullptr, false);
    if (j.is_discarded()) return 0;
    // The first "damage" of the template's components.
    float found = 0;
    std::function<bool(const nlohmann::json&)> walk = [&](const nlohmann::json& n) {
        if (n.is_object()) {
            if (n.contains("damage") && n["damage"].is_number()) {
                found = n["damage"].get<float>();
                return true;
            }
            for (const auto& [k, v] : n.items())
                if (walk(v)) return true;
        } else if (n.is_array()) {
            for (const auto& v : n)
                if (walk(v)) return true;
        }
        return false;
    };
    walk(j);
    return found;
}

const std::map<std::string, PressFacts>& Facts() {
    // Read once per table file (a run, or a test, may point the game at other tables).
    static std::string readFrom;
    static std::map<std::string, PressFacts> facts;
    const std::string file = DataPath("weapons.json");
    if (file == readFrom) return facts;
    readFrom = file;
    facts = [&] {
        std::map<std::string, PressFacts> f;
        std::ifstream in(file);
        nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        if (j.is_discarded() || !j.is_object() || !j.contains("rows") || !j["rows"].is_array()) return f;
        for (const auto& row : j["rows"]) {
            if (!row.is_object() || !row.contains("name") || !row["name"].is_string()) continue;
            PressFacts p;
            auto number = [&](const char* key) {
                return row.contains(key) && row[key].is_number() ? row[key].get<float>() : 0.0f;
            };
            p.damage = std::max(number("damage"), number("beamDamage"));
            if (row.contains("bullets") && row["bullets"].is_array() && !row["bullets"].empty() &&
                row["bullets"][0].is_string()) {
                const size_t pellets =
                    row.contains("spread") && row["spread"].is_array() ? row["spread"].size() : 1;
                p.damage = ProjectileDamage(row["bullets"][0].get<std::string>()) *
                           static_cast<float>(std::max<size_t>(pellets, 1));
            }
            p.step = std::max(1, static_cast<int>(number("step")));
            f[row["name"].get<std::string>()] = p;
        }
        return f;
    }();
    return facts;
}

const PressFacts* FactsOf(const CatalogueItem& it) {
    auto found = Facts().find(it.held);
    return found == Facts().end() ? nullptr : &found->second;
}

}  // namespace

bool IsMelee(const CatalogueItem& it) {
    return it.kind == ItemKind::Melee && it.coins > 0;
}
bool IsMedical(const CatalogueItem& it) {
    return it.name == "Aptechka" || it.name == "Pills";
}
float PressDamage(const CatalogueItem& it) {
    const PressFacts* f = FactsOf(it);
    return f ? f->damage : 0;
}

/// Guns: the firearms, and the beam of the laser cannon.
bool IsGun(const CatalogueItem& it) {
    if (it.kind == ItemKind::Firearm) return true;
    return it.name == "LaserPushka";
}

// The harm one coin buys: a purchase's presses times the harm of a press.
float DamagePerCoin(const CatalogueItem& it) {
    const PressFacts* f = FactsOf(it);
    if (it.coins <= 0 || !f) return 0;
    return f->damage * static_cast<float>(std::max(it.amount, 1)) / static_cast<float>(f->step) /
           static_cast<float>(it.coins);
}

// The harm a full slot holds: its cap's presses times the harm of a press.
float SlotWorth(const CatalogueItem& it) {
    const PressFacts* f = FactsOf(it);
    if (!f) return 0;
    return f->damage * static_cast<float>(std::max(it.cap, it.amount)) / static_cast<float>(f->step);
}

}  // namespace ls::autoplay
