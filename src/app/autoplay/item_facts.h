#pragma once
// What the bot knows of the items: which are guns, melee weapons or healing, the harm a press does
// and what a coin or a full slot buys. Read from the game's own tables, so it follows them as they
// are tuned.
#include "inventory/catalogue/catalogue.h"

namespace ls::autoplay {

bool IsMelee(const CatalogueItem& it);
bool IsMedical(const CatalogueItem& it);
/// Guns: the firearms, and the beam of the laser cannon.
bool IsGun(const CatalogueItem& it);
/// The harm one press does (every pellet of a spread counted; a beam's harm).
float PressDamage(const CatalogueItem& it);
/// The harm one coin buys: a purchase's presses times the harm of a press.
float DamagePerCoin(const CatalogueItem& it);
/// The harm a full slot holds: its cap's presses times the harm of a press.
float SlotWorth(const CatalogueItem& it);

}  // namespace ls::autoplay
