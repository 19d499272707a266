// Firearms through the engine: a press of the attack button with a gun in hand and a zombie in
// front of the player fires the gun's shot, which hurts the zombie by the shot's damage and takes
// its cartridges from the inventory; the last one hands the gun back.
#include "player/player_health.h"
#include "weapon_fixture.h"

namespace lstest {
namespace {

// Loads a scene with a zombie of 1000 health, puts a gun with a given count in hand, presses
// attack and compares the zombie's loss with the cartridges spent. One table of guns drives both
// the ordinary shot and the last-cartridge test, and the remaining tests cover magazines, reload
// delays, obstacles, beams and bursts. The usual order is Load, Hold, a couple of frames, Fire,
// then a Run long enough for the shot to land. A press is a flag, attack, that stays set until a
// gun takes it, and several tests depend on that.
struct GunCase {
    const char* item;
    int count;          // cartridges (charge units for the laser cannon) before the press
    int damage;         // the zombie's loss
    int countAfter;     // after the press
    const char* shown;  // the counter display after the press
    float at = 4.5f;    // the zombie's distance (the shotguns' fans are close enough to all hit)
};

// One press of every firearm at a zombie 4 units ahead.
const GunCase kGuns[] = {
    {"Revolver", 12, 40, 11, "11"},     {"ShotGun", 4, 80, 3, "3", 2.5f},
    {"Mauser", 20, 35, 19, "19"},       {"PistolDark", 7, 30, 6, "6"},
    {"PistolGreen", 17, 25, 16, "16"},  {"ShotgunBliz", 8, 72, 7, "7", 2.5f},
    {"Ak47", 31, 30, 30, "30"},         {"Uzi", 32, 20, 31, "31"},
    {"Winchester", 5, 80, 4, "4"},      {"Sniper", 5, 150, 4, "4"},
    {"Arbalet", 5, 35, 4, "4"},         {"Bow", 5, 30, 4, "4"},
    {"Darts", 3, 30, 2, "2"},           {"Granatomet", 3, 120, 2, "2"},
    {"Pushka", 3, 200, 2, "2"},         {"LaserPistolet", 6, 40, 5, "5"},
    {"LaserPushka", 300, 50, 290, "3"},
};

// The Ak47 gets 31 cartridges because at that count its burst is a single shot, as the last test
// checks, so a loss of 30 and a remainder of 30 hold for any random draw.
TEST_F(WeaponTest, EveryFirearmHurtsTheZombieAndSpendsItsCartridge) {
    for (const GunCase& g : kGuns) {
        SCOPED_TRACE(g.item);
        // Events are cleared for each gun so that the sound counts below belong to this gun's
        // press alone.
        ls::AudioSystem::Get().ClearEvents();
        Load(Scene(Zombie("Zombie", g.at)));
        Hold(g.item, g.count);
        Frames(2);
        EXPECT_TRUE(Shown("RoundForWeapon"));
        Fire();
        Run(1.5);
        EXPECT_EQ(Health("Zombie"), 1000 - g.damage);
        EXPECT_EQ(Inv()->Count(g.item), g.countAfter);
        // The display need not equal the count: the laser cannon drops from 300 to 290 units and
        // shows 3.
        EXPECT_EQ(RoundText(), g.shown);
        EXPECT_TRUE(Inv()->Contains(g.item)) << "cartridges are left: the gun stays in hand";
        const ls::WeaponRow* row = ls::WeaponTable::Game().FindItem(g.item);
        // The expected sounds come from the game's weapon table rather than kGuns. A row with no
        // sound is not checked, and the Ak47's shot sound is left out of the count.
        if (!row->shotSound.empty() && row->action != "ak47") {
            EXPECT_EQ(Plays(row->shotSound), 1);
        }
        if (!row->pressSound.empty()) {
            EXPECT_EQ(Plays(row->pressSound), 1);
        }
    }
}

TEST_F(WeaponTest, TheLastCartridgeIsFiredAndTheGunIsHandedBack) {
    for (const GunCase& g : kGuns) {
        SCOPED_TRACE(g.item);
        Load(Scene(Zombie("Zombie", g.at)));
        // The laser cannon spends 10 units a press, as 300 to 290 shows in the table, so its last
        // shot needs 10 where the others need 1.
        const int last = std::string(g.item) == "LaserPushka" ? 10 : 1;
        Hold(g.item, last);
        Frames(2);
        Fire();
        Run(1.5);
        EXPECT_EQ(Health("Zombie"), 1000 - g.damage) << "the last one is fired";
        EXPECT_EQ(Inv()->Count(g.item), 0);
        EXPECT_FALSE(Inv()->Contains(g.item)) << "the spent gun leaves the inventory";
        EXPECT_FALSE(Shown("RoundForWeapon"));
    }
}

TEST_F(WeaponTest, AnEmptyGunClicksAndAPressWithNothingInHandWaitsForAGun) {
    Load(Scene(Zombie("Zombie", 4.5f)));
    Hold("Revolver", 0);
    Frames(2);
    Fire();
    Run(0.5);
    EXPECT_EQ(Plays("RevolverNoAmo"), 1);
    // The empty gun clears the flag. If it stayed set, the press would still be waiting when a
    // loaded gun was next held.
    EXPECT_FALSE(Weapon()->attack) << "the click takes the press";

    // With the in-hand object switched off no gun takes the press, so the flag survives. Holding a
    // loaded revolver then fires it without another Fire: health 1000 to 960, cartridges 6 to 5.
    Obj("RevolverInHand")->SetActive(false);
    Fire();  // nothing in hand: the press waits
    Run(0.5);
    EXPECT_TRUE(Weapon()->attack);
    Hold("Revolver", 6);
    Run(1);
    EXPECT_EQ(Health("Zombie"), 960) << "the waiting press is taken by the gun once held";
    EXPECT_EQ(Inv()->Count("Revolver"), 5);
}

TEST_F(WeaponTest, TheMagazineRefillsAtItsMarksWithOneReloadSound) {
    Load(Scene(Zombie("Zombie", 4.5f)));
    // Eight cartridges show a full magazine of 6 icons. Two shots bring the count to 6, where the
    // row shows full again, and the third leaves 5 icons.
    Hold("Revolver", 8);
    Frames(2);
    ls::GameObject* row = Obj("MagazineRow");
    // Counts the active children of the row, since an icon for a spent cartridge is switched off
    // and stays in the row.
    auto shownIcons = [&] {
        int n = 0;
        for (ls::GameObject* c : row->children()) n += c->activeSelf() ? 1 : 0;
        return n;
    };
    EXPECT_EQ(shownIcons(), 6);
    Fire();
    Run(0.3);
    Fire();
    Run(0.3);
    EXPECT_EQ(Inv()->Count("Revolver"), 6);
    EXPECT_EQ(shownIcons(), 6) << "6 is a refill mark: the magazine shows full again";
    EXPECT_EQ(Plays("revolverReady"), 1) << "once for the refill after the first shot of a magazine";
    Fire();
    Run(0.3);
    EXPECT_EQ(shownIcons(), 5);
    EXPECT_EQ(Plays("revolverReady"), 1);

    // The pump shotgun refills its icons every two shells.
    Load(Scene(Zombie("Zombie", 4.5f)));
    Hold("ShotGun", 2);
    Frames(2);
    Fire();
    Run(0.3);
    EXPECT_EQ(Inv()->Count("ShotGun"), 1);
    EXPECT_EQ(Plays("ShotgunPerezariadka"), 1);
}

TEST_F(WeaponTest, TheCrossbowFiresOnceASecondAndKeepsItsEmptyLookWithoutBolts) {
    Load(Scene(Zombie("Zombie", 4.5f)));
    Hold("Arbalet", 2);
    Frames(2);
    EXPECT_TRUE(Shown("fullArbaletInHand"));
    Fire();
    Run(0.3);
    EXPECT_TRUE(Shown("emptyArbaletInHand"));
    // This press comes about 0.3 s after the first shot. At 0.6 s the count is still 1, and by 1.2
    // s the waiting press has fired the second bolt by itself.
    Fire();  // refused while unloaded: it waits
    Run(0.3);
    EXPECT_EQ(Inv()->Count("Arbalet"), 1);
    Run(0.6);  // re-armed 1 s after the shot: the waiting press fires
    EXPECT_EQ(Inv()->Count("Arbalet"), 0);
    // Leaves time for the second bolt to land and the crossbow to be handed back: two hits of 35
    // leave the zombie 930.
    Run(1.5);
    EXPECT_EQ(Health("Zombie"), 1000 - 2 * 35);
    EXPECT_FALSE(Inv()->Contains("Arbalet"));
    EXPECT_FALSE(Shown("fullArbaletInHand"));
}

TEST_F(WeaponTest, DartsFlyInTheOrderOfTheDartsLeft) {
    Load(Scene(Zombie("Zombie", 4.5f)));
    Hold("Darts", 3);
    Frames(2);
    EXPECT_TRUE(Shown("dartsInHandBul1"));
    std::vector<std::string> sounds;
    for (int i = 0; i < 3; ++i) {
        // Clearing before every throw ties each sound to its own press. The sound's number follows
        // the darts left before the throw, so three darts give 3, 2, 1.
        ls::AudioSystem::Get().ClearEvents();
        Fire();
        Run(0.2);
        for (const char* s : {"Darts1", "Darts2", "Darts3"})
            if (Plays(s)) sounds.push_back(s);
    }
    EXPECT_EQ(sounds, (std::vector<std::string>{"Darts3", "Darts2", "Darts1"}));
    Run(1);
    EXPECT_EQ(Health("Zombie"), 1000 - 3 * 30);
    EXPECT_FALSE(Inv()->Contains("Darts"));
}

TEST_F(WeaponTest, BulletsFlyThroughLaddersAndEndAtWalls) {
    Load(Scene(R"(,{"name":"Ladder","tag":"Ladder","layer":"Ladder","position":[2,1],
                    "components":[{"type":"BoxCollider2D","size":[0.6,4],"isTrigger":true}]},
                  {"name":"LPoint3","tag":"LPoint3","position":[2.8,1.2],
                    "components":[{"type":"BoxCollider2D","size":[0.4,0.4],"isTrigger":true}]},
                  {"name":"Wall","layer":"Ground","position":[7,1.5],"components":[{"type":"BoxCollider2D","size":[0.4,3]}]})" +
               Zombie("Zombie", 4.5f) + Zombie("Behind", 9)));
    Hold("Revolver", 12);
    Frames(2);
    for (int i = 0; i < 3; ++i) {
        Fire();
        Run(0.4);
    }
    EXPECT_EQ(Health("Zombie"), 1000 - 3 * 40) << "every bullet reached the zombie past the ladder";
    // With the nearer zombie switched off, the fourth bullet flies on to the wall at 7, which
    // stands between the player and the zombie at 9.
    Obj("Zombie")->SetActive(false);
    Fire();
    Run(1);
    EXPECT_EQ(Health("Behind"), 1000) << "the wall stopped the bullet";
    int bullets = 0;
    // Bullets are found by the start of their name. None may remain, so the wall has to remove the
    // bullet and not merely hold it.
    for (auto& o : ls::Engine::Get().objects()) bullets += o->name.rfind("proj_revolver", 0) == 0 ? 1 : 0;
    EXPECT_EQ(bullets, 0);
}

