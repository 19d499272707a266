#pragma once
// PartAnchor: keeps an object on one part of its parent's sprite while the parent's animator poses
// that part, the way an object hung on a bone follows it. Held items ride the hand of the player's
// arm through the idle, run, climb and rifle poses, and mirror with him when he turns round.
//
//   {"name": "HandAnchor", "position": [0.02, 0.885],
//    "components": [{"type": "PartAnchor", "part": "forearmFront"}]}
//
// The place and angle the file gives are where the object sits while the sprite stands in
// `bindPose` (that animation at its start; empty: the rest pose). Every frame, after the animators
// have moved on, the part's movement away from that pose is applied to them.
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/pose.h"

namespace ls {

class PartAnchor : public Component {
  public:
    std::string part;      ///< name of a part of the parent's sprite
    std::string bindPose;  ///< animation of the parent's sprite the file's place belongs to

    /// Takes the file's place and angle as the bound ones.
    void Awake() override;
    /// Follows the part; a parent without a sprite, or a sprite without the part, logs one
    /// warning and leaves the object where it is.
    void LateUpdate() override;

  private:
    Vec2 boundPosition_;
    float boundRotation_ = 0;
    const void* boundArt_ = nullptr;  // the sprite the cached bind transform belongs to
    int partIndex_ = -1;
    Matrix2D bind_;  // the part's transform in the bind pose
};

}  // namespace ls
