#pragma once
// Shared fixture of the player tests: a scratch asset folder that borrows the game's player
// templates, sprites and layer names, small scenes written by each test around the real player
// template, and helpers to step frames with the stick, keys and attack button held.
#include <map>
#include <string>

#include "platform/input/input.h"
#include "platform/physics/rigidbody2d.h"
#include "player/character_controller_2d.h"
#include "player/player_health.h"
#include "player/player_movement.h"
#include "support/engine_test.h"
#include "zombies/trigger_stock.h"

namespace lstest {

inline const char* const kPlayerSounds[] = {"pain1",     "pain2",        "armorFallen", "diedPlayer",
                                            "coinsDrop", "Dizzy",        "iceBrake",    "Ambient",
                                            "WinLevel",  "MusicBasement"};

inline std::string SoundList() {
    std::string s;
    for (const char* n : kPlayerSounds) s += std::string(s.empty() ? "" : ",") + R"({"name":")" + n + "\"}";
    return s;
}

/// The route flags of the house's ladder-end triggers by name: each trigger's own storey flags and
/// the between-storey pairs.
inline const std::map<std::string, bool ls::TriggerStock::*>& RouteFlags() {
    using ls::TriggerStock;
    static const std::map<std::string, bool TriggerStock::*> flags = {
        {"canSendStock2L", &TriggerStock::canSendStock2L},
        {"canSendStock3L", &TriggerStock::canSendStock3L},
        {"canSendStock4L", &TriggerStock::canSendStock4L},
        {"canSendStock5L", &TriggerStock::canSendStock5L},
        {"canSendStock2R", &TriggerStock::canSendStock2R},
        {"canSendStock3R", &TriggerStock::canSendStock3R},
        {"canSendStock4R", &TriggerStock::canSendStock4R},
        {"canSendStock5R", &TriggerStock::canSendStock5R},
        {"canSendDach", &TriggerStock::canSendDach},
        {"meshetash1Otkluchaem2", &TriggerStock::meshetash1Otkluchaem2},
        {"meshetash2Otkluchaem4", &TriggerStock::meshetash2Otkluchaem4},
        {"meshetash3Otkluchaem6", &TriggerStock::meshetash3Otkluchaem6},
        {"meshetash4Otkluchaem8", &TriggerStock::meshetash4Otkluchaem8},
    };
    return flags;
}

class PlayerTest : public ScratchAssetsTest {
  protected:
    PlayerTest() : ScratchAssetsTest("player") {}

    void SetUp() override {
        ResetWorld(11);
        AddSilentClips(kPlayerSounds);
        MakeScratchFolder();
        BorrowTemplates({"player"});
        UseScratchFolder();
    }

    /// A flat floor tagged `floorTag` (layer Ground) from x -20 to 20 with its top at y 0, the
    /// player template standing at (x, 0), a joystick and an audio manager, plus `objects`
    /// (comma-led JSON array items).
    std::string FlatScene(float x = 0, const std::string& floorTag = "Stock1",
                          const std::string& objects = "", const std::string& playerOverrides = "") {
        return R"({"version":1,"objects":[
          {"name":"AudioManager","components":[{"type":"AudioManager","sounds":[)" +
               SoundList() + R"(]}]},
          {"name":"Floor","tag":")" +
               floorTag + R"(","layer":"Ground","position":[0,-0.5],
           "components":[{"type":"BoxCollider2D","size":[40,1]}]},
          {"name":"Player","template":"player","position":[)" +
               Num(x) + R"(,0])" + playerOverrides + R"(},
          {"name":"Canvas","components":[{"type":"Canvas"}],"children":[
            {"name":"Fixed Joystick","components":[{"type":"RectTransform"},{"type":"Joystick"}]}]})" +
               objects + "]}";
    }
    /// The interface objects the player's template refers to (comma-led JSON array items).
    static std::string Hud() {
        return R"(,{"name":"HudCanvas","components":[{"type":"Canvas"}],"children":[
          {"name":"HealthBar","components":[{"type":"RectTransform"},{"type":"Slider","maxValue":100,"value":100},
            {"type":"HealthBar","gradient":[{"t":0,"color":"#ff0000"},{"t":1,"color":"#00ff00"}]}]},
          {"name":"ArmorBar","active":false,"components":[{"type":"RectTransform"},{"type":"Slider","maxValue":100,"value":100},
            {"type":"HealthBar","gradient":[{"t":0,"color":"#000080"},{"t":1,"color":"#8080ff"}]}]},
          {"name":"ButtonFire","components":[{"type":"RectTransform"},{"type":"Button"}]},
          {"name":"RoundForWeapon","components":[{"type":"RectTransform"}]},
          {"name":"InventoryBar","components":[{"type":"RectTransform"}]},
          {"name":"Messenger","components":[{"type":"RectTransform"}],"children":[
            {"name":"MessengerText","components":[{"type":"RectTransform"},{"type":"Text"}]}]},
          {"name":"GameOver","active":false,"components":[{"type":"RectTransform"}]}]})";
    }
    /// Loads a scene text as build index `level`.
    void Load(const std::string& scene, int level = 12) { LoadSceneText(scene, level); }

    void Stick(float h, float v) { ls::Input::Get().InjectStick(h, v); }
    void Release() { ls::Input::Get().ClearStick(); }

    static std::string Num(float v) { return std::to_string(v); }

    ls::GameObject* Player() const { return Obj("Player"); }
    ls::PlayerHealth* Health() const { return Player()->GetComponent<ls::PlayerHealth>(); }
    ls::PlayerMovement* Movement() const { return Player()->GetComponent<ls::PlayerMovement>(); }
    ls::CharacterController2D* Controller() const {
        return Player()->GetComponent<ls::CharacterController2D>();
    }
    ls::Rigidbody2D* Body() const { return Player()->GetComponent<ls::Rigidbody2D>(); }
};

}  // namespace lstest
