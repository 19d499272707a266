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
// Seconds between two re-arms of the head-contact hit, and also the delay before the first one.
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
    // deadOr is static and outlives the scene, so without this reset a death in one level would
    // still count in the next.
    deadOr = false;
    currentHealth = maxHealth;
    if (HealthBar* b = healthBar.Get()) b->SetMaxHealth(maxHealth);
    // The armour bar is scaled by maxHealth, not by currentArmor; with both at their default of
    // 100 it starts full.
    if (HealthBar* b = armorBar.Get()) b->SetMaxHealth(maxHealth);
    cigara = false;
    armor = false;
    startSeachEnemy = false;
    InvokeRepeating(
        kHeadHitEvery, kHeadHitEvery, [this] { OnHeadZombies(); }, "OnHeadZombies");
}

// The flag is a bool, so re-arms do not add up: after 9 s without a head contact, three calls have
// still armed it just once.
void PlayerHealth::OnHeadZombies() {
    onHeadZombie = true;
}

// The cigarette and the time stop are advanced here every frame, while effects written as a
// Routine keep their own time.
void PlayerHealth::Update() {
    UpdateCigarette();
    UpdateTimeStop();
}

// --- registration -----------------------------------------------------------------------------------

LS_COMPONENT(PlayerHealth) {
    using P = PlayerHealth;
    // State such as currentHealth, armor and death is not registered here; Awake gives it its
    // starting values.
    LS_FIELDS(P, maxHealth, currentArmor, healthBar, armorBar, armorBarObj, GameOver, interfaceForWeapon,
              joyStick, fireButton, roundForWeapon, meleAttackPoint, firePointObj, bloodEffect, particlePoint,
              flameEffect, poisonEffect, dizziStarsEffect, iceTrap, iceTombBrocken, bearTrap, mouseTrap,
              cigareteInHand, adrenalinParticleInHand, flashlight, PlayerMessenger, playerMessengerText,
              teleportEffect, teleportPoint1, teleportPoint2, teleportPoint3, teleportPoint4, teleportPoint5,
              teleportPoint6, teleportPoint7, teleportPoint8, teleportPoint9, teleportPoint10, plus1Coins,
              plus5Coins, plus15Coins, plus25Coins, pointCoins);

    // TakeDamageFrom and StartMessenger are not in this list, so C++ code calls them directly.
    LS_OPS(P, TakeDamage, ArmorTrue, TakeFire, TakePoison, TakeFrostTomb, TakeFrost, TakeDizzy, TakeStan,
           BearTrap, MouseTrap, TakeSlow, TakeFast, TakeCigarete, TakeAdrenalin, TeleportWarp, TimeWarp,
           EndTimeWarp, DropCoinsMob, DropCoinsMobInKanalisationOrForest, DropCoinsBoss, DropCoins15,
           WhatIsTheDay, ReplicInInstance, NewTenants, BlackDay, Flashlight, RedDay, ToxicKanalization,
           DarkForest, PoliceCall, HazmatYellow, Fireman, isOfficeBoss, BoxerBoss, isHelikopter,
           BearTrapMessenger, MouseTrapMessenger);
    // Registered by hand because the name differs from the method's: a Latin C typed here would
    // look the same but make another name, and bindings that use this one would no longer match.
    t.Op("СigarettesMessenger", &P::CigarettesMessenger);
    LS_OPS(P, AdrenalinMessenger, OnHeadZombies);
}

}  // namespace ls
