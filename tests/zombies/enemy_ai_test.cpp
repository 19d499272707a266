// Zombie movement and attack: zones under the feet, the chase and the strike, ladder offers and
// drops, the decoy lure, facing and the sounds.
#include "platform/physics/physics2d.h"
#include "platform/ui/widgets.h"
#include "zombie_fixture.h"

using namespace ls;

namespace {

class EnemyAITest : public lstest::ZombieTest {
  protected:
    EnemyAI* Zombie(Vec2 at, const std::string& tmpl = "zombie") {
        GameObject* z = SpawnZombie(at, tmpl);
        return z->GetComponent<EnemyAI>();
    }
    // Attack starts seen so far (the strike area going from hidden to shown).
    int CountStrikes(EnemyAI* ai, double seconds) {
        int n = 0;
        // Starting from the present state means that a strike already under way is not counted;
        // each later change from hidden to shown adds one.
        bool was = Shown(ai->zombiePoint.Get());
        double until = Time::time() + seconds;
        while (Time::time() < until) {
            Step();
            bool now = Shown(ai->zombiePoint.Get());
            if (now && !was) ++n;
            was = now;
        }
        return n;
    }
    // Two floors side by side: x < 0 tagged `leftZone`, x > 0 tagged `rightZone`.
    std::string SplitFloor(const std::string& leftZone, const std::string& rightZone) {
        // The text starts with a comma because it is appended to the scene's object list. Each
        // floor is 20 wide and centred at x = -10 or 10, so they meet at x = 0 with their tops at
        // y = 0.
        return R"(,{"name":"FloorL","tag":")" + leftZone +
               R"(","layer":"Ground","position":[-10,-0.5],"components":[{"type":"BoxCollider2D","size":[20,1]}]},
                  {"name":"FloorR","tag":")" +
               rightZone +
               R"(","layer":"Ground","position":[10,-0.5],"components":[{"type":"BoxCollider2D","size":[20,1]}]})";
    }
};

}  // namespace

TEST_F(EnemyAITest, CloseToThePlayerInAnotherZoneItWalksInTheSameZoneItStrikesEveryTwoSeconds) {
    // The player on the right floor at x = 0.8; the zombie on the left floor 1.5 units away.
    Load(FlatScene(0.8f, "Untagged", SplitFloor("LStock2", "RStock2")));
    EnemyAI* ai = Zombie({-0.7f, 0});
    Frames(3);
    EXPECT_EQ(ai->enemyTag, "LStock2");
    EXPECT_EQ(ai->playerTag, "RStock2");
    EXPECT_FALSE(ai->odinakovoSide);
    EXPECT_TRUE(ai->Stock2R);
    EXPECT_TRUE(ai->Stock2RPlayer);  // player right, zombie left
    EXPECT_FALSE(ai->Stock2L);
    // The speed is kept so that the check after the next 0.2 s can show that the zombie was still
    // accelerating, although the player is within striking distance.
    float v0 = ai->gameObject()->GetComponent<Rigidbody2D>()->velocity().x;
    EXPECT_EQ(CountStrikes(ai, 0.2), 0);
    EXPECT_EQ(ai->enemyTag, "LStock2");
    EXPECT_TRUE(ai->gameObject()->GetComponent<Animator>()->GetBool("Walk"));
    EXPECT_GT(ai->gameObject()->GetComponent<Rigidbody2D>()->velocity().x, v0);  // still pushed on

    // The same zone: it stops and strikes at once, then every 2 s.
    Load(FlatScene(0.8f, "Stock1"));
    // The second Load replaces the scene, so the pointer has to be taken anew from a fresh zombie.
    ai = Zombie({-0.7f, 0});
    Step();
    int strikes = CountStrikes(ai, 4.3);
    // Strikes start near 0, 2 and 4 s, so 4.3 s holds three of them.
    EXPECT_EQ(strikes, 3);
    EXPECT_TRUE(ai->odinakovoSide);
    EXPECT_FALSE(ai->gameObject()->GetComponent<Animator>()->GetBool("Walk"));
}

