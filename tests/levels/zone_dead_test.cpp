// The kill zone: a body tagged "Player" that enters it dies; other bodies pass.
#include "levels/level_fixture.h"

using namespace ls;

using ZoneDeadTest = lstest::LevelTest;

TEST_F(ZoneDeadTest, KillZoneKillsThePlayerOnly) {
    Write("scenes/zone.json", R"({"version": 1, "objects": [
      {"name": "Pit", "position": [0, 0], "components": [
        {"type": "BoxCollider2D", "isTrigger": true, "size": [2, 2]}, {"type": "ZoneDead"}]},
      {"name": "Player", "tag": "Player", "position": [5, 0], "components": [
        {"type": "Rigidbody2D", "gravityScale": 0}, {"type": "BoxCollider2D", "size": [1, 1]},
        {"type": "PlayerHealth", "maxHealth": 100}]},
      {"name": "Crate", "tag": "Enemy", "position": [-5, 0], "components": [
        {"type": "Rigidbody2D", "gravityScale": 0}, {"type": "BoxCollider2D", "size": [1, 1]},
        {"type": "PlayerHealth"}]}]})");
    Engine::Get().LoadSceneFile("zone.json", 12);
    Frames(5);
    auto* player = Comp<PlayerHealth>("Player");
    auto* crate = Comp<PlayerHealth>("Crate");
    Obj("Crate")->SetPosition({0, 0});
    Frames(5);
    EXPECT_EQ(crate->currentHealth, 100);  // not tagged "Player": passes unharmed
    EXPECT_FALSE(PlayerHealth::deadOr);
    Obj("Player")->SetPosition({0, 0.5f});
    Frames(5);
    EXPECT_EQ(player->currentHealth, 0);  // 100 damage on entering: health is capped at 100
    EXPECT_TRUE(PlayerHealth::deadOr);
    Frames(30);
    EXPECT_EQ(player->currentHealth, 0);  // once on entering, not on every step inside
}
