/*
 * Plays the bag sound, draws a tip case and copies its text from the shared ShopTable into the
 * label, remembering the case and text in its own fields.
 */
#include "inventory/ui/tips_in_inventory.h"

#include "inventory/ui/shop_table.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/registry.h"
#include "platform/ui/widgets.h"
#include "presentation/audio_manager.h"

namespace ls {

void TipsInInventory::StartTips() {
    AudioManager::PlayNamed("bagOpen");
    // The upper bound is one past the last case: 29 tips give Range(1, 30).
    ShowTip(Random::Range(1, ShopTable::Game().TipCount() + 1));
}

void TipsInInventory::ShowTip(int tipCase) {
    numberCase = tipCase;
    forTips = ShopTable::Game().Tip(tipCase);
    if (Text* t = tipsText.Get()) t->SetText(forTips);
    if (GameObject* box = tipsBox.Get()) box->SetActive(true);
}

LS_COMPONENT(TipsInInventory) {
    LS_FIELDS(TipsInInventory, tipsText, tipsBox);
    LS_OPS(TipsInInventory, StartTips, ShowTip);
}

}  // namespace ls