TEST_F(WeaponTest, TheLaserStopsAtTheFirstZombieAndTheShellHurtsThePlayerNearby) {
    Load(Scene(Zombie("Front", 3) + Zombie("Back", 4)));
    Hold("LaserPistolet", 6);
    Frames(2);
    Fire();
    // The beam is shown only briefly, so it is looked for three frames after the press and must be
    // hidden a second later.
    Frames(3);
    EXPECT_TRUE(Shown("LineRendererLaserPistolet")) << "the beam shows";
    Run(1);
    EXPECT_FALSE(Shown("LineRendererLaserPistolet"));
    EXPECT_EQ(Health("Front"), 960);
    EXPECT_EQ(Health("Back"), 1000);

    // The zombie stands only 2 units away so that the shell bursts close enough to reach the
    // player too. The zombie loses 120, and for the player any loss will do.
    Load(Scene(Zombie("Near", 2)));
    Hold("Granatomet", 2);
    Frames(2);
    Fire();
    Run(1);
    EXPECT_EQ(Health("Near"), 880);
    EXPECT_LT(Obj("Player")->GetComponent<ls::PlayerHealth>()->currentHealth, 100)
        << "the blast reaches the player";
}

TEST_F(WeaponTest, ABodyWaitingToBeRemovedLetsShotsAndBeamsPass) {
    for (const char* gun : {"Revolver", "LaserPistolet"}) {
        SCOPED_TRACE(gun);
        // The count is static and outlives a Load, so without this reset the second gun would
        // start from the first gun's dead zombie and read 2.
        ls::CountEnemy::enemyCount = 0;
        Load(Scene(Zombie("Dead", 2.5f) + Zombie("Next", 4.5f)));
        // 1000 damage uses up all the health, leaving a dead body at 2.5 in the line of fire. Both
        // guns deal 40, so 960 on the one behind means the shot passed through.
        Obj("Dead")->GetComponent<ls::Enemy>()->TakeDamage(1000);
        Hold(gun, 6);
        Frames(2);
        Fire();
        Run(0.5);
        EXPECT_EQ(Health("Next"), 960);
        EXPECT_EQ(ls::CountEnemy::enemyCount, 1) << "the dead one is counted once";
    }
}

