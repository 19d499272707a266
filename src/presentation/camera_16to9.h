#pragma once
// Camera16to9: fits the camera on its object to the shape of the screen. The scenes are framed for
// `DefaultResolution`; on a screen of another shape `WidthOrHeight` says what to keep: 0 the framed
// width (a taller screen shows more above and below), 1 the framed height (a wider screen shows
// more at the sides), and anything between a blend of the two. The size it starts from is the
// camera's own, taken when the scene starts; from then on it sets the size every frame, so a window
// dragged to another shape is fitted at once.
//
//   {"type":"Camera16to9","DefaultResolution":[1920,1080],"WidthOrHeight":1}
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace ls {

class Camera2D;

class Camera16to9 : public Component {
  public:
    Vec2 DefaultResolution{720, 1280};  ///< designer-set: the screen the scenes are framed for
    float WidthOrHeight = 0;            ///< designer-set, 0..1: keep the framed width (0) or height (1)
    Handle<Camera2D> componentCamera;   ///< the camera on this object
    float initialSize = 0;              ///< its half height when the scene started
    float targetAspect = 0;             ///< DefaultResolution's width over height
    float initialFov = 60, horizontalFov = 120;

    /// The vertical field of view, in degrees, that shows `hFovInDeg` across a screen of
    /// `aspectRatio` (width over height).
    static float CalcVerticalFov(float hFovInDeg, float aspectRatio);
    /// The half height the camera takes on a screen of `aspect` (width over height).
    float SizeFor(float aspect) const;

    void Start() override;
    void LateUpdate() override;
};

}  // namespace ls
