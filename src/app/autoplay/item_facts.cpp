#include "app/autoplay/item_facts.h"

#include <algorithm>
#include <map>
#include <string>

#include "platform/core/data_table.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/core/scene_loader.h"
#include "weapons/weapon_table.h"

namespace ls::autoplay {
namespace {

// What a player learns from the shop's cards and a few fights: the harm a press does and how much
// of the counter it spends. Read from the game's tables, so it follows the numbers as they are tuned.
struct PressFacts {
    float damage = 0;  // every pellet of a spread counted; a beam's harm
    int step = 1;      // counter units a press spends
};

// The harm one shot of a projectile template does: the "damage" of its first component that gives
// one, read as the scene loader reads it when the shot is made (a bad value names the template
// file, the component and the field).
float ProjectileDamage(const std::string& templ) {
    const std::string& assetDir = Engine::Get().assetDir();
    const nlohmann::json object = SceneLoader::TemplateJson(templ, assetDir);
    if (!object.contains("components") || !object["components"].is_array()) return 0;
    LoadContext ctx;
    ctx.file = assetDir + "/templates/" + templ + ".json";
    ctx.assetDir = assetDir;
    const std::string name =
        object.contains("name") && object["name"].is_string() ? object["name"].get<std::string>() : "";
    size_t index = 0;
    for (const nlohmann::json& c : object["components"]) {
        const size_t at = index++;
        if (!c.is_object() || !c.contains("damage")) continue;
        const std::string type =
            c.contains("type") && c["type"].is_string() ? c["type"].get<std::string>() : "";
        ctx.path = {"objects[0] '" + name + "'", "components[" + std::to_string(at) + "] '" + type + "'",
                    "damage"};
        int damage = 0;
        FieldCodec<int>::Read(c["damage"], damage, ctx);
        return static_cast<float>(damage);
    }
    return 0;
}

const std::map<std::string, PressFacts>& Facts() {
    // Read once per table file (a run, or a test, may point the game at other tables).
    static std::string readFrom;
    static std::map<std::string, PressFacts> facts;
    const std::string from = DataPath("weapons.json") + "|" + Engine::Get().assetDir();
    if (from == readFrom) return facts;
    std::map<std::string, PressFacts> f;
    for (const WeaponRow& row : WeaponTable::Game().Rows()) {
        PressFacts p;
        p.damage = static_cast<float>(std::max(row.damage, row.beamDamage));
        if (!row.bullets.empty())
            p.damage =
                ProjectileDamage(row.bullets[0]) * static_cast<float>(std::max<size_t>(row.spread.size(), 1));
        p.step = std::max(1, row.step);
        f[row.held] = p;
    }
    facts = std::move(f);
    readFrom = from;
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