TEST_F(WeaponTest, AMissingShotTemplateFiresNothingAndSpendsNothing) {
    std::filesystem::remove(dir_ / "templates/proj_revolver.json");
    // The cache is cleared before the scene loads, since a template kept from an earlier load
    // could otherwise stand in for the deleted file.
    ls::SceneLoader::ClearCache();
    Load(Scene(Zombie("Zombie", 4.5f)));
    Hold("Revolver", 12);
    Frames(2);
    Fire();
    Run(0.5);
    Fire();
    Run(0.5);
    EXPECT_EQ(Inv()->Count("Revolver"), 12);
    EXPECT_EQ(Health("Zombie"), 1000);
    // Two presses were made but only one line may be logged, so the message must not repeat with
    // every failed shot.
    EXPECT_EQ(LogLinesWith("WEAPON: the shot is not fired"), 1);
}

TEST_F(WeaponTest, AnAk47BurstNeverCrossesAMagazineOrFiresMoreThanIsLeft) {
    // Whatever the draw, 31 and 1 cartridges give a single shot.
    for (int seed = 1; seed <= 6; ++seed) {
        for (int count : {31, 1}) {
            SCOPED_TRACE(std::to_string(seed) + " / " + std::to_string(count));
            // The generator is shared, so it is seeded anew before each scene and both counts
            // start from the same draw. At 31 a second shot would run past the mark at 30, and at
            // 1 there is nothing left to fire.
            ls::Random::Seed(seed);
            Load(Scene(Zombie("Zombie", 4.5f)));
            Hold("Ak47", count);
            Frames(2);
            Fire();
            Run(1.2);
            EXPECT_EQ(Inv()->Count("Ak47"), count - 1);
            EXPECT_EQ(Health("Zombie"), 970);
        }
    }
}

}  // namespace
}  // namespace lstest
