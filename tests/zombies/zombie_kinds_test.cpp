// The 32 zombie templates as the spawner creates them: each carries health, movement, path-finding,
// its bar and every status visual; its designer values are those of its kind; bosses are bigger
// and tougher than their ordinary kind; the strike area reaches as far as the zombie stops short.
#include <cmath>

#include "shared/saved_keys.h"
#include "world_fixture.h"
#include "zombies/coins_drop.h"
#include "zombies/health_bar_enemy.h"

using namespace ls;

namespace {

struct KindValues {
    int number;
    const char* tmpl;
    int health;
    int ordinary;      // a boss's ordinary kind, else 0
    const char* flag;  // the EnemyAI kind or boss flag set, if any
};

const KindValues kKinds[] = {
    {1, "zombie_standart", 30, 0, nullptr},
    {2, "zombie_mailman", 40, 0, nullptr},
    {3, "zombie_boxer_boss", 400, 5, "isBoxerBoss"},
    {4, "zombie_sj", 50, 0, nullptr},
    {5, "zombie_boxer", 60, 0, nullptr},
    {6, "zombie_fireman_boss", 500, 8, "isFiremanBoss"},
    {7, "zombie_board", 80, 0, nullptr},
    {8, "zombie_fireman", 70, 0, nullptr},
    {9, "zombie_policeman_boss", 600, 10, "isPoliceBoss"},
    {10, "zombie_policeman", 80, 0, nullptr},
    {11, "zombie_office_boss", 650, 12, "isOfficeBoss"},
    {12, "zombie_office", 70, 0, nullptr},
    {13, "zombie_hazmat_red", 90, 0, nullptr},
    {14, "zombie_butcher_boss", 1000, 15, nullptr},
    {15, "zombie_butcher", 100, 0, nullptr},
    {16, "zombie_green_soldier_boss", 2000, 17, nullptr},
    {17, "zombie_green_soldier", 110, 0, nullptr},
    {18, "zombie_soldier_mp_boss", 2000, 19, nullptr},
    {19, "zombie_soldier_mp", 120, 0, nullptr},
    {20, "zombie_sof_boss", 1000, 21, nullptr},
    {21, "zombie_sof", 130, 0, nullptr},
    {22, "zombie_hazmat_yellow_boss", 1100, 23, "isHazmatYellowBoss"},
    {23, "zombie_hazmat_yellow", 130, 0, nullptr},
    {24, "zombie_blue", 140, 0, nullptr},
    {25, "zombie_blue_boss", 1200, 24, nullptr},
    {26, "zombie_bear", 200, 0, "isBear"},
    {27, "zombie_burned", 90, 0, nullptr},
    {28, "zombie_rugby", 120, 0, nullptr},
    {29, "zombie_kamikadze", 20, 0, "isKamikadze"},
    {30, "zombie_rat", 10, 0, "isRat"},
    {31, "zombie_standart_sewerage", 40, 0, nullptr},
    {32, "zombie_stump", 80, 0, "isStump"},
};

bool FlagSet(const EnemyAI& ai, const std::string& f) {
    if (f == "isBoxerBoss") return ai.isBoxerBoss;
    if (f == "isFiremanBoss") return ai.isFiremanBoss;
    if (f == "isPoliceBoss") return ai.isPoliceBoss;
    if (f == "isOfficeBoss") return ai.isOfficeBoss;
    if (f == "isHazmatYellowBoss") return ai.isHazmatYellowBoss;
    if (f == "isBear") return ai.isBear;
    if (f == "isKamikadze") return ai.isKamikadze;
    if (f == "isRat") return ai.isRat;
    if (f == "isStump") return ai.isStump;
    return false;
}
int FlagCount(const EnemyAI& ai) {
    return ai.isBoxerBoss + ai.isFiremanBoss + ai.isPoliceBoss + ai.isOfficeBoss + ai.isHazmatYellowBoss +
           ai.isBear + ai.isKamikadze + ai.isRat + ai.isStump;
}

class ZombieKindsTest : public lstest::WorldTest {};

}  // namespace

