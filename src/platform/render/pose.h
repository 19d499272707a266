#pragma once
// Part animation of shape-art sprites. A sprite file may carry named animations; each is a list
// of channels that move one part: procedural waves (walk, idle, climb) or keyframed one-shots
// (attack, death). EvaluatePose turns an animation and a time into per-part transforms, which
// DrawSprite applies through the part hierarchy.
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace ls {

struct ShapeArt;

/// Which part property a channel drives. Rotation is in degrees (counter-clockwise, y up),
/// offsets in world units of the sprite, scale as a factor; Visible is 0 (hidden) or 1.
enum class AnimProperty { Rotate, OffsetX, OffsetY, Scale, ScaleX, ScaleY, Visible };

/// One keyframe: value at time t (seconds from the animation start).
struct AnimKey {
    float t = 0;
    float value = 0;
};

/// Drives one property of one part. With no keys it is a wave:
/// base + amplitude * sin(2*pi*(frequency * time + phase)), frequency in Hz, phase in cycles.
/// With keys it interpolates linearly between them (Visible steps), holding the end values.
struct AnimChannel {
    int part = -1;  ///< index into ShapeArt::parts
    AnimProperty property = AnimProperty::Rotate;
    float amplitude = 0, frequency = 1, phase = 0, base = 0;
    std::vector<AnimKey> keys;  ///< sorted by t; empty for a wave channel
};

/// A named animation. Looping animations repeat (keyed channels with period `duration`);
/// one-shots (loop false) stop at `duration` and hold their last pose.
struct Animation {
    std::string name;
    bool loop = true;
    float duration = 0;  ///< seconds; 0 for a pure wave animation
    std::vector<AnimChannel> channels;
    std::vector<int> hidden;  ///< parts hidden for the whole animation
};

/// The transform of one part relative to its rest position, about the part's pivot.
struct PartPose {
    float rotation = 0;  ///< degrees, counter-clockwise
    Vec2 offset;         ///< world units of the sprite
    Vec2 scale{1, 1};
    bool visible = true;
};

/// Per-part transforms, indexed like ShapeArt::parts. An empty pose is the rest pose.
struct Pose {
    std::vector<PartPose> parts;
};

/// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Matrix2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    /// Maps a point.
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// this * o (o applied first).
    Matrix2D operator*(const Matrix2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    /// Elementary maps; rotation in degrees, counter-clockwise.
    static Matrix2D Translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Matrix2D Rotate(float degrees);
    static Matrix2D Scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
};

/// The pose of `anim` at `time` seconds since it started. An unknown animation name (or an empty
/// one) gives the rest pose, so an animator may ask for states a sprite does not animate.
Pose EvaluatePose(const ShapeArt& art, const std::string& anim, float time);
/// The same into `out`, reusing its storage (a pose drawn every frame).
void EvaluatePose(const ShapeArt& art, const std::string& anim, float time, Pose& out);

/// True when the sprite defines an animation of that name.
bool HasAnimation(const ShapeArt& art, const std::string& anim);

/// True once a one-shot animation has played to its end (always false for looping or unknown
/// animations). The animator uses this to leave "attack" and to hold "death".
bool IsAnimationDone(const ShapeArt& art, const std::string& anim, float time);

/// Sprite-local transform of every part (parents applied first), for `pose` (may be empty).
/// Result is indexed like ShapeArt::parts; the renderer multiplies it by the sprite's transform.
std::vector<Matrix2D> ComputePartTransforms(const ShapeArt& art, const Pose& pose);
/// The same into `out`, reusing its storage.
void ComputePartTransforms(const ShapeArt& art, const Pose& pose, std::vector<Matrix2D>& out);

/// Whether part i is drawn under `pose` (hidden parts hide their children too).
std::vector<bool> ComputePartVisibility(const ShapeArt& art, const Pose& pose);
/// The same into `out`, reusing its storage.
void ComputePartVisibility(const ShapeArt& art, const Pose& pose, std::vector<bool>& out);

}  // namespace ls