TEST_F(EnemyAITest, TheStrikeAreaReachesThePlayerItFaces) {
    Load(FlatScene(3));
    EnemyAI* ai = Zombie({-3, 0});
    GameObject* player = Obj("Player");
    auto* body = player->GetComponent<BoxCollider2D>();
    bool touched = false;
    // The zombie has to walk most of the six units first; the cap of 480 frames ends the loop if
    // it never gets there.
    for (int i = 0; i < 60 * 8 && !touched; ++i) {
        Step();
        // A touch counts just while the strike area is shown, so both conditions are tested in the
        // same frame.
        if (auto* c = ai->zombiePoint->GetComponent<BoxCollider2D>();
            Shown(ai->zombiePoint.Get()) && c->IsTouching(body))
            touched = true;
    }
    EXPECT_TRUE(touched);
    // A positive x scale means facing right and a negative one facing left, which the facing tests
    // below rely on too.
    EXPECT_GT(ai->gameObject()->localScale.x, 0);  // facing right, towards the player
}

TEST_F(EnemyAITest, TheBearStrikesFromFourUnitsAway) {
    Write(
        "templates/bear.json",
        R"({"version":1,"extends":"zombie","object":{"name":"Bear","components":[{"type":"EnemyAI","isBear":true}]}})");
    Load(FlatScene(3.5f));
    // The player is 3.5 units away here and 4.5 in the second scene, one distance on each side of
    // the bear's reach of 4.
    EnemyAI* bear = Zombie({0, 0}, "bear");
    Step();
    EXPECT_EQ(CountStrikes(bear, 1), 1);
    Load(FlatScene(4.5f));
    bear = Zombie({0, 0}, "bear");
    EXPECT_EQ(CountStrikes(bear, 0.5), 0);
    EXPECT_TRUE(bear->gameObject()->GetComponent<Animator>()->GetBool("Walk"));
}

