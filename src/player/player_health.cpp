#include "player/player_health.h"

#include <algorithm>
#include <climits>

#include "economy/money_player.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/settings.h"
#include "platform/core/time.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/ui/widgets.h"
#include "platform/view/view.h"
#include "player/health_bar.h"
#include "player/player_movement.h"
#include "presentation/audio_manager.h"

namespace ls {
namespace {

constexpr int kHealthCap = 100;  // the cap is this number, whatever maxHealth a scene sets
constexpr float kNormalSpeed = 40, kSlowSpeed = 5, kFastSpeed = 80, kBoostSpeed = 100;
constexpr float kTombSeconds = 8, kBrokenShellSeconds = 2;
constexpr float kCigaretteSeconds = 10, kAdrenalinSeconds = 60;
constexpr float kTimeStopSeconds = 20, kTimeStopStun = 45;
constexpr float kHeadHitEvery = 3;

void SetShown(const Handle<GameObject>& o, bool shown) {
    if (GameObject* x = o.Get()) x->SetActive(shown);
}

bool OneOf(int v, std::initializer_list<int> list) {
    return std::find(list.begin(), list.end(), v) != list.end();
}

// "Looks like we have new tenants!" in the twelve languages, by language number.
const char* const kNewTenants[12] = {
    "Looks like we have new tenants!",
    " 看 来 我 们 有 新 租 户 了 ！  ",
    "Похоже в нашем доме новые жильцы !",
    "Sieht so aus, als hätten wir neue Mieter!",
    "On dirait que nous avons de nouveaux locataires !",
    "Parece que tenemos nuevos inquilinos!",
    "Sembra che abbiamo nuovi inquilini!",
    "Görünüşe göre yeni kiracılarımız var!",
    " 新 し い テ ナ ン ト が で き た よ う で す  。",
    " 새 로 운  임 차 인 이  생 긴  것  같 습 니 다  ! ",
    " Parece que temos novos inquilinos! ",
    "Схоже, у нас з'явилися нові орендарі!",
};

}  // namespace

// --- creation --------------------------------------------------------------------------------------

void PlayerHealth::Awake() {
    SetShown(PlayerMessenger, false);
    lvl = Engine::Get().activeScene().buildIndex;
    anim = gameObject()->GetComponentInChildren<Animator>(true);
    rb = gameObject()->GetComponent<Rigidbody2D>();
    playerMovement = gameObject()->GetComponent<PlayerMovement>();
    death = false;
    deadOr = false;
    currentHealth = maxHealth;
    if (HealthBar* b = healthBar.Get()) b->SetMaxHealth(maxHealth);
    if (HealthBar* b = armorBar.Get()) b->SetMaxHealth(maxHealth);
    cigara = false;
    armor = false;
    startSeachEnemy = false;
    InvokeRepeating(
        kHeadHitEvery, kHeadHitEvery, [this] { OnHeadZombies(); }, "OnHeadZombies");
}

void PlayerHealth::OnHeadZombies() {
    onHeadZombie = true;
}

// --- damage and death -------------------------------------------------------------------------------

void PlayerHealth::TakeDamage(int damage) {
    if (armor) {
        currentArmor = static_cast<int>(
            std::clamp<long long>(static_cast<long long>(currentArmor) - damage, INT_MIN, INT_MAX));
        if (HealthBar* b = armorBar.Get()) b->SetHealth(currentArmor);
        if (currentArmor <= 0) {
            armor = false;
            AudioManager::PlayNamed("armorFallen");
            SetShown(armorBarObj, false);
        }
        return;
    }
    currentHealth = static_cast<int>(
        std::clamp<long long>(static_cast<long long>(currentHealth) - damage, INT_MIN, kHealthCap));
    if (damage > 0 && currentHealth > 0) {
        Spawn(bloodEffect, {}, false);
        if (damage >= 5) {
            const int r = Random::Range(1, 4);
            if (r == 1)
                AudioManager::PlayNamed("pain1");
            else if (r == 2)
                AudioManager::PlayNamed("pain2");
        }
        if (Animator* a = anim.Get()) a->SetTrigger("Hurt");
    }
    if (HealthBar* b = healthBar.Get()) b->SetHealth(currentHealth);
    if (currentHealth <= 0 && !death) Die();
}

void PlayerHealth::Die() {
    death = true;
    deadOr = true;
    AudioManager::StopNamed("Ambient");
    AudioManager::PlayNamed("diedPlayer");
    SetShown(joyStick, false);
    SetShown(fireButton, false);
    SetShown(roundForWeapon, false);
    if (Animator* a = anim.Get()) a->SetTrigger("Death");
    if (!StartRoutine(DeadTrue()))
        Invoke(2, [this] {  // a hidden player still gets its panel
            SetShown(GameOver, true);
            SetShown(interfaceForWeapon, false);
        });
    if (Rigidbody2D* body = rb.Get()) body->constraints = RigidbodyConstraints2D::FreezePositionX;
    if (PlayerMovement* m = playerMovement.Get()) m->dead = true;
    SetShown(meleAttackPoint, false);
    SetShown(firePointObj, false);
}

Routine PlayerHealth::DeadTrue() {
    co_await Seconds(2);
    SetShown(GameOver, true);
    SetShown(interfaceForWeapon, false);
}

void PlayerHealth::ArmorTrue() {
    armor = true;
}

// --- contacts ---------------------------------------------------------------------------------------

bool PlayerHealth::TouchesBody(Collider2D* other) const {
    // Only the player's own body counts: a held item's trigger under the player that meets a
    // strike area is no hit. A player without colliders (a bare test object) counts every report.
    bool any = false;
    for (auto& c : gameObject()->components())
        if (auto* col = dynamic_cast<Collider2D*>(c.get()); col && col->enabled()) {
            any = true;
            if (col->IsTouching(other)) return true;
        }
    return !any;
}

bool PlayerHealth::FirstThisStep(Collider2D* other) {
    // A body of several colliders hears one strike area once per physics step.
    const auto step = Time::fixedStepCount();
    std::erase_if(contactsThisStep_, [step](const StepContact& s) { return s.step != step || !s.other; });
    for (auto& s : contactsThisStep_)
        if (s.other.Get() == other) return false;
    contactsThisStep_.push_back({other, step});
    return true;
}

void PlayerHealth::OnTriggerEnter2D(Collider2D* other) {
    const std::string& tag = other->gameObject()->tag;
    if (tag != "zombiePoint" && tag != "zombiePointBurned") return;
    if (!TouchesBody(other) || !FirstThisStep(other)) return;
    TakeDamage(5);
    if (tag == "zombiePointBurned") TakeFire(2);
}

void PlayerHealth::OnTriggerStay2D(Collider2D* other) {
    if (other->gameObject()->tag != "headPoint" || !onHeadZombie) return;
    if (!TouchesBody(other)) return;
    onHeadZombie = false;
    TakeDamage(3);
}

void PlayerHealth::OnCollisionEnter2D(const Collision2D& c) {
    // The rescue helicopter carries the player along.
    if (c.gameObject && c.gameObject->name == "Helicopter") gameObject()->SetParent(c.gameObject, true);
}

// --- status effects ---------------------------------------------------------------------------------

GameObject* PlayerHealth::Spawn(const TemplateRef& tmpl, const Handle<GameObject>& at, bool attach) {
    if (tmpl.empty()) return nullptr;
    GameObject* point = at.Get();
    GameObject* where = point ? point : gameObject();
    try {
        return Engine::Get().Instantiate(tmpl, where->position(), where->rotation(),
                                         attach ? where : nullptr);
    } catch (const ContentError& e) {
        // An effect that cannot be made is left out; the game goes on.
        LogWarningOnce("PLAYER", e.what());
        return nullptr;
    }
}

void PlayerHealth::Hold(bool held) {
    if (PlayerMovement* m = playerMovement.Get()) m->stopMove = held;
    SetShown(meleAttackPoint, !held);
    SetShown(firePointObj, !held);
}

void PlayerHealth::RunSpeed(float speed) {
    if (PlayerMovement* m = playerMovement.Get()) m->runSpeed = speed;
}

void PlayerHealth::TakeFire(float timeFire) {
    SetShown(flameEffect, true);
    fireTake = timeFire;
    StartRoutine(FireTake(fireTake));
}

Routine PlayerHealth::FireTake(float seconds) {
    co_await Seconds(seconds);
    SetShown(flameEffect, false);
    TakeDamage(1);
}

void PlayerHealth::TakePoison(float poisonTime) {
    Spawn(poisonEffect, particlePoint, true);
    poisonTake = poisonTime;
    StartRoutine(PoisonTake(poisonTake));
}

Routine PlayerHealth::PoisonTake(float seconds) {
    co_await Seconds(seconds);
    TakeDamage(1);
}

void PlayerHealth::TakeFrostTomb() {
    SetShown(iceTrap, true);
    tombTimer = kTombSeconds;
    Hold(true);
    StartRoutine(TombTimer(tombTimer));
}

Routine PlayerHealth::TombTimer(float seconds) {
    co_await Seconds(seconds);
    SetShown(iceTrap, false);
    Hold(false);
    SetShown(iceTombBrocken, true);
    StartRoutine(NoTomb());
}

Routine PlayerHealth::NoTomb() {
    co_await Seconds(kBrokenShellSeconds);
    SetShown(iceTombBrocken, false);
}

void PlayerHealth::TakeFrost(float) {}

void PlayerHealth::TakeDizzy() {
    Spawn(dizziStarsEffect, particlePoint, true);
    AudioManager::PlayNamed("Dizzy");
}

void PlayerHealth::TakeStan(float timeStan) {
    stanTime = timeStan;
    Hold(true);
    StartRoutine(Stan(stanTime));
}

Routine PlayerHealth::Stan(float seconds) {
    co_await Seconds(seconds);
    Hold(false);
}

void PlayerHealth::BearTrap(float timeStan) {
    BearTrapMessenger();
    stanTime = timeStan;
    Hold(true);
    SetShown(bearTrap, true);
    StartRoutine(Bear(stanTime));
}

Routine PlayerHealth::Bear(float seconds) {
    co_await Seconds(seconds);
    Hold(false);
    SetShown(bearTrap, false);
}

void PlayerHealth::MouseTrap(float timeStan) {
    MouseTrapMessenger();
    stanTime = timeStan;
    Hold(true);
    SetShown(mouseTrap, true);
    StartRoutine(Mouse(stanTime));
}

Routine PlayerHealth::Mouse(float seconds) {
    co_await Seconds(seconds);
    Hold(false);
    SetShown(mouseTrap, false);
}

void PlayerHealth::TakeSlow(float timeSlow) {
    RunSpeed(kSlowSpeed);
    slowTime = timeSlow;
    StartRoutine(TimeSlow(slowTime));
}

Routine PlayerHealth::TimeSlow(float seconds) {
    co_await Seconds(seconds);
    RunSpeed(kNormalSpeed);
}

void PlayerHealth::TakeFast(float timeFast) {
    RunSpeed(kFastSpeed);
    fastTime = timeFast;
    StartRoutine(TimeFast(fastTime));
}

Routine PlayerHealth::TimeFast(float seconds) {
    co_await Seconds(seconds);
    RunSpeed(kNormalSpeed);
}

void PlayerHealth::TakeCigarete() {
    CigarettesMessenger();
    SetShown(cigareteInHand, true);
    timerCigara = kCigaretteSeconds;
    cigara = true;
    TakeDamage(15);
    RunSpeed(kBoostSpeed);
}

void PlayerHealth::TakeAdrenalin() {
    AdrenalinMessenger();
    SetShown(adrenalinParticleInHand, true);
    RunSpeed(kBoostSpeed);
    StartRoutine(NoAdrenalin());
}

Routine PlayerHealth::NoAdrenalin() {
    co_await Seconds(kAdrenalinSeconds);
    SetShown(adrenalinParticleInHand, false);
    RunSpeed(kNormalSpeed);
}

void PlayerHealth::Update() {
    if (cigara) {
        timerCigara -= Time::deltaTime();
        if (timerCigara < 0) {
            RunSpeed(kNormalSpeed);
            SetShown(cigareteInHand, false);
            cigara = false;
            if (HealthBar* b = healthBar.Get()) b->SetHealth(currentHealth);
        }
    }
    if (startSeachEnemy) {
        enemys.clear();
        for (GameObject* o : Engine::Get().FindGameObjectsWithTag("Enemy")) {
            enemys.push_back(o);
            // The zombie's own status operation, reached by name like a scene binding would.
            if (Component* e = o->GetComponentByName("Enemy");
                e && e->typeInfo() && e->typeInfo()->FindOp("TakeStan"))
                CallOperation(*e, "TakeStan", kTimeStopStun);
        }
    }
}

// --- time items -------------------------------------------------------------------------------------

void PlayerHealth::TeleportWarp() {
    const Handle<GameObject>* points[] = {&teleportPoint1, &teleportPoint2, &teleportPoint3, &teleportPoint4,
                                          &teleportPoint5, &teleportPoint6, &teleportPoint7, &teleportPoint8,
                                          &teleportPoint9, &teleportPoint10};
    // The later the day, the more of the house the teleport reaches.
    int choices = 0;
    for (int band = 0; band < 5; ++band)
        if ((lvl >= 1 + 10 * band && lvl <= 10 + 10 * band) ||
            (lvl >= 62 + 10 * band && lvl <= 71 + 10 * band))
            choices = 2 * (band + 1);
    if (choices > 0) {
        y = Random::Range(1, choices + 1);
        warp = *points[y - 1];
    }
    if (GameObject* to = warp.Get()) {
        gameObject()->SetPosition(to->position());
        Spawn(teleportEffect, particlePoint, false);
    }
}

void PlayerHealth::TimeWarp() {
    startSeachEnemy = true;
    EndTimeWarp();  // nothing else ends a time stop; without this it would last the level
}

void PlayerHealth::EndTimeWarp() {
    if (!StartRoutine(TimeWarpEnd())) Invoke(kTimeStopSeconds, [this] { startSeachEnemy = false; });
}

Routine PlayerHealth::TimeWarpEnd() {
    co_await Seconds(kTimeStopSeconds);
    startSeachEnemy = false;
}

// --- coins ------------------------------------------------------------------------------------------

void PlayerHealth::PayCoins(int coins, const TemplateRef& label, bool sound) {
    if (sound) AudioManager::PlayNamed("coinsDrop");
    MoneyPlayer::coinsCount += coins;
    MoneyPlayer::coinsDelta += coins;
    Spawn(label, pointCoins, false);
}

void PlayerHealth::DropCoinsMob() {
    PayCoins(15, plus5Coins, true);
}
void PlayerHealth::DropCoinsMobInKanalisationOrForest() {
    PayCoins(1, plus1Coins, true);
}
void PlayerHealth::DropCoinsBoss() {
    PayCoins(100, plus15Coins, true);
}
void PlayerHealth::DropCoins15() {
    PayCoins(0, plus25Coins, false);
}

// --- messenger --------------------------------------------------------------------------------------

void PlayerHealth::StartMessenger(const std::string& messenger, float time) {
    timeForMessenger = time;
    SetShown(PlayerMessenger, true);
    if (Text* t = playerMessengerText.Get()) t->SetText(messenger);
    // A timed call rather than a routine: the panel must close even if the player is hidden.
    Invoke(
        timeForMessenger, [this] { SetShown(PlayerMessenger, false); }, "EndMessenger");
}

void PlayerHealth::WhatIsTheDay() {
    if (lvl == 1) Invoke(15, [this] { NewTenants(); });
    if (OneOf(lvl, {8, 18, 27, 36, 47})) Invoke(5, [this] { BlackDay(); });
    if (lvl >= 5 && lvl <= 50 && lvl % 5 == 0) Invoke(5, [this] { RedDay(); });
}

void PlayerHealth::NewTenants() {
    // The saved language is the number the scene started with (levels have no language pages).
    langNumber = Settings::Get().GetInt("Language", 0);
    if (langNumber < 0 || langNumber > 11) return;
    xr = kNewTenants[langNumber];
    StartMessenger(xr, 5);
}

void PlayerHealth::BlackDay() {
    StartMessenger("That's a power outage again.", 4);
    Invoke(5, [this] { Flashlight(); });
}

void PlayerHealth::Flashlight() {
    StartMessenger("It's good that I have a flashlight", 3);
}
void PlayerHealth::RedDay() {
    StartMessenger("It seems like I'm going to have a hard day.", 5);
}

void PlayerHealth::ReplicInInstance() {
    if (lvl == 51)
        ToxicKanalization();
    else if (lvl == 56)
        DarkForest();
}

void PlayerHealth::ToxicKanalization() {
    StartMessenger("A strange place.I have to find the supplies quickly.", 7);
}
void PlayerHealth::DarkForest() {
    StartMessenger("Who came up with the idea to keep supplies here?", 7);
}
void PlayerHealth::PoliceCall() {
    StartMessenger("Finally, the police will deal with this whole mess. Or not?", 5);
}
void PlayerHealth::HazmatYellow() {
    StartMessenger("Probably the brick broke the tightness of his suit.", 5);
}
void PlayerHealth::Fireman() {
    StartMessenger("This is probably our new fire safety inspector.", 5);
}
void PlayerHealth::isOfficeBoss() {
    StartMessenger("Looks like this is my former boss.", 5);
}
void PlayerHealth::BoxerBoss() {
    StartMessenger("Rocky isn't the same anymore.", 5);
}
void PlayerHealth::isHelikopter() {
    StartMessenger("It looks like I'm going to have to jump.", 5);
}
void PlayerHealth::BearTrapMessenger() {
    StartMessenger("It was meant for the bear.", 5);
}
void PlayerHealth::MouseTrapMessenger() {
    StartMessenger("I'm a big mouse!", 5);
}
// The first letter is the Cyrillic capital Es, as the game has always written it.
void PlayerHealth::CigarettesMessenger() {
    StartMessenger("Сigarettes are bad for your health.", 5);
}
void PlayerHealth::AdrenalinMessenger() {
    StartMessenger("I feel cheerful!", 5);
}

// --- registration -----------------------------------------------------------------------------------

LS_COMPONENT(PlayerHealth) {
    using P = PlayerHealth;
    t.Field("maxHealth", &P::maxHealth);
    t.Field("currentArmor", &P::currentArmor);
    t.Field("healthBar", &P::healthBar);
    t.Field("armorBar", &P::armorBar);
    t.Field("armorBarObj", &P::armorBarObj);
    t.Field("GameOver", &P::GameOver);
    t.Field("interfaceForWeapon", &P::interfaceForWeapon);
    t.Field("joyStick", &P::joyStick);
    t.Field("fireButton", &P::fireButton);
    t.Field("roundForWeapon", &P::roundForWeapon);
    t.Field("meleAttackPoint", &P::meleAttackPoint);
    t.Field("firePointObj", &P::firePointObj);
    t.Field("bloodEffect", &P::bloodEffect);
    t.Field("particlePoint", &P::particlePoint);
    t.Field("flameEffect", &P::flameEffect);
    t.Field("poisonEffect", &P::poisonEffect);
    t.Field("dizziStarsEffect", &P::dizziStarsEffect);
    t.Field("iceTrap", &P::iceTrap);
    t.Field("iceTombBrocken", &P::iceTombBrocken);
    t.Field("bearTrap", &P::bearTrap);
    t.Field("mouseTrap", &P::mouseTrap);
    t.Field("cigareteInHand", &P::cigareteInHand);
    t.Field("adrenalinParticleInHand", &P::adrenalinParticleInHand);
    t.Field("PlayerMessenger", &P::PlayerMessenger);
    t.Field("playerMessengerText", &P::playerMessengerText);
    t.Field("teleportEffect", &P::teleportEffect);
    t.Field("teleportPoint1", &P::teleportPoint1);
    t.Field("teleportPoint2", &P::teleportPoint2);
    t.Field("teleportPoint3", &P::teleportPoint3);
    t.Field("teleportPoint4", &P::teleportPoint4);
    t.Field("teleportPoint5", &P::teleportPoint5);
    t.Field("teleportPoint6", &P::teleportPoint6);
    t.Field("teleportPoint7", &P::teleportPoint7);
    t.Field("teleportPoint8", &P::teleportPoint8);
    t.Field("teleportPoint9", &P::teleportPoint9);
    t.Field("teleportPoint10", &P::teleportPoint10);
    t.Field("plus1Coins", &P::plus1Coins);
    t.Field("plus5Coins", &P::plus5Coins);
    t.Field("plus15Coins", &P::plus15Coins);
    t.Field("plus25Coins", &P::plus25Coins);
    t.Field("pointCoins", &P::pointCoins);

    t.Op("TakeDamage", &P::TakeDamage);
    t.Op("ArmorTrue", &P::ArmorTrue);
    t.Op("TakeFire", &P::TakeFire);
    t.Op("TakePoison", &P::TakePoison);
    t.Op("TakeFrostTomb", &P::TakeFrostTomb);
    t.Op("TakeFrost", &P::TakeFrost);
    t.Op("TakeDizzy", &P::TakeDizzy);
    t.Op("TakeStan", &P::TakeStan);
    t.Op("BearTrap", &P::BearTrap);
    t.Op("MouseTrap", &P::MouseTrap);
    t.Op("TakeSlow", &P::TakeSlow);
    t.Op("TakeFast", &P::TakeFast);
    t.Op("TakeCigarete", &P::TakeCigarete);
    t.Op("TakeAdrenalin", &P::TakeAdrenalin);
    t.Op("TeleportWarp", &P::TeleportWarp);
    t.Op("TimeWarp", &P::TimeWarp);
    t.Op("EndTimeWarp", &P::EndTimeWarp);
    t.Op("DropCoinsMob", &P::DropCoinsMob);
    t.Op("DropCoinsMobInKanalisationOrForest", &P::DropCoinsMobInKanalisationOrForest);
    t.Op("DropCoinsBoss", &P::DropCoinsBoss);
    t.Op("DropCoins15", &P::DropCoins15);
    t.Op("WhatIsTheDay", &P::WhatIsTheDay);
    t.Op("ReplicInInstance", &P::ReplicInInstance);
    t.Op("NewTenants", &P::NewTenants);
    t.Op("BlackDay", &P::BlackDay);
    t.Op("Flashlight", &P::Flashlight);
    t.Op("RedDay", &P::RedDay);
    t.Op("ToxicKanalization", &P::ToxicKanalization);
    t.Op("DarkForest", &P::DarkForest);
    t.Op("PoliceCall", &P::PoliceCall);
    t.Op("HazmatYellow", &P::HazmatYellow);
    t.Op("Fireman", &P::Fireman);
    t.Op("isOfficeBoss", &P::isOfficeBoss);
    t.Op("BoxerBoss", &P::BoxerBoss);
    t.Op("isHelikopter", &P::isHelikopter);
    t.Op("BearTrapMessenger", &P::BearTrapMessenger);
    t.Op("MouseTrapMessenger", &P::MouseTrapMessenger);
    t.Op("СigarettesMessenger", &P::CigarettesMessenger);
    t.Op("AdrenalinMessenger", &P::AdrenalinMessenger);
    t.Op("OnHeadZombies", &P::OnHeadZombies);
}

}  // namespace ls
