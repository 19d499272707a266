// Floor routing at the ladder ends: which segment each trigger offers for the player's height,
// zone and floor flags, mirrored on the right side; the withheld offers of the level bands; the
// sewer and forest ladders.
#include "zombies/trigger_stock.h"

#include <functional>

#include "zombie_fixture.h"

using namespace ls;

namespace {

// Heights of the test points: point n of either side stands at y = 4 n (the offers depend on the
// player's height and on where the points are, not on where the triggers are).
float PointY(int n) {
    return 4.0f * n;
}
// The two sides share heights and differ only in x, so a position such as (-10, 12) identifies
// LPoint3, and an offer taken from the wrong side shows up as a mismatch.
float PointX(char side) {
    return side == 'L' ? -10.0f : 10.0f;
}

// Most tests here call Route directly on a hand-placed zombie, so one decision can be checked
// without movement or physics. The last test goes through the trigger area instead.
class TriggerStockTest : public lstest::ZombieTest {
  protected:
    // Every ladder end of both sides, each with a routing trigger; a static player.
    void LoadPoints(int level, int last = 11) {
        // Each point object ends in a comma, which stays valid JSON because the Player object is
        // appended after the loop. The player's body is static so that it keeps the height
        // PlayerAt gives it.
        std::string objs;
        for (char s : {'L', 'R'})
            for (int n = 1; n <= last; ++n) {
                std::string name = std::string(1, s) + "Point" + std::to_string(n);
                objs +=
                    R"({"name":")" + name + R"(","tag":")" + name + R"(","layer":"Trigger","position":[)" +
                    std::to_string(PointX(s)) + "," + std::to_string(PointY(n)) +
                    R"(],"components":[{"type":"BoxCollider2D","isTrigger":true,"size":[1,1],"offset":[0,0.5]},{"type":"TriggerStock"}]},)";
            }
        Load(
            R"({"version":1,"objects":[)" + objs +
                R"({"name":"Player","tag":"Player","position":[0,0],"components":[{"type":"Rigidbody2D","bodyType":"Static"}]}]})",
            level);
        Step();
    }
    // The number n must not exceed the `last` passed to LoadPoints, since higher points do not
    // exist in the scene.
    TriggerStock* Trigger(char side, int n) {
        return Obj(std::string(1, side) + "Point" + std::to_string(n))->GetComponent<TriggerStock>();
    }
    void PlayerAt(float y) { Obj("Player")->SetPosition({0, y}); }
    // A zombie (no body, no seeker) standing at a height.
    EnemyAI* ZombieAt(float y) {
        GameObject* z = Engine::Get().CreateObject("Z");
        z->tag = "Enemy";
        z->SetPosition({0, y});
        return z->AddComponent<EnemyAI>();
    }
    // The zone flags a zombie computes from the player's zone and its own.
    static void SetZones(EnemyAI& ai, const std::string& player, const std::string& zombie) {
        bool* l[] = {&ai.Stock2L, &ai.Stock3L, &ai.Stock4L, &ai.Stock5L};
        bool* r[] = {&ai.Stock2R, &ai.Stock3R, &ai.Stock4R, &ai.Stock5R};
        bool* lp[] = {&ai.Stock2LPlayer, &ai.Stock3LPlayer, &ai.Stock4LPlayer, &ai.Stock5LPlayer};
        bool* rp[] = {&ai.Stock2RPlayer, &ai.Stock3RPlayer, &ai.Stock4RPlayer, &ai.Stock5RPlayer};
        for (int i = 0; i < 4; ++i) {
            std::string n = std::to_string(i + 2);
            *l[i] = player == "LStock" + n;
            *r[i] = player == "RStock" + n;
            *lp[i] = *l[i] && zombie == "RStock" + n;
            *rp[i] = *r[i] && zombie == "LStock" + n;
        }
    }
};

// What a trigger did with one zombie.
struct Outcome {
    enum Kind { Nothing, None, Offer } kind = Nothing;  // Nothing: the gate held and the old offer stays
    int up = 0, down = 0;
    std::string mode;
};

// One left-hand case; the right-hand mirror swaps L and R everywhere.
struct HouseCase {
    const char* what;
    int point;
    float y;
    const char* playerZone;  // "S2": own side of storey 2, "O2": other side, "" elsewhere
    const char* zombieZone;
    std::function<void(TriggerStock&, char side)> flags;  // floor flags the player's controller wrote
    Outcome want;
};

// Turns a relative zone into a tag. For side 'L', "S2" gives "LStock2" and "O2" gives "RStock2";
// for side 'R' the two swap. An empty or null zone gives "Stock1", which sets no flag in SetZones.
std::string ZoneTag(const char* z, char side) {
    if (!z || !*z) return "Stock1";
    char s = z[0] == 'S' ? side : (side == 'L' ? 'R' : 'L');
    return std::string(1, s) + "Stock" + z[1];
}

}  // namespace

