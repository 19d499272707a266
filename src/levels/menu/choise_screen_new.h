#pragma once
// choiseScreenNew: the daily choice screen of the menu. With no date stored it shows and stores
// today's; with a stored date other than today's it shows (the stored date is not renewed).
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace ls {

class choiseScreenNew : public Component {
  public:
    Handle<GameObject> choiseScreen;
    /// Today as "MM/dd/yyyy" in local time.
    static std::string Today();
    void Start() override;
};

}  // namespace ls
