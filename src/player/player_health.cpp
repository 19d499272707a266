// PlayerHealth: creation and registration. The jobs live beside this file: damage and contacts
// (player_health_damage.cpp), status effects (_statuses), the messenger (_messenger), the time
// items (_time_items) and the coin payouts (_payouts).
#include "player/player_health.h"

#include "platform/core/engine.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/ui/widgets.h"
#include "platform/view/view.h"
#include "player/health_bar.h"
#include "player/player_health_parts.h"
#include "player/player_movement.h"

namespace ls {

using player_health::SetShown;

namespace {
constexpr float kHeadHitEvery = 3;
}  // namespace

// --- creation --------------------------------------------------------------------------------------

void PlayerHealth::Awake() {
    LoadRemarks();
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

void PlayerHealth::Update() {
    UpdateCigarette();
    UpdateTimeStop();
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
    t.Field("flashlight", &P::flashlight);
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