TEST_F(TriggerStockTest, TheLevelBandsWithholdOneUpwardOfferEach) {
    for (int level = 1; level <= 60; ++level) {
        // The scene is loaded again for each level because the flags under test depend on the
        // level number. One point per side is enough, as only the left trigger is read.
        LoadPoints(level, 1);
        TriggerStock* t = Trigger('L', 1);
        const bool got[] = {t->ignor1, t->ignor2, t->ignor3, t->ignor4,
                            t->ignor5, t->ignor6, t->ignor7, t->ignor8};
        // Integer division makes bands of five levels: level 5 gives 4 / 5 = 0 and expects ignor1,
        // level 6 gives 5 / 5 = 1 and expects ignor2, level 40 gives 39 / 5 = 7 and expects
        // ignor8. From level 41 on, all eight must be false.
        for (int band = 0; band < 8; ++band)
            EXPECT_EQ(got[band], level <= 40 && (level - 1) / 5 == band)
                << "level " << level << " ignor" << band + 1;
    }
}

TEST_F(TriggerStockTest, HouseOffersFollowTheTableOnBothSides) {
    auto none = [](TriggerStock&, char) {};
    auto offer = [](int up, int down, const char* mode = "net") {
        return Outcome{Outcome::Offer, up, down, mode};
    };
    const Outcome kNone{Outcome::None}, kNothing{Outcome::Nothing};
    // Builds a setter for one storey's flag and picks the L or R array when it runs, so a mirrored
    // case shuts the gate on its own side. Valid storeys are 2 to 5, mapped to indexes 0 to 3.
    auto canSend = [](int storey, bool v) {
        return [storey, v](TriggerStock& t, char s) {
            bool* l[] = {&t.canSendStock2L, &t.canSendStock3L, &t.canSendStock4L, &t.canSendStock5L};
            bool* r[] = {&t.canSendStock2R, &t.canSendStock3R, &t.canSendStock4R, &t.canSendStock5R};
            *(s == 'L' ? l : r)[storey - 2] = v;
        };
    };
    // Many rows sit right at a limit, such as -4 against -4.01 at point 1, so rounding a height
    // can change the expected outcome. Example for side L: "O2" and "S2" put the player in RStock2
    // and the zombie in LStock2, which sets Stock2RPlayer, and trigger 3 then offers LPoint3 and
    // LPoint2 in "estb" mode.
    const HouseCase cases[] = {
        {"ground, player upstairs", 1, -4, "", "", none, offer(2, 2)},
        {"ground, player below the first space", 1, -4.01f, "", "", none, kNone},
        {"space 1, player above", 2, -4.7f, "S2", "", none, offer(3, 2)},
        {"space 1, player on the ground", 2, -8, "", "", none, offer(2, 1)},
        {"space 1, player at its height", 2, -4.75f, "", "", none, kNone},
        {"space 1, player on the far half above", 2, -1.2f, "O2", "", none, kNothing},
        {"space 1, player in it", 2, -4, "", "",
         [](TriggerStock& t, char) { t.meshetash1Otkluchaem2 = false; }, kNothing},
        {"storey 2, player higher", 3, 3, "", "", none, offer(4, 3)},
        {"storey 2, player lower", 3, -5, "", "", none, offer(3, 2)},
        {"storey 2, player at -1.19", 3, -1.19f, "", "", none, kNone},
        {"storey 2, player on the far half", 3, -1.2f, "O2", "S2", none, offer(3, 2, "estb")},
        {"storey 2, player on this half", 3, -1.2f, "S2", "S2", canSend(2, false), kNothing},
        {"space 2, player above", 4, 5.8f, "S3", "", none, offer(5, 4)},
        {"space 2, player below", 4, 2, "", "", none, offer(4, 3)},
        {"space 2, player on the far half above", 4, 5.8f, "O3", "", none, kNothing},
        {"storey 3, far half", 5, 5.8f, "O3", "S3", none, offer(5, 4, "estb")},
        {"storey 3, player higher", 5, 6, "", "", none, offer(6, 5)},
        {"storey 3, gate shut", 5, 6, "", "", canSend(3, false), kNothing},
        {"space 3, player above", 6, 9.5f, "", "", none, offer(7, 6)},
        {"space 3, player below", 6, 9.4f, "", "", none, offer(6, 5)},
        {"space 3, player in it", 6, 9.3f, "", "",
         [](TriggerStock& t, char) { t.meshetash3Otkluchaem6 = false; }, kNothing},
        {"storey 4, far half", 7, 12.9f, "O4", "S4", none, offer(7, 6, "estb")},
        {"storey 4, player higher", 7, 13, "", "", none, offer(8, 7)},
        {"space 4, player above", 8, 17, "", "", none, offer(9, 8)},
        {"space 4, player below", 8, 16, "", "", none, offer(8, 7)},
        {"space 4, player on the far half above", 8, 20, "O5", "", none, kNothing},
        {"storey 5, player below", 9, 19.9f, "", "", none, offer(9, 8)},
        {"storey 5, player on the roof", 9, 23, "", "", none, kNone},
        {"storey 5, far half", 9, 20, "O5", "S5", none, offer(9, 8, "estb")},
        {"storey 5, gate shut", 9, 20, "S5", "", canSend(5, false), kNothing},
        {"roof ladder, player below", 11, 20, "", "", none, offer(11, 10)},
        {"roof ladder, player at the roof line", 11, 27.11f, "", "", none, kNone},
        {"roof ladder, player on the roof", 11, 23, "", "",
         [](TriggerStock& t, char) { t.canSendDach = false; }, kNothing},
    };
    // Level 45 lies above the last band, which ends at 40, so no ignor flag withholds an offer
    // from the table.
    LoadPoints(45);
    for (char side : {'L', 'R'}) {
        for (const HouseCase& c : cases) {
            SCOPED_TRACE(std::string(1, side) + ": " + c.what);
            TriggerStock* t = Trigger(side, c.point);
            // The scene is loaded once and several rows share a trigger, so each gate is opened
            // again before the row applies its own flags. Otherwise a gate shut by one row would
            // still be shut for the next.
            t->canSendStock2L = t->canSendStock3L = t->canSendStock4L = t->canSendStock5L = true;
            t->canSendStock2R = t->canSendStock3R = t->canSendStock4R = t->canSendStock5R = t->canSendDach =
                true;
            t->meshetash1Otkluchaem2 = t->meshetash2Otkluchaem4 = t->meshetash3Otkluchaem6 =
                t->meshetash4Otkluchaem8 = true;
            c.flags(*t, side);
            // An earlier offer that "nothing" must leave alone.
            t->pointUp = Obj("LPoint1");
            // LPoint1 works as a marker because no row expects `up` to be 1. A row may expect
            // `down` to be 1, but its pointUp still shows whether the offer was replaced.
            t->pointDown = Obj("LPoint1");
            PlayerAt(c.y);
            EnemyAI* ai = ZombieAt(c.y + 0.5f);  // off the player's height: an offer is always taken
            SetZones(*ai, ZoneTag(c.playerZone, side), ZoneTag(c.zombieZone, side));
            // The player's height, the zone flags and the gates must all be set by now, since the
            // outcome is checked straight after this one call.
            t->Route(*ai);
            switch (c.want.kind) {
                case Outcome::Nothing:
                    EXPECT_EQ(t->pointUp.Get(), Obj("LPoint1"));
                    EXPECT_FALSE(ai->ladderOn || ai->babahh);
                    break;
                case Outcome::None:
                    EXPECT_EQ(t->pointUp.Get(), nullptr);
                    EXPECT_EQ(t->pointDown.Get(), nullptr);
                    EXPECT_FALSE(ai->ladderOn || ai->babahh);
                    break;
                case Outcome::Offer: {
                    std::string p = std::string(1, side) + "Point";
                    EXPECT_EQ(t->pointUp.Get(), Obj(p + std::to_string(c.want.up)));
                    EXPECT_EQ(t->pointDown.Get(), Obj(p + std::to_string(c.want.down)));
                    EXPECT_EQ(t->sendToProtivopolosh, c.want.mode);
                    // The trigger refers to the point objects, while the zombie holds plain
                    // positions. Checking both shows that the offer was made and also handed over:
                    // offer(4, 3) on the left must give the zombie (-10, 16) and (-10, 12).
                    EXPECT_EQ(ai->pointUp, Vec2(PointX(side), PointY(c.want.up)));
                    EXPECT_EQ(ai->pointDown, Vec2(PointX(side), PointY(c.want.down)));
                    // An "estb" offer, made when player and zombie are on opposite halves of a
                    // storey, is marked by babahh on the zombie; a "net" offer is marked by
                    // ladderOn.
                    if (c.want.mode == "estb")
                        EXPECT_TRUE(ai->babahh);
                    else
                        EXPECT_TRUE(ai->ladderOn);
                    break;
                }
            }
            Engine::Get().Destroy(ai->gameObject());
            Step();
        }
    }
}

