#pragma once
// CrystalSwitch: the shop's crystal switch. Its Toggle turns crystal purchases on and off
// (Inventory's ActiveCrystalls / UnactiveCrystalls), and it shows what the inventory holds, which
// a level start switches off.
//
//   "onValueChanged": [{"target": "@CrystalSwitch", "call": "CrystalSwitch.Switch"}]
#include "platform/core/component.h"

namespace ls {

class CrystalSwitch : public Component {
  public:
    /// On: crystals pay for what coins cannot.
    void Switch(bool on);

    void Update() override;
};

}  // namespace ls
