#pragma once
// PlayerHealth: the player's health and the class-wide death flag the level run reads.
//
// This is the first cut: health, damage and death only. The armour, the status effects, the
// messenger, the coin payouts of kills, the health bars and the game-over panel are added here
// by the player's health work.
#include "platform/core/component.h"

namespace ls {

class PlayerHealth : public Component {
  public:
    /// Set when the player dies; cleared when a scene's PlayerHealth is created. Read by the
    /// level run (no victory, no survival countdown, no pause key once set) and the ads step.
    static inline bool deadOr = false;

    int maxHealth = 100;      ///< designer-set
    int currentHealth = 100;  ///< health left, 0..maxHealth
    bool death = false;       ///< this player has died (final)

    /// Lowers health by damage points; at 0 the player dies once and deadOr is set.
    void TakeDamage(int damage);

    void Awake() override;
};

}  // namespace ls