TEST_F(EnemyAITest, ZonesComeFromUnderTheFeetAndIgnoreBodiesAndLadders) {
    // Both extra objects overlap the spot where the zombie stands: a ladder trigger and a body
    // tagged as an enemy. The zone must still be read from the floor, as Stock1.
    Load(FlatScene(15, "Stock1", R"(,
      {"name":"LadderZone","tag":"Ladder","layer":"Ladder","position":[-5,0],"components":[{"type":"BoxCollider2D","isTrigger":true,"size":[1,3]}]},
      {"name":"Crowd","tag":"Enemy","position":[-5,0.2],"components":[{"type":"BoxCollider2D","isTrigger":true,"size":[1,1]}]})"));
    EnemyAI* ai = Zombie({-5, 0});
    Frames(2);
    EXPECT_EQ(ai->enemyTag, "Stock1");
    EXPECT_EQ(ai->playerTag, "Stock1");
    EXPECT_TRUE(ai->odinakovoSide);
    EXPECT_TRUE(EnemyAI::IsZoneTag("MeshEtash2"));
    EXPECT_TRUE(EnemyAI::IsZoneTag("Barrikade"));
    for (const char* t : {"Enemy", "zombiePoint", "Untagged", "Ladder", "Player"})
        EXPECT_FALSE(EnemyAI::IsZoneTag(t)) << t;
}

TEST_F(EnemyAITest, LadderOffersClimbTowardsThePlayerAndAreIgnoredWhileClimbing) {
    Load(FlatScene(15));
    GameObject* player = Obj("Player");
    EnemyAI* ai = Zombie({-10, 0});
    Step();
    // The height is read after a frame has run, and all offers below are built from it, so the
    // comparison with the player's height can be exact.
    float y0 = ai->gameObject()->position().y;
    // At exactly the player's height a "net" offer does nothing.
    player->SetPosition({15, y0});
    // A static body stays where it is put. A falling player would change the height that decides
    // between climbing and ignoring the offer.
    player->GetComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Static;
    ai->MoveOnLader(-10, y0 + 4, -10, y0, "net");
    EXPECT_FALSE(ai->ladderOn);
    EXPECT_FALSE(ai->babahh);

    // The player higher: up, 0.1 units a physics step, ignoring other offers meanwhile.
    player->SetPosition({15, y0 + 10});
    ai->MoveOnLader(-10, y0 + 2, -10, y0, "net");
    EXPECT_TRUE(ai->ladderOn);
    EXPECT_TRUE(ai->visheNishe);
    // This offer has other ends and the other mode. Neither the drop flag nor the stored upper end
    // may change while the climb is running.
    ai->MoveOnLader(-12, y0 - 5, -12, y0 - 8, "estb");
    EXPECT_FALSE(ai->babahh);
    EXPECT_EQ(ai->pointUp, Vec2(-10, y0 + 2));
    // Counting starts as the climb does: 2 units at 0.1 a step make 20 physics steps. The limit of
    // 100 keeps a stuck climb from looping for ever.
    unsigned long long steps = Time::fixedStepCount();
    while (ai->ladderOn && Time::fixedStepCount() - steps < 100) Step();
    EXPECT_FALSE(ai->ladderOn);
    EXPECT_NEAR(ai->gameObject()->position().x, -10, 0.01);  // at the upper end (then free again)
    EXPECT_NEAR(ai->gameObject()->position().y, y0 + 2, 0.01);
    EXPECT_NEAR(double(Time::fixedStepCount() - steps), 20, 1.5);
    // The body must be dynamic again after the climb, or forces and gravity would no longer move
    // the zombie.
    EXPECT_EQ(ai->gameObject()->GetComponent<Rigidbody2D>()->bodyType, RigidbodyType2D::Dynamic);

    // A drop goes to the lower end even with the player level with the zombie.
    float top = ai->gameObject()->position().y;
    // With player and zombie level, a "net" offer would be ignored; "estb" is taken all the same
    // and sets babahh instead of ladderOn.
    player->SetPosition({15, top});
    ai->MoveOnLader(-10, top, -10, y0, "estb");
    EXPECT_TRUE(ai->babahh);
    steps = Time::fixedStepCount();
    while (ai->babahh && Time::fixedStepCount() - steps < 100) Step();
    EXPECT_FALSE(ai->babahh);
    EXPECT_NEAR(ai->gameObject()->position().y, y0, 0.05f);
}

TEST_F(EnemyAITest, ShieldPushesAreIgnoredOnLaddersAndFollowTheRotationNotTheFacing) {
    Load(FlatScene(15));
    EnemyAI* ai = Zombie({-10, 0});
    Step();
    auto* rb = ai->gameObject()->GetComponent<Rigidbody2D>();
    // The zombie is turned left first, so a push that depended on the facing would come out with
    // the wrong sign below.
    ai->Face(false);
    ai->MoveLeftToLader();
    // The template's speed is 200, so the push is 200 / 1000 = 0.2, negative to the left.
    EXPECT_NEAR(rb->velocity().x, -0.2f, 1e-5);
    ai->MoveRightToLader();
    EXPECT_NEAR(rb->velocity().x, 0.2f, 1e-5);
    // The flag is set by hand, without an offer, so the test covers the pushes' own check of it
    // and no other part of the climb.
    ai->ladderOn = true;
    rb->SetVelocity({0, 0});
    ai->MoveLeftToLader();
    EXPECT_EQ(rb->velocity().x, 0);
}

TEST_F(EnemyAITest, ADecoyLuresForFourteenSecondsInAllAndASecondOneMovesItForOneStep) {
    Load(FlatScene(3));
    // The player is two units away on the same floor, so without the lure the zombie would strike
    // and the count of zero below would fail.
    EnemyAI* ai = Zombie({1, 0});  // close enough to strike
    Step();
    ai->Duck(-19, 0);
    int strikes = CountStrikes(ai, 13.8);
    EXPECT_EQ(strikes, 0);
    // The flag stands for any hold on the zombie, not just for death: the lure sets it and clears
    // it again when it ends.
    EXPECT_TRUE(ai->dead);
    EXPECT_LT(ai->gameObject()->position().x, -3);  // pulled towards the decoy
    EXPECT_LT(ai->gameObject()->localScale.x, 0);   // facing it
    // Brings the total to 14.1 s, just past the end of the lure at 14 s.
    Run(0.3);
    EXPECT_FALSE(ai->moveToDuck);
    EXPECT_FALSE(ai->dead);

    ai->Duck(15, 0);
    auto* rb = ai->gameObject()->GetComponent<Rigidbody2D>();
    rb->SetVelocity({0, 0});
    // Steps frames until exactly the next physics step has been made, since a frame can pass
    // without one. After that step the second lure must already be over.
    unsigned long long s = Time::fixedStepCount();
    while (Time::fixedStepCount() == s) Step();
    EXPECT_FALSE(ai->moveToDuck);
    EXPECT_FALSE(ai->dead);
}

TEST_F(EnemyAITest, ItTurnsOnlyWhenStillHeadingTheSameWayHalfASecondLater) {
    // The player stands to the left while the zombie starts out facing right, so it has to ask for
    // a turn at once.
    Load(FlatScene(-12));
    EnemyAI* ai = Zombie({0, 0});
    Step();
    EXPECT_GT(ai->gameObject()->localScale.x, 0);
    Run(0.4);
    EXPECT_GT(ai->gameObject()->localScale.x, 0);  // requested, not yet turned
    // The total is now 0.7 s, past the half second after which the turn is carried out.
    Run(0.3);
    EXPECT_LT(ai->gameObject()->localScale.x, 0);
    // The bar is turned back so it still reads left to right.
    EXPECT_GT(ai->healthBar->lossyScale().x, 0);
}

TEST_F(EnemyAITest, ASpawnPointTurnedHalfRoundFacesTheZombieLeftStandingUpright) {
    Load(FlatScene(15));
    GameObject* z = Engine::Get().Instantiate("zombie", {0, 0}, 180);
    // The spawn angle of 180 degrees is turned into a mirrored x scale and the rotation goes back
    // to zero; a rotation kept as it was would leave the zombie upside down.
    EXPECT_EQ(z->rotation(), 0);
    EXPECT_LT(z->localScale.x, 0);
}

TEST_F(EnemyAITest, EachKindPlaysItsOwnSounds) {
    struct Case {
        const char* flag;
        const char* idle;
        const char* attack;
    } cases[] = {{"isStump", "zombieStumpIdle2", "zombieStumpAttack"},
                 {"isBear", "bearIdle", "bearAttack"},
                 {"isRat", "zombieIdle", "ratAttack"},
                 {"isBoxerBoss", "zombieIdle", "zombieAttack"}};
    // Each kind differs from the plain zombie by a single flag. Names are compared by their
    // beginnings, so numbered variants of a sound count as well.
    for (const Case& c : cases) {
        Write(
            "templates/kind.json",
            std::string(
                R"({"version":1,"extends":"zombie","object":{"name":"K","components":[{"type":"EnemyAI",")") +
                c.flag + R"(":true}]}})");
        // The same template file is rewritten for each case, so cached templates have to be
        // dropped or a later case could spawn the kind before it.
        SceneLoader::ClearCache();
        Load(FlatScene(1));
        AudioSystem::Get().ClearEvents();
        EnemyAI* ai = Zombie({0, 0}, "kind");
        // This raises the live health, which is the field that hits lower, so that the zombie
        // lasts through the 41 s.
        ai->gameObject()->GetComponent<Enemy>()->maxHealth = 1000;
        Run(41);
        int idles = 0, attacks = 0;
        for (auto& e : AudioSystem::Get().Events()) {
            if (e.verb != "play") continue;
            // rfind with position 0 can match at the very start and nowhere else, which makes it a
            // prefix test.
            if (e.name.rfind(c.idle, 0) == 0) ++idles;
            if (e.name.rfind(c.attack, 0) == 0) ++attacks;
            bool expected = e.name.rfind(c.idle, 0) == 0 || e.name.rfind(c.attack, 0) == 0 ||
                            e.name.rfind("zombieIdle", 0) == 0;  // every kind growls once at spawn
            EXPECT_TRUE(expected) << c.flag << " played " << e.name;
        }
        EXPECT_GE(idles, 2) << c.flag;  // at 20 s and 40 s
        // At one strike every 2 s about twenty fit into 41 s; the bound of 12 leaves room for
        // other timing.
        EXPECT_GE(attacks, 12) << c.flag;
    }
}

