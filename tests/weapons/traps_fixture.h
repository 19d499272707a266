#pragma once
// Fixture of the placed-trap and barricade tests: the zombie tests' flat ground, with the trap and
// device sounds in the audio manager, a sturdy zombie and small effect templates.
#include <string>
#include <vector>

#include "../zombies/zombie_fixture.h"
#include "platform/core/game_object.h"

namespace lstest {

inline const char* kTrapSounds[] = {
    "BearTrap",     "ElectricTrap",  "Molotov",       "cameraTrap", "iceTrapExplosion",
    "ClaymoreDrop", "ClaymoreLaser", "Microwave",     "WoodHit",    "WoodBundle",
    "WoodBuilding", "duckSound",     "granatometExp", "pushkaExp",  "Firework",
    "FuseBomba",    "Dwarf"};

class TrapTest : public ZombieTest {
  protected:
    void SetUp() override {
        ZombieTest::SetUp();
        for (const char* n : kTrapSounds)
            if (!ls::AudioSystem::Get().HasClip(n))
                ls::AudioSystem::Get().AddClip({n, 22050, std::vector<int16_t>(64, 0)});
        // A zombie that lives through any trap, and a barricade-touching point at its front.
        std::string tmpl = ZombieTemplate();
        const std::string anchor = R"({"name":"GroundCheck","position":[0,0.04]},)";
        tmpl.insert(
            tmpl.find(anchor) + anchor.size(),
            R"({"name":"barrikadePoint","layer":"Enemy","position":[0.3,0.9],"components":[{"type":"BoxCollider2D","isTrigger":true,"size":[0.3,1.2]},{"type":"barrikadePoint"}]},)");
        const std::string health = R"("maxHealth":10,)";
        tmpl.replace(tmpl.find(health), health.size(), R"("maxHealth":500,)");
        Write("templates/zombie.json", tmpl);
        for (const char* t : {"fx", "zone"})
            Write(std::string("templates/") + t + ".json",
                  std::string(R"({"version":1,"object":{"name":")") + t + R"("}})");
    }
    /// FlatScene with the trap sounds listed too.
    std::string TrapScene(float playerX, const std::string& objects = "") {
        std::string s = FlatScene(playerX, "Stock1", objects);
        std::string sounds;
        for (const char* n : kTrapSounds) sounds += std::string(R"({"name":")") + n + "\"},";
        s.insert(s.find(R"("sounds":[)") + 10, sounds);
        return s;
    }
    /// One object named `name` at x (feet on the floor) with a single component.
    static std::string Device(const std::string& name, float x, const std::string& component,
                              const std::string& extra = "") {
        return R"(,{"name":")" + name + R"(","position":[)" + std::to_string(x) + R"(,0],"components":[)" +
               component + "]" + extra + "}";
    }
    int Health(ls::GameObject* z) const { return z->GetComponent<ls::Enemy>()->maxHealth; }
    bool Held(ls::GameObject* z) const { return z->GetComponent<ls::EnemyAI>()->dead; }
};

}  // namespace lstest
