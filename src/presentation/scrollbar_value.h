#pragma once
// ScrollbarValue: keeps a scroll list starting at its top. The scroll bar on its own object goes to
// 1 (the top) when the object is created, when the scene starts and whenever it is shown again.
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace ls {

class Scrollbar;

class ScrollbarValue : public Component {
  public:
    Handle<Scrollbar> scrollbar;

    void Awake() override;
    void OnEnable() override;
    void Start() override;

  private:
    void ToTop();
};

}  // namespace ls