TEST_F(ZombieKindsTest, EveryTemplateCarriesItsKindsValuesAndEveryVisual) {
    LoadWorld("house_base.json", 45, {30, -9.4f});
    std::map<int, Enemy*> byKind;
    for (const KindValues& k : kKinds) {
        SCOPED_TRACE(k.tmpl);
        GameObject* z = Engine::Get().Instantiate(k.tmpl, {-30.0f + k.number * 1.5f, -9.4f});
        ASSERT_NE(z, nullptr);
        EXPECT_EQ(z->tag, "Enemy");
        Enemy* e = z->GetComponent<Enemy>();
        EnemyAI* ai = z->GetComponent<EnemyAI>();
        ASSERT_NE(e, nullptr);
        ASSERT_NE(ai, nullptr);
        EXPECT_NE(z->GetComponent<SeekerAgent>(), nullptr);
        EXPECT_NE(z->GetComponent<Rigidbody2D>(), nullptr);
        byKind[k.number] = e;

        EXPECT_EQ(e->maxHealth, k.health);
        EXPECT_EQ(e->isBoss, k.ordinary != 0);
        EXPECT_EQ(e->isKamikadze, k.number == 29);
        EXPECT_EQ(ai->isKamikadze, k.number == 29);
        EXPECT_EQ(e->isKanalisationOrForestLevel, k.number >= 30);  // the sewer and forest kinds
        if (k.flag) {
            EXPECT_TRUE(FlagSet(*ai, k.flag)) << k.flag;
        }
        EXPECT_EQ(FlagCount(*ai), k.flag ? 1 : 0);
        EXPECT_GT(ai->speed, 0);

        // The bar, anchors and every status visual are wired.
        ASSERT_NE(e->healthBar.Get(), nullptr);
        EXPECT_EQ(e->hpBarObject.Get(), e->healthBar->gameObject());
        EXPECT_EQ(ai->healthBar.Get(), e->hpBarObject.Get());
        EXPECT_FLOAT_EQ(e->healthBar->maxValue, static_cast<float>(k.health));
        for (const Handle<GameObject>* h :
             {&e->flameEffect, &e->iceTrap, &e->iceTombBrocken, &e->bearTrap, &e->mouseTrap, &e->net,
              &e->arrowBow1, &e->arrowBow2, &e->arrowBow3, &e->arrowArbalet1, &e->arrowArbalet2,
              &e->arrowArbalet3, &e->particlePoint})
            EXPECT_NE(h->Get(), nullptr);
        for (const TemplateRef* t :
             {&e->bloodEffect, &e->dizziStarsEffect, &e->dizziStarsLongEffect, &e->zzzEffect,
              &e->babbleEffect, &e->poisonEffect, &e->explosionEffect}) {
            ASSERT_FALSE(t->empty());
            Engine::Get().Destroy(Engine::Get().Instantiate(*t, {0, 0}));
        }
        ASSERT_NE(ai->m_GroundCheck.Get(), nullptr);
        EXPECT_LT(std::fabs(ai->m_GroundCheck->position().y - z->position().y), 0.1f);  // at the feet

        // The strike area: hidden until a strike, tagged for the player's health, and reaching as
        // far as the zombie stops short of the player.
        GameObject* zp = e->zombiePoint.Get();
        ASSERT_NE(zp, nullptr);
        EXPECT_EQ(ai->zombiePoint.Get(), zp);
        EXPECT_FALSE(zp->activeSelf());
        EXPECT_EQ(zp->tag, k.number == 27 ? "zombiePointBurned" : "zombiePoint");
        auto* area = zp->GetComponent<BoxCollider2D>();
        ASSERT_NE(area, nullptr);
        EXPECT_TRUE(area->isTrigger);
        float s = zp->lossyScale().x;
        float front = zp->position().x - z->position().x + area->size.x * s / 2;
        float back = zp->position().x - z->position().x - area->size.x * s / 2;
        float stop = ai->isBear ? ai->bearAttackRange : ai->attackRange;
        EXPECT_GE(front, stop) << "reach";
        EXPECT_LT(back, stop / 2) << "reach";  // and from close by
    }
    // The coin pickups pay 15, 100 and 1.
    EXPECT_NE(Engine::Get().Instantiate("coins_drop_15", {0, 0})->GetComponent<CoinsDrop>(), nullptr);
    EXPECT_NE(Engine::Get().Instantiate("coins_drop_100", {0, 0})->GetComponent<CoinsDropBoss>(), nullptr);
    EXPECT_NE(Engine::Get().Instantiate("coins_drop_1", {0, 0})->GetComponent<CoinsDrop1Coins>(), nullptr);

    // Bosses: bigger and much tougher than their ordinary kind.
    for (const KindValues& k : kKinds) {
        if (!k.ordinary) continue;
        Enemy* boss = byKind[k.number];
        Enemy* plain = byKind[k.ordinary];
        EXPECT_GE(boss->maxHealth, 5 * plain->maxHealth) << k.tmpl;
        EXPECT_GT(std::fabs(boss->gameObject()->localScale.y),
                  1.3f * std::fabs(plain->gameObject()->localScale.y))
            << k.tmpl;
    }
}

TEST_F(ZombieKindsTest, TheBarIsHiddenOnDarkDays) {
    // The level being played decides, not the saved progress: the sewer is dark too but no dark
    // day, and a dark day replayed from the level map is dark whatever the progress says.
    struct Case {
        const char* world;
        int level, savedLevel;
        Vec2 at;
        bool shown;
    } cases[] = {
        {"house_base.json", 18, 18, {0, -9.4f}, false}, {"house_base.json", 19, 19, {0, -9.4f}, true},
        {"house_base.json", 18, 30, {0, -9.4f}, false}, {"house_base.json", 19, 18, {0, -9.4f}, true},
        {"sewer_base.json", 52, 18, {0, -49}, true},
    };
    for (const Case& c : cases) {
        LoadWorld(c.world, c.level, c.at + Vec2{30, 0});
        Settings::Get().SetInt(keys::kLevel, c.savedLevel);
        GameObject* z = Engine::Get().Instantiate("zombie_standart", c.at);
        EXPECT_EQ(z->GetComponent<Enemy>()->hpBarObject->activeSelf(), c.shown)
            << "level " << c.level << ", saved " << c.savedLevel;
    }
}