TEST_F(TriggerStockTest, TheRoofLadderOpensAtTwentyTwoOnTheLeftAndAboveTwentyOneOnTheRight) {
    LoadPoints(45);
    // The limits differ in kind as well as in value: on the left 22 itself already opens the
    // ladder, while on the right exactly 21 does not and 21.01 does.
    struct Case {
        char side;
        float y;
        bool offer;
    } cases[] = {{'L', 22, true}, {'L', 21.9f, false}, {'R', 21.01f, true}, {'R', 21, false}};
    for (const Case& c : cases) {
        PlayerAt(c.y);
        EnemyAI* ai = ZombieAt(PointY(10));
        Trigger(c.side, 10)->Route(*ai);
        EXPECT_EQ(ai->ladderOn, c.offer) << c.side << " " << c.y;
        Engine::Get().Destroy(ai->gameObject());
        Step();
    }
}

TEST_F(TriggerStockTest, AboveTheRoofLineTheRoofTriggerRepeatsItsLastOffer) {
    LoadPoints(45);
    TriggerStock* t = Trigger('L', 11);
    // This first offer has to come before the player moves up, because it fills the trigger with
    // the points that are repeated later.
    PlayerAt(20);
    EnemyAI* a = ZombieAt(PointY(11));
    t->Route(*a);
    ASSERT_TRUE(a->ladderOn);
    PlayerAt(30);  // higher than any zombie at the roof: the repeated offer climbs up
    // A second zombie is used so that its points and ladderOn can come only from the repeated
    // offer, not from the first call.
    EnemyAI* b = ZombieAt(25);
    t->Route(*b);
    EXPECT_EQ(b->pointUp, Vec2(PointX('L'), PointY(11)));
    EXPECT_TRUE(b->ladderOn);
    EXPECT_TRUE(b->visheNishe);
}

