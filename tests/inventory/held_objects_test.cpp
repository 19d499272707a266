// The items in the player's hand: every catalogue row has its one held object under the player's
// hand, hidden until it is equipped and carrying the row's weapon number; equipping an item shows
// exactly the held objects of its number; the item stays in the drawn hand while the arm swings and
// turns round with the player. The game's own wiring (the equipment list of the level scenes) is
// checked on a real day; the hand's movement on a small scene around the real player template.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "inventory/catalogue/catalogue.h"
#include "inventory/equipment_manager.h"
#include "platform/core/engine.h"
#include "platform/core/layers.h"
#include "platform/core/log.h"
#include "platform/core/scene_loader.h"
#include "platform/core/settings.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/physics/physics_system.h"
#include "platform/render/shape_art.h"
#include "platform/view/view.h"
#include "player/player_movement.h"
#include "support/engine_test.h"
#include "weapons/weapon_table.h"

using namespace ls;
namespace fs = std::filesystem;

namespace {

const std::string kAssets = LS_SOURCE_ASSET_DIR;

std::vector<const CatalogueItem*> HeldItems() {
    std::vector<const CatalogueItem*> out;
    for (const CatalogueItem& it : ItemCatalogue::Game().Items())
        if (it.kind != ItemKind::Empty) out.push_back(&it);
    return out;
}

class HeldObjectsTest : public lstest::ScratchAssetsTest {
  protected:
    HeldObjectsTest() : ScratchAssetsTest("held") {}

    void SetUp() override {
        ResetWorld();
        Layers::Load(kAssets + "/data/layers.json");
        PhysicsSystem::Install();
    }

    /// The game's day 1, as the build list loads it.
    void LoadDay1() {
        Engine::Get().LoadBuildList(kAssets);
        const SceneInfo* info = Engine::Get().FindScene("Day_1");
        ASSERT_NE(info, nullptr);
        Engine::Get().LoadSceneNow(*info);
        Frames(2);
    }

    /// A floor, the player's template on it, a joystick and an equipment manager whose list holds
    /// every held object in catalogue order, closed by "PustoSlot".
    void LoadHandScene() {
        MakeScratchFolder();
        BorrowTemplates({"player"});
        UseScratchFolder();
        std::string guns;
        for (const CatalogueItem* it : HeldItems()) guns += "\"@" + it->held + "\",";
        std::ofstream(dir_ / "scenes/hand.json") << R"({"version":1,"objects":[
          {"name":"AudioManager","components":[{"type":"AudioManager"}]},
          {"name":"Floor","tag":"Stock1","layer":"Ground","position":[0,-0.5],
           "components":[{"type":"BoxCollider2D","size":[60,1]}]},
          {"name":"Player","template":"player","position":[0,0]},
          {"name":"GameManager","components":[{"type":"EquipmentManager","ObjGuns":[)" +
                                                        guns + R"("@PustoSlot"]}]},
          {"name":"Canvas","components":[{"type":"Canvas"}],"children":[
            {"name":"Fixed Joystick","components":[{"type":"RectTransform"},{"type":"Joystick"}]}]}]})";
        Engine::Get().LoadSceneFile("hand.json", 12);
        Frames(3);
    }

