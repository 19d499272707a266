// Zombie art and templates: every kind's template builds through the engine with its own sprite,
// each sprite carries the animations the animator asks for, the anchors and status visuals the
// zombie code switches are in place, and bosses stand clearly taller than their ordinary kind.
// To look at the art, tools/pictures/zombie_sheet.cpp draws all 32 kinds on one sheet.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/layers.h"
#include "platform/core/time.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/pose.h"
#include "platform/render/renderer.h"
#include "platform/render/shape_art.h"
#include "platform/view/view.h"

namespace ls {
namespace {

struct Kind {
    int number;
    const char* tmpl;    // file in assets/templates
    const char* object;  // the spawner's field of the kind, also the object's name
    int ordinary;        // a boss's ordinary counterpart (0: none, or not a boss)
};

const Kind kKinds[] = {
    {1, "zombie_standart", "zombieStandart", 0},
    {2, "zombie_mailman", "zombieMailman", 0},
    {3, "zombie_boxer_boss", "zombieBoxerBoss", 5},
    {4, "zombie_sj", "zombieSJ", 0},
    {5, "zombie_boxer", "zombieBoxer", 0},
    {6, "zombie_fireman_boss", "zombieFiremanBoss", 8},
    {7, "zombie_board", "zombieBoard", 0},
    {8, "zombie_fireman", "zombieFireman", 0},
    {9, "zombie_policeman_boss", "zombiePolicemanBoss", 10},
    {10, "zombie_policeman", "zombiePoliceman", 0},
    {11, "zombie_office_boss", "zombieOfficeBoss", 12},
    {12, "zombie_office", "zombieOffice", 0},
    {13, "zombie_hazmat_red", "zombieHazmatRed", 0},
    {14, "zombie_butcher_boss", "zombieButcherBoss", 15},
    {15, "zombie_butcher", "zombieButcher", 0},
    {16, "zombie_green_soldier_boss", "zombieGreenSoldierBoss", 17},
    {17, "zombie_green_soldier", "zombieGreenSoldier", 0},
    {18, "zombie_soldier_mp_boss", "zombieSoldierMPBoss", 19},
    {19, "zombie_soldier_mp", "zombieSoldierMP", 0},
    {20, "zombie_sof_boss", "zombieSOFBoss", 21},
    {21, "zombie_sof", "zombieSOF", 0},
    {22, "zombie_hazmat_yellow_boss", "zombieHazmatYellowBoss", 23},
    {23, "zombie_hazmat_yellow", "zombieHazmatYellow", 0},
    {24, "zombie_blue", "zombieBlue", 0},
    {25, "zombie_blue_boss", "zombieBlueBoss", 24},
    {26, "zombie_bear", "zombieBear", 0},
    {27, "zombie_burned", "zombieBurned", 0},
    {28, "zombie_rugby", "zombieRugby", 0},
    {29, "zombie_kamikadze", "zombieKamikadze", 0},
    {30, "zombie_rat", "zombieRat", 0},
    {31, "zombie_standart_sewerage", "zombieStandartSewerage", 0},
    {32, "zombie_stump", "zombieStump", 0},
};

const Kind& KindOf(int number) {
    return kKinds[number - 1];
}

// Scene objects under every zombie that the zombie code shows and hides (all start hidden).
const char* const kStatusChildren[] = {"flameEffect", "iceTrap",       "iceTombBrocken", "bearTrap",
                                       "mouseTrap",   "net",           "arrowBow1",      "arrowBow2",
                                       "arrowBow3",   "arrowArbalet1", "arrowArbalet2",  "arrowArbalet3"};
// Anchors the zombie code reads.
const char* const kAnchors[] = {"GroundCheck", "particlePoint", "zombiePoint", "HealthBar", "HealthBar/Fill"};
// Effects spawned at the particle point (or, for blood, at the zombie) rather than switched on.
const char* const kSpawnedEffects[] = {"zombie_fx_dizzy",  "zombie_fx_dizzy_long", "zombie_fx_zzz",
                                       "zombie_fx_bubble", "zombie_fx_poison",     "zombie_fx_blood"};

std::string AssetDir() {
    return LS_SOURCE_ASSET_DIR;
}

class ZombieArt : public ::testing::Test {
  protected:
    void SetUp() override {
        Engine::Get().Reset();
        Engine::Get().LoadBuildList(AssetDir());
        Layers::Load(AssetDir() + "/data/layers.json");
        SpriteLibrary::Instance().SetDirectory(AssetDir() + "/sprites");
    }
    void TearDown() override { Engine::Get().Reset(); }