TEST_F(TriggerStockTest, EarlyDaysKeepZombiesOnTheLowerFloors) {
    // Level 3 (band 1-5): no offer at the ground end, whatever the player's height.
    LoadPoints(3);
    // At -4 the same trigger does make an offer on level 45, as the table above shows, so the
    // refusal here comes from the level band.
    for (float y : {-4.0f, 0.0f, 10.0f, 25.0f}) {
        PlayerAt(y);
        EnemyAI* ai = ZombieAt(PointY(1));
        Trigger('L', 1)->Route(*ai);
        Trigger('R', 1)->Route(*ai);
        EXPECT_FALSE(ai->ladderOn) << y;
        Engine::Get().Destroy(ai->gameObject());
        Step();
    }
    // Level 8 (band 6-10): up from the first space is withheld, down still offered.
    LoadPoints(8);
    PlayerAt(0);
    EnemyAI* ai = ZombieAt(PointY(2));
    Trigger('L', 2)->Route(*ai);
    EXPECT_FALSE(ai->ladderOn);
    PlayerAt(-8);
    // The same zombie can be reused because the first call left ladderOn false. It stands at 8
    // with the player at -8, so it goes down, which visheNishe == false records.
    Trigger('L', 2)->Route(*ai);
    EXPECT_TRUE(ai->ladderOn);
    EXPECT_FALSE(ai->visheNishe);
}