    static void Equip(const std::string& item) {
        EquipmentManager::instance()->Equip(ItemCatalogue::Game().Get(item));
    }
    /// Where the player's front hand is drawn this frame (world units).
    static Vec2 DrawnHand() {
        GameObject* p = Obj("Player");
        const ShapeArt& art = *p->GetComponent<SpriteRenderer>()->Art();
        const Pose* pose = p->GetComponent<Animator>()->PoseFor(art);
        const Matrix2D m = ComputePartTransforms(art, pose ? *pose : Pose{})[art.FindPart("forearmFront")];
        return p->TransformPoint(m.Apply({0.02f, 0.885f}));  // the fist at the end of the forearm
    }
};

TEST_F(HeldObjectsTest, EveryItemHasOneHiddenHeldObjectUnderItsHandWithItsNumber) {
    LoadDay1();
    GameObject* player = Obj("Player");
    ASSERT_NE(player, nullptr);
    std::map<std::string, std::vector<GameObject*>> byName;
    ForEachInTree(player, [&](GameObject* o) { byName[o->name].push_back(o); });

    for (const CatalogueItem* it : HeldItems()) {
        SCOPED_TRACE(it->name);
        ASSERT_EQ(byName[it->held].size(), 1u) << it->held;
        GameObject* o = byName[it->held][0];
        EXPECT_FALSE(o->activeSelf());
        const WeaponRow* row = WeaponTable::Game().Find(it->held);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(o->parent()->name, row->rifle ? "RifleAnchor" : "HandAnchor");
        AttackParam* ap = o->GetComponent<AttackParam>();
        ASSERT_NE(ap, nullptr);
        EXPECT_EQ(ap->kakoyPoriadokOrushiya, it->weapon);
        SpriteRenderer* sr = o->GetComponent<SpriteRenderer>();
        ASSERT_NE(sr, nullptr);
        ASSERT_NE(sr->Art(), nullptr);
        EXPECT_FALSE(sr->Art()->placeholder) << sr->sprite;
        ASSERT_GE(o->childCount(), 1u);
        EXPECT_EQ(o->GetChild(0)->components().size(), 0u)
            << "first its point (muzzle, tip, where a throw leaves)";
    }
    ASSERT_EQ(byName["PustoSlot"].size(), 1u);

    // The level's equipment list: every held object in catalogue order, then the empty slot.
    EquipmentManager* em = EquipmentManager::instance();
    ASSERT_NE(em, nullptr);
    const std::vector<const CatalogueItem*> items = HeldItems();
    ASSERT_EQ(em->ObjGuns.size(), items.size() + 1);
    for (size_t i = 0; i < items.size(); ++i) EXPECT_EQ(em->ObjGuns[i].Get(), byName[items[i]->held][0]);
    EXPECT_EQ(em->ObjGuns.back().Get(), byName["PustoSlot"][0]);
}

TEST_F(HeldObjectsTest, EquippingShowsExactlyTheHeldObjectOfTheItem) {
    LoadHandScene();
    EquipmentManager* em = EquipmentManager::instance();
    ASSERT_NE(em, nullptr);
    for (const CatalogueItem* it : HeldItems()) {
        SCOPED_TRACE(it->name);
        em->Equip(*it);  // looked at at once: with no inventory the held-item controller puts some away
        std::vector<std::string> shown;
        for (const Handle<GameObject>& h : em->ObjGuns)
            if (h.Get() && h.Get()->activeInHierarchy()) shown.push_back(h.Get()->name);
        EXPECT_EQ(shown, std::vector<std::string>{it->held});
        EXPECT_EQ(em->InHand(), it->name);
    }
    Equip("PustoSlot");  // the empty slot leaves the hand as it was
    EXPECT_TRUE(Obj("TimerInHand")->activeSelf());
}

TEST_F(HeldObjectsTest, TheItemStaysInTheHandAndTurnsWithThePlayer) {
    LoadHandScene();
    GameObject* player = Obj("Player");
    Equip("Byta");
    GameObject* bat = Obj("Byta1InHand");
    GameObject* tip = bat->GetChild(0);
    Frames(2);
    EXPECT_NEAR((bat->position() - DrawnHand()).Length(), 0, 1e-3);
    EXPECT_GT(tip->position().x, bat->position().x);  // raised forward, facing right
    EXPECT_GT(tip->position().y, bat->position().y);

    // Running left: the arm swings and the player turns; the bat stays in the fist all the way.
    Input::Get().InjectStick(-1, 0);
    float lowest = 1e9f, highest = -1e9f;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        ASSERT_NEAR((bat->position() - DrawnHand()).Length(), 0, 1e-3) << "frame " << i;
        const float x = bat->position().x - player->position().x;
        lowest = std::min(lowest, x), highest = std::max(highest, x);
    }
    EXPECT_GT(highest - lowest, 0.2f) << "the hand swings with the run";
    Input::Get().ClearStick();
    Frames(30);
    EXPECT_TRUE(bat->IsFlippedX());
    EXPECT_LT(tip->position().x, bat->position().x);  // still raised forward, now facing left
    EXPECT_GT(tip->position().y, bat->position().y);

    // A gun's muzzle points the way the player faces.
    Equip("Revolver");
    Frames(1);
    GameObject* muzzle = Obj("RevolverInHand")->GetChild(0);
    EXPECT_EQ(muzzle->name, "firePoint");
    EXPECT_NEAR(muzzle->right().x, -1, 0.01);  // level, give or take the idle sway
    EXPECT_LT(muzzle->position().x, Obj("RevolverInHand")->position().x);
    Input::Get().InjectStick(1, 0);
    Frames(20);
    Input::Get().ClearStick();
    Frames(30);
    EXPECT_NEAR(muzzle->right().x, 1, 0.01);
    EXPECT_GT(muzzle->position().x, Obj("RevolverInHand")->position().x);
}

TEST_F(HeldObjectsTest, LongGunsSitInBothHandsAtTheShoulder) {
    LoadHandScene();
    Equip("Ak47");
    GameObject* gun = Obj("Ak47InHand");
    PlayerMovement* pm = Obj("Player")->GetComponent<PlayerMovement>();
    for (int i = 0; i < 30; ++i) {
        pm->isWeaponRifleInHand = true;  // what the held-item controller sets for a long gun
        Frames(1);
    }
    EXPECT_EQ(Obj("Player")->GetComponent<Animator>()->CurrentAnimation(), "rifle_idle");
    EXPECT_NEAR((gun->position() - DrawnHand()).Length(), 0, 1e-3);
    const Vec2 shoulder = Obj("Player")->TransformPoint({0.02f, 1.4f});
    EXPECT_NEAR(gun->position().y, shoulder.y, 0.1f);
    EXPECT_EQ(gun->GetChild(0)->name, "firePoint1");
    EXPECT_GT(gun->GetChild(0)->position().x, gun->position().x + 0.4f);  // the muzzle well ahead
}

}  // namespace
