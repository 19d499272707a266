#pragma once
// Layout of interface objects on the 1920 x 1080 reference screen (origin top-left, y down).
// Anchors are fractions of the parent's rectangle (the whole screen for a root); the pivot is a
// fraction of the object's own rectangle; anchoredPosition moves the pivot from the anchor
// point; sizeDelta is the size beyond the anchors' span (the size itself when they coincide).
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace ls {

class RectTransform : public Component {
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};

    /// The rectangle in reference pixels, from the parents' layouts.
    Rect ScreenRect() const;
    /// The rectangle a child's anchors refer to: this object's, or the screen for none.
    static Rect ParentRect(const GameObject* obj);
};

}  // namespace ls
