// The shipped sound recipes: one per named sound of the game, all valid, all audible, all different.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "platform/audio/audio.h"

namespace ls {
namespace {

// The folder comes from a macro set by the build, so the test does not depend on the directory it
// is run from.
const std::string kSoundDir = std::string(LS_SOURCE_ASSET_DIR) + "/sounds";

// Every name the game plays; names are exact and case-sensitive ("BuyWrong" and "buyWrong" are two).
const char* const kNamedSounds[] = {
    "Ak471",
    "Ak472",
    "Ambient",
    "Aptechka",
    "ArbaletPerezariad",
    "ArbaletShoot",
    "BananaTrap",
    "BananaTrapDrop",
    "BearTrap",
    "Beehive",
    "Beer",
    "BeerBash",
    "BrockenMeleWeapon",
    "BuyWrong",
    "ChainsawAttack",
    "ChainsawStart",
    "ClaymoreDrop",
    "ClaymoreLaser",
    "Clocker",
    "Darts1",
    "Darts2",
    "Darts3",
    "Dizzy",
    "Dwarf",
    "ElectricTrap",
    "Elektroshitok",
    "EndFly",
    "EndOfGame",
    "Firecracker_sound",
    "Firework",
    "FlashkaExp",
    "FlashkaStan",
    "FuseBomba",
    "Glass",
    "GranadeExp",
    "Helicopter",
    "MainMenuSound",
    "Mauser_shoot",
    "Microwave",
    "Mineshar",
    "Molotov",
    "MusicBasement",
    "MusicCave",
    "NewDay",
    "OgnemetShoot",
    "PistoletDarkShoot",
    "PistoletDarkZariadka",
    "PistoletGreenNoAmmo",
    "PistoletGreenShoot",
    "PistoletGreenZariadka",
    "Plates",
    "RevolverNoAmo",
    "Revolver_shoot",
    "Sedative",
    "ShotgunBlizShoot",
    "ShotgunNoAmmo",
    "ShotgunPerezariadka",
    "Shuriken",
    "ShurikenTarget",
    "SnakeAttack",
    "SnakeRise",
    "SniperShoot",
    "Snowman_sound",
    "Swoosh",
    "Teleport",
    "UziShoot",
    "VonGranataSmoke",
    "WinLevel",
    "Winchester",
    "WoodBuilding",
    "WoodBundle",
    "WoodHit",
    "armorFallen",
    "bagOpen",
    "balonchikAttack",
    "balonchikNoAmmo",
    "bearAttack",
    "bearIdle",
    "bottleUse",
    "bowAttack",
    "bowPerezariadka",
    "bringBottle",
    "buttonClick",
    "buyOk",
    "buyWrong",
    "byta",
    "bytaTarget",
    "cameraTrap",
    "catMeow",
    "cheka",
    "cigaraUse",
    "coinsDrop",
    "crispsUse",
    "diedPlayer",
    "dinamitVzriv",
    "doorFallen",
    "duckSound",
    "flare",
    "granatometExp",
    "granatometShoot",
    "iceBrake",
    "iceFreezing",
    "iceTrapDrop",
    "iceTrapExplosion",
    "icegunShoot",
    "itemPickup",
    "laserPerezariadka",
    "laserPistolet",
    "laserSound",
    "metallBrocken",
    "muha",
    "muha2",
    "pain1",
    "pain2",
    "penaAttack",
    "penaNoAmmo",
    "penaPerezariad",
    "pushkaAttack",
    "pushkaExp",
    "raciaIntro",
    "radioIntro",
    "ratAttack",
    "revolverReady",
    "shokerAttack",
    "shokerNoAmmo",
    "shokoladUse",
    "shopKauf",
    "spinAward",
    "spinClose",
    "spinOpen",
    "spinRotate",
    "swatter",
    "valveSound",
    "zombieAttack1",
    "zombieAttack2",
    "zombieAttack3",
    "zombieDeath",
    "zombieIdle1",
    "zombieIdle2",
    "zombieIdle3",
    "zombiePain1",
    "zombiePain2",
    "zombieStumpAttack",
    "zombieStumpIdle1",
    "zombieStumpIdle2",
};
// These four are held to the music rules below: looping, flagged as music and 8 to 16 s long. A
// new piece of music must be listed here as well as in kNamedSounds, or it is checked as a short
// effect.
const char* const kMusic[] = {"MainMenuSound", "Ambient", "MusicBasement", "MusicCave"};

class ShippedSounds : public ::testing::Test {
  protected:
    // Synthesizing everything once per test process keeps the sanitizer build quick.
    static void SetUpTestSuite() {
        // Drops clips and players left by other suites in this process, so that what is found
        // afterwards comes from the folder. No Init follows: recipes load and clips are made
        // without one.
        AudioSystem::Get().Shutdown();
        // A single invalid recipe makes this throw, and then no test of the suite can pass. The
        // clips are made at their first lookup and kept, so the tests share the work.
        AudioSystem::Get().LoadRecipes(kSoundDir);
    }
    static void TearDownTestSuite() { AudioSystem::Get().Shutdown(); }
    static bool IsMusic(const std::string& name) {
        // name is a std::string, so == compares the text and not the pointers.
        for (const char* m : kMusic)
            if (name == m) return true;
        return false;
    }
};

TEST_F(ShippedSounds, EveryNamedSoundHasARecipe) {
    // The number is written out so that a name lost from the table by accident fails here; adding
    // a sound means changing it too.
    EXPECT_EQ(std::size(kNamedSounds), 145u);
    for (const char* name : kNamedSounds) {
        // Checks the file itself, while HasClip checks that the loader knows it under exactly this
        // name. The two can differ for "BuyWrong" and "buyWrong" where the file system ignores
        // case.
        EXPECT_TRUE(std::filesystem::is_regular_file(kSoundDir + "/" + name + ".json")) << name;
        EXPECT_TRUE(AudioSystem::Get().HasClip(name)) << name;
    }
}

TEST_F(ShippedSounds, EveryRecipeIsAudibleAndEndsCleanly) {
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kSoundDir)) {
        // Skips the same files that LoadRecipes skips, so other files in the folder do not upset
        // the count.
        if (entry.path().extension() != ".json") continue;
        ++files;
        const std::string name = entry.path().stem().string();
        const Clip* clip = AudioSystem::Get().FindClip(name);
        ASSERT_NE(clip, nullptr) << name;
        int peak = 0;
        // Widened to int because the lowest sample, -32768, has no positive counterpart in 16
        // bits.
        for (int16_t s : clip->samples) peak = std::max(peak, std::abs(int(s)));
        // About a quarter of full scale (32767), so a recipe that is valid but nearly silent
        // fails.
        EXPECT_GT(peak, 8000) << name;
        if (IsMusic(name)) {
            EXPECT_TRUE(clip->loop && clip->music) << name;
            EXPECT_GE(clip->Seconds(), 8.0) << name;
            EXPECT_LE(clip->Seconds(), 16.0) << name;
        } else {
            // An effect may loop, so only the music flag is ruled out here, and the limit is 5 s.
            EXPECT_FALSE(clip->music) << name;
            EXPECT_LE(clip->Seconds(), 5.0) << name;
        }
        // The last 2 ms are near silence, so neither a one-shot nor a loop's seam clicks.
        int tail = 0;
        // kSampleRate / 500 is the number of samples in 2 ms, so the loop covers just the end of
        // the clip.
        for (size_t i = clip->samples.size() - kSampleRate / 500; i < clip->samples.size(); ++i)
            tail = std::max(tail, std::abs(int(clip->samples[i])));
        // Measured against the clip's own peak, so quiet and loud clips meet the same rule: with a
        // peak of 9000 the tail must stay below 300.
        EXPECT_LT(tail, peak / 30) << name;
    }
    // Every listed name has a file, as the first test checks, so equal counts mean that no recipe
    // lies in the folder without being listed.
    EXPECT_EQ(files, std::size(kNamedSounds));
}

TEST_F(ShippedSounds, DistinctSoundsAreDistinct) {
    // Holds whole sample vectors, so two clips clash only when every sample and the length agree.
    // insert reports false for the second of such a pair, which catches a recipe copied under a
    // new name and never changed.
    std::set<std::vector<int16_t>> seen;
    for (const char* name : kNamedSounds) {
        const Clip* clip = AudioSystem::Get().FindClip(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_TRUE(seen.insert(clip->samples).second) << name << " sounds exactly like another sound";
    }
}

// Makes a few clips a second time straight from their files and compares every sample with the
// ones the audio system holds. Any state carried from one synthesis to the next, such as a running
// noise generator, would show here.
TEST_F(ShippedSounds, SynthesisIsRepeatable) {
    for (const char* name : {"dinamitVzriv", "UziShoot", "MusicCave", "zombieIdle2"})
        EXPECT_EQ(Synthesize(LoadRecipeFile(kSoundDir + "/" + name + ".json")).samples,
                  AudioSystem::Get().FindClip(name)->samples)
            << name;
}

}  // namespace
}  // namespace ls