TEST_F(EnemyAITest, TheExplodingZombiesFirstStrikeKillsIt) {
    Write("templates/kamikaze.json",
          R"({"version":1,"extends":"zombie","object":{"name":"Kamikaze","components":[
        {"type":"Enemy","maxHealth":15,"isKamikadze":true},{"type":"EnemyAI","isKamikadze":true}]}})");
    Load(FlatScene(1.5f));
    EnemyAI* ai = Zombie({0, 0}, "kamikaze");
    // The zombie is gone after a few frames, so the test watches it through a handle, which turns
    // false, instead of the raw pointer.
    Handle<GameObject> z(ai->gameObject());
    int health = Obj("Player")->GetComponent<PlayerHealth>()->currentHealth;
    // Three frames are enough for the strike, the blast and the removal, because an exploding
    // zombie skips the death delay.
    Frames(3);
    EXPECT_FALSE(z);
    EXPECT_EQ(CountEnemy::enemyCount, 1);
    EXPECT_EQ(Plays("dinamitVzriv"), 1);
    // The player stands 1.5 units away, within the blast, and loses 20 health once.
    EXPECT_EQ(health - Obj("Player")->GetComponent<PlayerHealth>()->currentHealth, 20);
}

TEST_F(EnemyAITest, WithoutAPlayerAZombieTargetsItselfAndNeverStrikes) {
    Load(R"({"version":1,"objects":[
      {"name":"Floor","tag":"Stock1","layer":"Ground","position":[0,-0.5],"components":[{"type":"BoxCollider2D","size":[40,1]}]}]})");
    EnemyAI* ai = Zombie({0, 0});
    // With no player in the scene the target falls back to the zombie's own object, so the target
    // is still set.
    EXPECT_EQ(ai->target.Get(), ai->gameObject());
    EXPECT_EQ(CountStrikes(ai, 3), 0);
    // The value is the text "null", not an empty string or a null pointer.
    EXPECT_EQ(ai->playerTag, "null");
}