    static void Run(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60) Engine::Get().Frame(1.0f / 60);
    }
};

// Bounds of the art in its rest pose, in the sprite's units.
Rect RestBounds(const ShapeArt& art) {
    std::vector<Matrix2D> xf = ComputePartTransforms(art, Pose{});
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (size_t i = 0; i < art.parts.size(); ++i)
        for (const MeshVertex& v : art.parts[i].mesh.vertices) {
            if (v.a < 128) continue;  // see-through glows, smoke and shields do not count as the figure
            Vec2 p = xf[i].Apply(v.pos);
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
    return {x0, y0, x1 - x0, y1 - y0};
}

const ShapeArt& ArtOf(GameObject* z) {
    auto* sr = z->GetComponent<SpriteRenderer>();
    EXPECT_TRUE(sr);
    return *sr->Art();
}

TEST_F(ZombieArt, EveryKindBuildsWithItsOwnAnimatedSprite) {
    std::set<std::string> sprites;
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.tmpl);
        GameObject* z = Engine::Get().Instantiate(k.tmpl, {0, 0});
        ASSERT_TRUE(z);
        EXPECT_EQ(z->name, k.object);
        EXPECT_EQ(z->tag, "Enemy");
        auto* sr = z->GetComponent<SpriteRenderer>();
        auto* an = z->GetComponent<Animator>();
        ASSERT_TRUE(sr && an);
        EXPECT_EQ(sr->sprite, k.tmpl) << "each kind draws the sprite of its own name";
        EXPECT_TRUE(sprites.insert(sr->sprite).second);
        EXPECT_EQ(sr->sortingLayer, SortingLayerFromName("Zombies"));
        const ShapeArt* art = sr->Art();
        ASSERT_TRUE(art);
        EXPECT_FALSE(art->placeholder);
        // Facing right: the flip of the zombie code is a negative x scale, never flipX.
        EXPECT_FALSE(sr->flipX);
        EXPECT_GT(z->localScale.x, 0);

        std::set<std::string> asked;
        for (const AnimatorState& s : an->states) asked.insert(s.anim);
        for (const AnimatorTrigger& t : an->triggers) asked.insert(t.anim);
        for (const char* need : {"idle", "walk", "climb", "attack", "death", "hurt"})
            EXPECT_TRUE(asked.count(need)) << "the animator plays " << need;
        for (const std::string& a : asked) EXPECT_TRUE(HasAnimation(*art, a)) << "animation " << a;

        const Animation* attack = art->FindAnimation("attack");
        const Animation* death = art->FindAnimation("death");
        ASSERT_TRUE(attack && death);
        EXPECT_FALSE(attack->loop);
        EXPECT_GE(attack->duration, 0.4f);
        EXPECT_LE(attack->duration, 0.6f);
        EXPECT_FALSE(death->loop);
        // The zombie object goes 1.2 s after death; the fall must be over by then.
        EXPECT_GE(death->duration, 0.8f);
        EXPECT_LE(death->duration, 1.2f);
        for (const char* looped : {"idle", "walk", "climb"}) {
            EXPECT_TRUE(art->FindAnimation(looped)->loop) << looped;
            EXPECT_FALSE(art->FindAnimation(looped)->channels.empty()) << looped << " moves something";
        }
        bool deathHeld = false;
        for (const AnimatorTrigger& t : an->triggers) {
            if (t.trigger == "Death") deathHeld = t.anim == "death" && t.hold;
            if (t.trigger == "Attack") {
                EXPECT_EQ(t.anim, "attack");
            }
        }
        EXPECT_TRUE(deathHeld);
        Engine::Get().Destroy(z);
        Run(1.0f / 60);
    }
}

TEST_F(ZombieArt, AnchorsAndStatusVisualsArePlacedAndHidden) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.tmpl);
        GameObject* z = Engine::Get().Instantiate(k.tmpl, {0, 0});
        ASSERT_TRUE(z);
        Rect box = RestBounds(ArtOf(z));
        for (const char* a : kAnchors) EXPECT_TRUE(z->Find(a)) << a;
        GameObject* hit = z->Find("zombiePoint");
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->tag, k.number == 27 ? "zombiePointBurned" : "zombiePoint");
        EXPECT_FALSE(hit->activeSelf()) << "the strike area shows only during an attack";
        EXPECT_GT(hit->localPosition.x, 0) << "the strike area lies in front";
        // Zombies pass through the player and each other, but their strike must reach the player
        // and their contact area the barricades and spikes.
        const int player = Layers::NameToLayer("Player");
        EXPECT_EQ(z->layer, Layers::NameToLayer("Enemy"));
        EXPECT_TRUE(Layers::Collide(hit->layer, player));
        GameObject* wear = z->Find("barrikadePoint");
        ASSERT_TRUE(wear);
        EXPECT_TRUE(Layers::Collide(wear->layer, Layers::NameToLayer("Barricade")));
        EXPECT_TRUE(Layers::Collide(wear->layer, Layers::NameToLayer("Trap")));

        GameObject* pp = z->Find("particlePoint");
        // Spawned visuals hang off this point: at the head, inside or just above the figure.
        EXPECT_GE(pp->localPosition.y, box.y + box.h * 0.5f);
        EXPECT_LE(pp->localPosition.y, box.y + box.h + 0.3f);

        for (const char* s : kStatusChildren) {
            SCOPED_TRACE(s);
            GameObject* c = z->Find(s);
            ASSERT_TRUE(c);
            EXPECT_FALSE(c->activeSelf());
            auto* sr = c->GetComponent<SpriteRenderer>();
            auto* an = c->GetComponent<Animator>();
            ASSERT_TRUE(sr && an);
            EXPECT_FALSE(sr->Art()->placeholder) << sr->sprite;
            EXPECT_TRUE(HasAnimation(*sr->Art(), "idle")) << sr->sprite;
            // Drawn over the zombie it belongs to.
            EXPECT_EQ(sr->sortingLayer, SortingLayerFromName("Zombies"));
            EXPECT_GT(sr->sortingOrder, 0);
            Vec2 p = c->localPosition;
            EXPECT_TRUE(p.x >= box.x - 0.2f && p.x <= box.x + box.w + 0.2f && p.y >= box.y - 0.05f &&
                        p.y <= box.y + box.h + 0.05f)
                << "placed on the figure, at " << p.x << ", " << p.y;
        }
        Engine::Get().Destroy(z);
        Run(1.0f / 60);
    }
}

