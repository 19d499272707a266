#pragma once
// Shared fixture of the weapon tests: a scratch asset folder with the game's player, projectile and
// effect templates, a standing test zombie, and a small scene (floor, inventory, the fight HUD, the
// player with every held object of the table under it, inactive) that each test extends with its
// zombies. Held objects are put in the hand by activating them, as the equipment does.
#include <set>
#include <string>
#include <vector>

#include "inventory/catalogue/catalogue.h"
#include "inventory/inventory.h"
#include "levels/count_enemy.h"
#include "platform/input/input.h"
#include "platform/ui/widgets.h"
#include "support/engine_test.h"
#include "weapons/weapon.h"
#include "weapons/weapon_table.h"
#include "zombies/enemy.h"

namespace lstest {

/// The sounds the weapon code plays, plus what zombies and the player play when hit.
inline std::vector<std::string> WeaponSounds() {
    std::set<std::string> names = {"zombiePain1", "zombiePain2", "zombieDeath", "Dizzy",
                                   "coinsDrop",   "pain1",       "pain2",       "ShurikenTarget",
                                   "Darts1",      "Darts2",      "Darts3",      "granatometExp",
                                   "pushkaExp",   "iceFreezing", "muha",        "muha2"};
    for (const ls::WeaponRow& r : ls::WeaponTable::Game().Rows())
        for (const std::string* s : {&r.pressSound, &r.emptySound, &r.reloadSound, &r.shotSound,
                                     &r.burstSound, &r.swingSound, &r.hitSound, &r.breakSound, &r.heldSound})
            if (!s->empty()) names.insert(*s);
    return {names.begin(), names.end()};
}

/// A zombie that stands still: its health and the status visuals the weapons switch.
inline std::string StandingZombie(int health) {
    return R"({"version":1,"object":{"name":"TestZombie","tag":"Enemy","layer":"Enemy","components":[
      {"type":"Enemy","maxHealth":)" +
           std::to_string(health) +
           R"(,"flameEffect":"@flameEffect","iceTrap":"@iceTrap","iceTombBrocken":"@iceTombBrocken","net":"@net",
       "arrowBow1":"@arrowBow1","arrowBow2":"@arrowBow2","arrowBow3":"@arrowBow3",
       "arrowArbalet1":"@arrowArbalet1","arrowArbalet2":"@arrowArbalet2","arrowArbalet3":"@arrowArbalet3"},
      {"type":"Animator"},
      {"type":"Rigidbody2D","mass":1,"constraints":5},
      {"type":"BoxCollider2D","size":[0.5,1.7],"offset":[0,0.85],"friction":0}],
     "children":[
      {"name":"flameEffect","active":false},{"name":"iceTrap","active":false},{"name":"iceTombBrocken","active":false},
      {"name":"net","active":false},
      {"name":"arrowBow1","active":false},{"name":"arrowBow2","active":false},{"name":"arrowBow3","active":false},
      {"name":"arrowArbalet1","active":false},{"name":"arrowArbalet2","active":false},{"name":"arrowArbalet3","active":false}]}})";
}

class WeaponTest : public ScratchAssetsTest {
  protected:
    WeaponTest() : ScratchAssetsTest("weapons") {}

    void SetUp() override {
        ResetWorld(5);
        ls::CountEnemy::enemyCount = 0;
        AddSilentClips(WeaponSounds());
        MakeScratchFolder();
        BorrowTemplates({"player", "proj_"});
        UseScratchFolder();
        Write("templates/zombie.json", StandingZombie(1000));
    }

    /// The player at the origin facing right, every held object under it (inactive), the HUD the
    /// controller shows, an inventory, and `objects` (comma-led JSON array items).
    std::string Scene(const std::string& objects = "") {
        // The held objects are the player template's; the parts of a few are added here.
        std::string held = R"({"name":"HeldParts"})";
        for (const char* part :
             {"fullArbaletInHand", "emptyArbaletInHand", "fullBowInHand", "emptyBowInHand",
              "granatometGranataInHand", "dartsInHandBul1", "dartsInHandBul2", "dartsInHandBul3"})
            held += std::string(R"(,{"name":")") + part + R"(","active":false})";
        std::string sounds;
        for (const std::string& n : WeaponSounds())
            sounds += std::string(sounds.empty() ? "" : ",") + R"({"name":")" + n + "\"}";
        return R"({"version":1,"objects":[
          {"name":"AudioManager","components":[{"type":"AudioManager","sounds":[)" +
               sounds + R"(]}]},
          {"name":"Floor","tag":"Stock1","layer":"Ground","position":[0,-0.5],
           "components":[{"type":"BoxCollider2D","size":[60,1]}]},
          {"name":"GameManager","components":[{"type":"Inventory"}]},
          {"name":"Player","template":"player","position":[0,0],"children":[)" +
               held + R"(]},
          {"name":"Canvas","components":[{"type":"Canvas"}],"children":[
            {"name":"ButtonFire","components":[{"type":"RectTransform"},{"type":"Button"},{"type":"AttackButtonKeys"}]},
            {"name":"RoundForWeapon","active":false,"components":[{"type":"RectTransform"}],"children":[
              {"name":"RoundText","components":[{"type":"RectTransform"},{"type":"Text"}]},
              {"name":"MagazineRow","components":[{"type":"RectTransform"}]}]},
            {"name":"StrongUp","active":false,"components":[{"type":"RectTransform"}],"children":[
              {"name":"StrongBar","components":[{"type":"RectTransform"},{"type":"Slider","maxValue":100,"value":100},
                {"type":"StrongBar"}]}]}]})" +
               objects + "]}";
    }
    /// A standing zombie at (x, 0) named `name`.
    static std::string Zombie(const std::string& name, float x) {
        return R"(,{"name":")" + name + R"(","template":"zombie","position":[)" + std::to_string(x) + ",0]}";
    }
    /// Loads a scene text as build index `level` and runs its first frames (the inventory's start).
    void Load(const std::string& scene, int level = 12) {
        LoadSceneText(scene, level);
        Frames(2);
    }

    /// One press of the attack button (Space / the scripted fire), released the next frame.
    void Fire() {
        for (bool down : {true, false}) {
            ls::Input::Get().BeginFrame();
            ls::Input::Get().InjectFire(down);
            ls::Engine::Get().Frame(1.0f / 60);
        }
    }

    ls::Weapon* Weapon() const { return Obj("Player")->GetComponent<ls::Weapon>(); }
    ls::Inventory* Inv() const { return ls::Inventory::instance.Get(); }
    int Health(const std::string& zombie) const {
        ls::GameObject* z = Obj(zombie);
        return z ? z->GetComponent<ls::Enemy>()->maxHealth : -1;
    }
    /// Puts the item in the hand: its held object is the only one shown; it is carried with `count`.
    void Hold(const std::string& item, int count) {
        const ls::CatalogueItem& it = ls::ItemCatalogue::Game().Get(item);
        for (const ls::WeaponRow& r : ls::WeaponTable::Game().Rows())
            if (ls::GameObject* o = Obj(r.held)) o->SetActive(r.held == it.held);
        if (!Inv()->Contains(item)) Inv()->UnAddOldItem(it);
        Inv()->SetCount(item, count);
    }
    std::string RoundText() const {
        ls::GameObject* t = Obj("RoundText");
        return t ? t->GetComponent<ls::Text>()->text : "";
    }
};

}  // namespace lstest
