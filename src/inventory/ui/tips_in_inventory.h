#pragma once
// TipsInInventory: opening the bag plays "bagOpen" and shows a tip drawn at random from the 29
// cases of assets/data/tips.json.
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace ls {

class Text;

class TipsInInventory : public Component {
  public:
    Handle<Text> tipsText;       ///< where the tip is written
    Handle<GameObject> tipsBox;  ///< shown with the first tip (optional)
    std::string forTips;         ///< the tip shown last
    int numberCase = 0;          ///< its case, 1..29

    /// Plays "bagOpen", draws a case and shows its tip.
    void StartTips();
    /// Shows the tip of one case (1..29; others show nothing).
    void ShowTip(int tipCase);
};

}  // namespace ls