TEST_F(ZombieArt, EverySpriteFileLoads) {
    int zombies = 0, statuses = 0;
    for (const auto& e : std::filesystem::directory_iterator(AssetDir() + "/sprites")) {
        std::string stem = e.path().stem().string();
        bool zombie = stem.rfind("zombie_", 0) == 0, status = stem.rfind("status_", 0) == 0;
        if (!zombie && !status) continue;
        SCOPED_TRACE(stem);
        const ShapeArt& art = SpriteLibrary::Instance().Get(stem);  // a damaged file throws
        EXPECT_FALSE(art.placeholder);
        EXPECT_TRUE(HasAnimation(art, "idle"));
        // An outlined polygon whose edges cross loads but draws only its outline.
        for (const Part& p : art.parts)
            for (size_t i = 0; i < p.shapes.size(); ++i) {
                const Shape& sh = p.shapes[i];
                if (sh.kind == ShapeKind::Polygon && sh.fill.kind != FillKind::None) {
                    EXPECT_FALSE(tess::TriangulatePolygon(sh.points).empty())
                        << "part " << p.name << " shape " << i << " is not filled";
                }
            }
        zombies += zombie;
        statuses += status;
    }
    EXPECT_GE(zombies, 32);
    EXPECT_GE(statuses, 13);
    for (const char* t : kSpawnedEffects) {
        SCOPED_TRACE(t);
        GameObject* fx = Engine::Get().Instantiate(t, {0, 0});
        auto* sr = fx->GetComponent<SpriteRenderer>();
        ASSERT_TRUE(sr && fx->GetComponent<Animator>());
        EXPECT_FALSE(sr->Art()->placeholder);
        EXPECT_FALSE(sr->Art()->FindAnimation("idle")->channels.empty()) << "it moves";
    }
}

TEST_F(ZombieArt, SizesReadAtAGlance) {
    auto heightOf = [](int number) {
        GameObject* z = Engine::Get().Instantiate(KindOf(number).tmpl, {0, 0});
        float h = RestBounds(ArtOf(z)).h * z->localScale.y;
        Engine::Get().Destroy(z);
        return h;
    };
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.tmpl);
        float h = heightOf(k.number);
        if (k.number == 26) {  // the bear, on all fours
            EXPECT_GT(h, 1.0f);
            EXPECT_LT(h, 1.8f);
        } else if (k.number == 30) {  // the rat keeps low
            EXPECT_LT(h, 0.6f);
        } else if (k.ordinary) {
            float ratio = h / heightOf(k.ordinary);
            EXPECT_GE(ratio, 1.35f) << "a boss towers over its ordinary kind";
            EXPECT_LE(ratio, 2.0f);
        } else {
            EXPECT_GE(h, 1.45f);
            EXPECT_LE(h, 2.05f);
        }
    }
    Run(1.0f / 60);
}

TEST_F(ZombieArt, AnimatorParametersDriveThePose) {
    GameObject* z = Engine::Get().Instantiate("zombie_mailman", {0, 0});
    auto* an = z->GetComponent<Animator>();
    const ShapeArt& art = ArtOf(z);
    const int legFront = art.FindPart("legFront");
    const int root = art.FindPart("root");
    ASSERT_GE(legFront, 0);
    Run(0.1f);
    EXPECT_EQ(an->CurrentAnimation(), "idle");
    an->SetBool("Walk", true);
    Run(0.25f);
    EXPECT_EQ(an->CurrentAnimation(), "walk");
    EXPECT_GT(std::fabs(an->PoseFor(art)->parts[legFront].rotation), 5.0f) << "legs swing";
    an->SetBool("Climb", true);  // climbing wins over walking
    Run(0.1f);
    EXPECT_EQ(an->CurrentAnimation(), "climb");
    an->SetBool("Climb", false);
    an->SetBool("Walk", false);
    an->SetTrigger("Death");
    Run(1.15f);  // still there: the zombie code removes it at 1.2 s
    float fallen = an->PoseFor(art)->parts[root].rotation;
    EXPECT_GT(std::fabs(fallen), 60.0f) << "lying on the ground";
    Run(0.5f);
    EXPECT_FLOAT_EQ(an->PoseFor(art)->parts[root].rotation, fallen) << "and stays down";
}

}  // namespace
}  // namespace ls