TEST_F(EnemyAITest, BossesAnnounceThemselvesOnce) {
    Write(
        "templates/boss.json",
        R"({"version":1,"extends":"zombie","object":{"name":"Boss","components":[{"type":"EnemyAI","isPoliceBoss":true}]}})");
    Load(FlatScene(15));
    EnemyAI* ai = Zombie({0, 0}, "boss");
    Step();
    // The boss uses up its own flag when it speaks; the flag of the other boss kind stays true.
    EXPECT_FALSE(ai->canSandPoliceBoss);
    EXPECT_TRUE(ai->canSandOfficeBoss);
    EXPECT_EQ(Obj("Messenger")->GetComponent<Text>()->text,
              "Finally, the police will deal with this whole mess. Or not?");
    // The text is emptied so that a second announcement within the next second would show up.
    Obj("Messenger")->GetComponent<Text>()->text = "";
    Run(1);
    EXPECT_EQ(Obj("Messenger")->GetComponent<Text>()->text, "");  // once
}

TEST_F(EnemyAITest, ZombiesWalkingTogetherSpreadSoThatEachCanBeCounted) {
    // Two or three of one kind from one spot: apart while they walk and while they strike, each
    // with its own bar; a single zombie walks as before.
    for (int n : {2, 3}) {
        SCOPED_TRACE(n);
        Load(FlatScene(6));
        std::vector<EnemyAI*> zs;
        // All start on the same spot, so any distance measured later comes from the spreading
        // alone.
        for (int i = 0; i < n; ++i) zs.push_back(Zombie({-6, 0}));
        // Returns the smallest horizontal gap over all pairs, taking both bodies and health bars,
        // so one overlapping pair is enough to fail the check.
        auto closest = [&] {
            float m = 1e9f;
            for (size_t i = 0; i < zs.size(); ++i)
                for (size_t j = i + 1; j < zs.size(); ++j) {
                    m = std::min(
                        m, std::fabs(zs[i]->gameObject()->position().x - zs[j]->gameObject()->position().x));
                    m = std::min(m,
                                 std::fabs(zs[i]->healthBar->position().x - zs[j]->healthBar->position().x));
                }
            return m;
        };
        Run(2);
        EXPECT_GE(closest(), 0.25f) << "walking";
        Run(10);
        EXPECT_GE(closest(), 0.15f) << "at the player";
        // The zombies need not strike together, so each one's strike is remembered over four
        // seconds, the length of two strike cycles.
        std::vector<bool> struck(zs.size(), false);
        for (int f = 0; f < 4 * 60; ++f) {
            Step();
            for (size_t i = 0; i < zs.size(); ++i) struck[i] = struck[i] || Shown(zs[i]->zombiePoint.Get());
        }
        for (size_t i = 0; i < zs.size(); ++i) EXPECT_TRUE(struck[i]) << "zombie " << i << " strikes too";
    }
}

