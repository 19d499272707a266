// Melee weapons through the engine: a swing hurts the first zombie in reach and wears the weapon;
// a worn-out weapon breaks with its sound and leaves the inventory; the wear survives a level
// change through the saved record.
#include <nlohmann/json.hpp>

#include "shared/saved_keys.h"
#include "weapon_fixture.h"

namespace lstest {
namespace {

// Presses the attack with one held item after another and checks the damage, wear, stock, sounds
// and saved wear that follow. The table below drives the first test, while the others play out
// single cases by hand. A check loads a scene, puts the item in the hand, presses, and lets time
// run before it reads the result, because a swing takes time to land and to end. The wear record
// sits in ls::Settings and outlasts a Load, so a test that needs a given record writes it before
// loading.
struct MeleeCase {
    const char* item;
    int damage;
    int wear;  // points lost per hit (0: none)
};

// Wear comes off a full 100 points: one Byta hit takes the zombie from 1000 to 965 and the bat
// from 100 to 80. The largest wear here is 25, so no weapon in the table can break on the single
// hit it is given.
const MeleeCase kMelee[] = {
    {"Byta", 35, 20},    {"Screw", 15, 20},    {"Rolling", 35, 20},   {"Paddle", 45, 20},
    {"Swatter", 35, 20}, {"Razor", 20, 10},    {"Kettlebell", 25, 5}, {"Machete", 30, 10},
    {"Nosh", 15, 5},     {"FireAxe", 40, 20},  {"Woodplank", 40, 25}, {"KitchenKnife", 25, 10},
    {"Crowbar", 40, 20}, {"GodsSword", 50, 0},
};

TEST_F(WeaponTest, EveryMeleeWeaponHurtsAndWearsByItsSwing) {
    for (const MeleeCase& m : kMelee) {
        SCOPED_TRACE(m.item);
        Load(Scene(Zombie("Zombie", 1)));
        Hold(m.item, 1);
        Frames(2);
        const std::string& field = ls::ItemCatalogue::Game().Get(m.item).strong;
        const std::string& trail = ls::WeaponTable::Game().FindItem(m.item)->trail;
        Fire();
        Run(0.15);
        int trailsShown = 0;
        // Each row whose named trail is on screen adds one, so a total of 1 also shows that no
        // other row's trail is drawn with this one.
        for (const ls::WeaponRow& r : ls::WeaponTable::Game().Rows())
            trailsShown += !r.trail.empty() && Shown(r.trail);
        EXPECT_EQ(trailsShown, trail.empty() ? 0 : 1) << "the knife has none";
        if (!trail.empty()) {
            EXPECT_TRUE(Shown(trail)) << "its own trail sweeps from 0.1 s into the swing";
        }
        // With the 0.15 s above this makes 0.6 s, past the 0.5 s at which the trail goes.
        Run(0.45);
        if (!trail.empty()) {
            EXPECT_FALSE(Shown(trail)) << "and is gone at 0.5 s";
        }
        EXPECT_EQ(Health("Zombie"), 1000 - m.damage);
        // A wear of 0 skips both checks, so GodsSword is tested for its damage and for staying in
        // the inventory.
        if (m.wear) {
            EXPECT_EQ(Weapon()->Strong(field), 100 - m.wear);
            EXPECT_TRUE(Shown("StrongUp")) << "the wear bar shows";
        }
        EXPECT_TRUE(Inv()->Contains(m.item));
    }
}

// At 20 points a hit, 100 points last five hits: 80, 60, 40, 20, 0. The opening miss must cost
// nothing, or the bat would break one hit early.
TEST_F(WeaponTest, TheFifthBatHitBreaksTheBat) {
    Load(Scene(Zombie("Zombie", 5)));
    Hold("Byta", 1);
    Frames(2);
    Fire();  // a swing at nothing wears nothing
    Run(0.6);
    EXPECT_EQ(Weapon()->Strong("bytaStrong"), 100);
    Run(0.1);
    // now the zombie steps into reach
    Obj("Zombie")->SetPosition({0.9f, 0});
    // Each round lasts 0.5 s, so the next round's first press comes once the swing is over. If the
    // press at 0.2 s started a swing too, there would be more than four hits, and the totals below
    // (860 health, 20 points) would not hold.
    for (int i = 0; i < 4; ++i) {
        Fire();
        Run(0.2);
        Fire();  // 0.2 s into the swing: dropped
        Run(0.3);
    }
    EXPECT_EQ(Health("Zombie"), 1000 - 4 * 35);
    EXPECT_EQ(Weapon()->Strong("bytaStrong"), 20);
    // Five swings have been made by now, but the miss plays no hit sound.
    EXPECT_EQ(Plays("bytaTarget"), 4);
    Fire();
    Run(0.5);
    EXPECT_EQ(Weapon()->Strong("bytaStrong"), 0);
    EXPECT_FALSE(Inv()->Contains("Byta")) << "taken from the inventory at once";
    EXPECT_EQ(Inv()->Count("Byta"), 0);
    EXPECT_EQ(Plays("BrockenMeleWeapon"), 1);
    EXPECT_FALSE(Shown("Byta1InHand"));
}

TEST_F(WeaponTest, ASwingReachesAZombieFromTouchingThePlayerToWhereZombiesStandToStrike) {
    // Zombies stop to strike the player closer than 2 units; a swing meets them there and nearer.
    for (float at : {0.2f, 1.0f, 1.95f}) {
        SCOPED_TRACE(at);
        // Loading anew for each distance gives a zombie with its full 1000 health, so one hit
        // leaves 965 each time.
        Load(Scene(Zombie("Zombie", at)));
        Hold("Byta", 1);
        Frames(2);
        Fire();
        Run(0.6);
        EXPECT_EQ(Health("Zombie"), 1000 - 35);
    }
    Load(Scene(Zombie("Zombie", 2.6f)));
    Hold("Byta", 1);
    Frames(2);
    Fire();
    Run(0.6);
    EXPECT_EQ(Health("Zombie"), 1000) << "out of reach";
}

TEST_F(WeaponTest, OneSwingHurtsOnlyOneOfTwoZombiesInReach) {
    Load(Scene(Zombie("First", 0.8f) + Zombie("Second", 1.0f)));
    Hold("Paddle", 1);
    Frames(2);
    Fire();
    Run(0.6);
    // The sum leaves open which of the two is hit: one hit gives 1955, two would give 1910.
    EXPECT_EQ(Health("First") + Health("Second"), 2000 - 45);
}

TEST_F(WeaponTest, TheBottleBreaksOnItsFirstHitAndTheNetHoldsAndIsGone) {
    Load(Scene(Zombie("Zombie", 1)));
    Hold("Bottle", 1);
    Frames(2);
    Fire();
    Run(0.5);
    ls::Enemy* e = Obj("Zombie")->GetComponent<ls::Enemy>();
    EXPECT_EQ(Health("Zombie"), 990);
    // The value still reads 10 half a second after the press, so it can be compared exactly.
    EXPECT_FLOAT_EQ(e->stanTime, 10);
    EXPECT_FALSE(Inv()->Contains("Bottle"));
    EXPECT_EQ(Plays("bottle"), 1);

    Load(Scene(Zombie("Zombie", 5)));
    // Two nets are needed: the miss uses one, and the other is left for the hit, which empties the
    // stock.
    Hold("Net", 2);
    Frames(2);
    Fire();  // a miss keeps the net, but the throw used one
    Run(0.5);
    EXPECT_EQ(Inv()->Count("Net"), 1);
    EXPECT_TRUE(Inv()->Contains("Net"));
    // Moved only after the miss has been checked, since at 5 units the zombie was out of reach.
    Obj("Zombie")->SetPosition({1, 0});
    Fire();
    Run(0.5);
    EXPECT_EQ(Health("Zombie"), 960);
    EXPECT_TRUE(Obj("Zombie")->Find("net")->activeSelf()) << "held in the net";
    EXPECT_FALSE(Inv()->Contains("Net"));
}

TEST_F(WeaponTest, WearIsSavedAtLevelEndAndReadBackAtTheNextStart) {
    Load(Scene(Zombie("Zombie", 1)));
    Hold("Byta", 1);
    Frames(2);
    for (int i = 0; i < 2; ++i) {
        Fire();
        Run(0.5);
    }
    EXPECT_EQ(Weapon()->Strong("bytaStrong"), 60);
    // Must come before the next Load, which reads its wear from this record. Two hits have left
    // 100 - 2 * 20 = 60.
    Weapon()->SaveInvegrity();
    const auto rec = nlohmann::json::parse(ls::Settings::Get().GetString(ls::keys::kInvegritySaveObject));
    // The record holds an entry for unworn things too, such as the saw's full 100 below, so its
    // size does not depend on what was used.
    EXPECT_EQ(rec.size(), 23u);
    EXPECT_EQ(rec["bytaStrongObject"], 60);
    EXPECT_EQ(rec["currentStrongSawObject"], 100);

    Load(Scene());
    EXPECT_EQ(Weapon()->Strong("bytaStrong"), 60);
    EXPECT_EQ(Weapon()->Strong("bottleStrong"), 100) << "the bottle is never saved";

    // A stored 0 reads as 100 at the start, but as 0 through the restore's reload.
    ls::Settings::Get().SetString(ls::keys::kInvegritySaveObject, R"({"bytaStrongObject":0})");
    Load(Scene());
    EXPECT_EQ(Weapon()->Strong("bytaStrong"), 100);
    // Called by hand after the load, because this path takes the stored 0 as it is.
    Weapon()->LoadInvegrityByta();
    EXPECT_EQ(Weapon()->Strong("bytaStrong"), 0);

    // A damaged record: everything starts full, with one line.
    ls::Settings::Get().SetString(ls::keys::kInvegritySaveObject, "{not json");
    Load(Scene());
    EXPECT_EQ(Weapon()->Strong("crowbarStrong"), 100);
    // One line for the whole record, not one for each weapon that falls back to full.
    EXPECT_EQ(LogLinesWith("InvegritySaveObject' is damaged"), 1);
}

TEST_F(WeaponTest, SurvivalLevelsGiveTheMeleeWeaponsTenThousandPoints) {
    ls::Settings::Get().SetString(ls::keys::kInvegritySaveObject,
                                  R"({"bytaStrongObject":40,"currentStrongOgnemetObject":30})");
    // The second argument is the level. The bat's stored 40 gives way to 10000 there, while the
    // stored charge of 30 is kept.
    Load(Scene(Zombie("Zombie", 1)), 55);
    EXPECT_EQ(Weapon()->Strong("bytaStrong"), 10000);
    EXPECT_EQ(Weapon()->Strong("bottleStrong"), 10000);
    EXPECT_EQ(Weapon()->Strong("currentStrongOgnemet"), 30) << "charges are unchanged";
    Hold("Byta", 1);
    Frames(2);
    Fire();
    Run(0.5);
    Weapon()->SaveInvegrity();
    const auto rec = nlohmann::json::parse(ls::Settings::Get().GetString(ls::keys::kInvegritySaveObject));
    // A hit costs the usual 20 points on these levels too, and the record takes the large value as
    // it stands: 9980.
    EXPECT_EQ(rec["bytaStrongObject"], 10000 - 20);
}

TEST_F(WeaponTest, APlacedSnakeTakesTheNextPressWhateverIsHeld) {
    Load(Scene(Zombie("Zombie", 4.5f)));
    Hold("Uzi", 32);
    Frames(2);
    // Set directly, without placing a snake. The first press clears the flag and leaves all 32
    // rounds; the second fires the Uzi and leaves 31.
    Weapon()->snakeBool = true;
    Fire();
    Run(0.5);
    EXPECT_FALSE(Weapon()->snakeBool) << "the snake is released";
    EXPECT_EQ(Inv()->Count("Uzi"), 32) << "and the Uzi does not fire";
    Fire();
    Run(0.5);
    EXPECT_EQ(Inv()->Count("Uzi"), 31);
}

TEST_F(WeaponTest, TheFirecrackerBangsOnceAtTheFirstZombie) {
    Load(Scene(Zombie("Zombie", 1)));
    Hold("Firecracker", 1);
    Frames(2);
    Fire();
    Run(0.3);
    ls::Enemy* e = Obj("Zombie")->GetComponent<ls::Enemy>();
    // The bang takes 50 health and stuns as the bottle does, within 0.3 s of the press.
    EXPECT_EQ(Health("Zombie"), 950);
    EXPECT_FLOAT_EQ(e->stanTime, 10);
    EXPECT_EQ(Plays("Firecracker_sound"), 1);
    EXPECT_FALSE(Inv()->Contains("Firecracker"));
    EXPECT_FALSE(Weapon()->canFirecrackerUse);
}

}  // namespace
}  // namespace lstest