TEST_F(TriggerStockTest, SewerAndForestLaddersAreOfferedByHeightAtEachEnd) {
    // Several rows come in pairs around a limit: on level 52 left point 1 offers at -47 but not at
    // -47.5, and left point 2 at -33.1 but not at -33.
    struct Case {
        int level;
        char side;
        int point;
        float y;
        bool offer;
    } cases[] = {
        {52, 'L', 1, -47, true},    {52, 'L', 1, -47.5f, false}, {52, 'L', 2, -33.1f, true},
        {52, 'L', 2, -33, false},   {52, 'L', 5, -27, true},     {52, 'L', 6, -19.5f, true},
        {52, 'L', 8, -2.3f, false}, {52, 'L', 9, -12, true},     {52, 'R', 1, 0, false},
        {52, 'R', 2, -50, false},   {57, 'L', 1, -2.5f, true},   {57, 'L', 2, -2.5f, false},
        {57, 'L', 4, 5.9f, true},   {57, 'R', 1, 13, true},      {57, 'R', 1, 12.9f, false},
        {57, 'R', 2, 18, true},     {57, 'R', 10, 14.9f, true},  {57, 'R', 9, 6.9f, false},
    };
    for (const Case& c : cases) {
        // Loading again for each row gives fresh triggers, so the null pointUp expected without an
        // offer cannot be affected by an earlier row.
        LoadPoints(c.level, 10);
        PlayerAt(c.y);
        TriggerStock* t = Trigger(c.side, c.point);
        // The zombie stands away from the player's height so that an offer is always taken.
        EnemyAI* ai = ZombieAt(c.y + (c.point % 2 == 1 ? -1.0f : 1.0f));
        t->Route(*ai);
        SCOPED_TRACE(std::to_string(c.level) + " " + c.side + std::to_string(c.point) + " y " +
                     std::to_string(c.y));
        EXPECT_EQ(ai->ladderOn, c.offer);
        if (c.offer) {
            // Here the points form fixed pairs, 1-2, 3-4 and so on, and both ends offer the same
            // ladder. Points 5 and 6 both expect pointDown at height 20 and pointUp at 24.
            int lower = c.point % 2 == 1 ? c.point : c.point - 1;
            EXPECT_EQ(ai->pointUp, Vec2(PointX(c.side), PointY(lower + 1)));
            EXPECT_EQ(ai->pointDown, Vec2(PointX(c.side), PointY(lower)));
        } else {
            EXPECT_EQ(t->pointUp.Get(), nullptr);
        }
    }
}

TEST_F(TriggerStockTest, InTheForestAZombieAtTheUpperEndClimbsDownOnlyWhenAboveThePlayer) {
    LoadPoints(57, 10);
    // Right point 2 makes an offer at this player height, as the row {57, 'R', 2, 18, true} shows,
    // so the second zombie's refusal is due to its own height.
    PlayerAt(18);
    EnemyAI* above = ZombieAt(19);
    Trigger('R', 2)->Route(*above);
    EXPECT_TRUE(above->ladderOn);
    EXPECT_FALSE(above->visheNishe);
    EnemyAI* level = ZombieAt(18);
    Trigger('R', 2)->Route(*level);
    EXPECT_FALSE(level->ladderOn);
}

TEST_F(TriggerStockTest, MissingEndsMakeNoOffer) {
    Load(R"({"version":1,"objects":[
      {"name":"LPoint3","tag":"LPoint3","components":[{"type":"TriggerStock"}]},
      {"name":"Player","tag":"Player","position":[0,10]}]})",
         45);
    Step();
    // The zombie is ten units below the player, so equal heights cannot explain the refusal. The
    // scene has no LPoint2 or LPoint4, so the trigger lacks the other end of a ladder.
    EnemyAI* ai = ZombieAt(0);
    Obj("LPoint3")->GetComponent<TriggerStock>()->Route(*ai);
    EXPECT_FALSE(ai->ladderOn);
}

TEST_F(TriggerStockTest, ZombiesStandingInTheAreaAreRoutedAndOtherBodiesIgnored) {
    Load(FlatScene(15, "Stock1", R"(,
      {"name":"LPoint1","tag":"LPoint1","layer":"Trigger","position":[-10,0],"components":[{"type":"BoxCollider2D","isTrigger":true,"size":[1.2,1],"offset":[0,0.5]},{"type":"TriggerStock"}]},
      {"name":"LPoint2","tag":"LPoint2","position":[-10,3.5]},
      {"name":"Crate","tag":"Untagged","position":[-10,0.2],"components":[{"type":"Rigidbody2D","gravityScale":0},{"type":"BoxCollider2D","size":[0.3,0.3]}]})"),
         45);
    // The player is raised to 4 and made static so that it does not fall back, which keeps it
    // above both the zombie and the ground-end limit of -4.
    Obj("Player")->SetPosition({15, 4});
    Obj("Player")->GetComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Static;
    EnemyAI* ai = SpawnZombie({-10, 0})->GetComponent<EnemyAI>();
    ai->speed = 0;  // stand in the area
    bool climbed = false;
    // Route is not called here: the trigger has to find the zombie through its area while the game
    // steps. The loop stops at the first ladderOn, and the limit of 30 steps turns a missed zombie
    // into a failure instead of an endless wait.
    for (int i = 0; i < 30 && !climbed; ++i) {
        Step();
        climbed = ai->ladderOn;
    }
    EXPECT_TRUE(climbed);
    EXPECT_EQ(ai->pointUp, Vec2(-10, 3.5f));
    // The crate overlaps the same area, spanning heights 0.05 to 0.35 within 0 to 1, so this also
    // shows that it did not take the zombie's place in enemyAI.
    EXPECT_EQ(Obj("LPoint1")->GetComponent<TriggerStock>()->enemyAI.Get(), ai);
}