TEST_F(EnemyAITest, ClimbingZombiesClimbOnTheRailsOfTheLadderBesideTheirEnds) {
    // The ends stand one unit beside the ladder; the climb steps onto its rails, goes straight
    // along them and steps off at the end it was offered; a drop comes down the same way.
    const float rail = -11.05f;
    // The shaft is 1.2 wide around x = -11.05, so its edge lies at -10.45 and the offered ends at
    // x = -10 are outside it. It reaches from y = 0 to 8, past both ends.
    Load(FlatScene(15, "Stock1", R"(,{"name":"Shaft","tag":"Ladder","layer":"Ladder","position":[-11.05,0],
        "components":[{"type":"BoxCollider2D","size":[1.2,8],"offset":[0,4],"isTrigger":true}]})"));
    GameObject* player = Obj("Player");
    EnemyAI* ai = Zombie({-10, 0});
    Step();
    const float y0 = ai->gameObject()->position().y, top = y0 + 3.4f;
    player->SetPosition({15, y0 + 10});
    player->GetComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Static;
    // The order matters: the climb leaves the zombie at the upper end, which is where the drop has
    // to begin.
    for (const char* mode : {"net", "estb"}) {
        SCOPED_TRACE(mode);
        const bool up = std::string(mode) == "net";
        if (!up) player->SetPosition({15, top});
        ai->MoveOnLader(-10, top, -10, y0, mode);
        const float from = up ? y0 : top, to = up ? top : y0;
        int along = 0;
        // A climb is tracked by ladderOn and a drop by babahh, so the loop runs while either is
        // set, for 200 frames at most.
        for (int i = 0; i < 200 && (ai->ladderOn || ai->babahh); ++i) {
            Step();
            Vec2 p = ai->gameObject()->position();
            // Within 0.3 units of either end the zombie may be stepping sideways between the end
            // and the rails, so positions there are not compared with the rail.
            if (std::fabs(p.y - from) > 0.3f && std::fabs(p.y - to) > 0.3f) {
                EXPECT_NEAR(p.x, rail, 0.01) << "at y " << p.y;
                ++along;
            }
        }
        // The stretch that is checked is 3.4 - 0.6 = 2.8 units long, about 28 physics steps.
        // Without this bound a climb that skipped the rails could pass with nothing compared.
        EXPECT_GT(along, 20);
        EXPECT_NEAR(ai->gameObject()->position().y, to, 0.01);
        if (up) {
            EXPECT_NEAR(ai->gameObject()->position().x, -10, 0.01) << "stepped off at the upper end";
        }
    }
}
