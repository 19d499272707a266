#pragma once
// What the world shows: sprites of shape art with part animations, lines, lights and the
// follow camera with its shake. The ViewSystem draws them through the Renderer each frame.
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"
#include "platform/render/pose.h"

namespace ls {

class Renderer;
struct ShapeArt;

/// Sorting layers by name; a number in a file is taken as it is.
int SortingLayerFromName(const std::string& name);

class Animator;

/// Draws a shape-art sprite at its object's place; an Animator on the object poses its parts.
class SpriteRenderer : public Component {
  public:
    std::string sprite;
    Color color = Color::White();
    bool flipX = false, flipY = false;
    int sortingLayer = 0;
    int sortingOrder = 0;
    const ShapeArt* Art();
    /// The enabled animator of this object that poses the sprite, if any.
    Animator* PosedBy();
    void Awake() override { art_ = nullptr; }

  private:
    const ShapeArt* art_ = nullptr;
    std::string artName_;
    Handle<Animator> animator_;
};

/// One state of an animator: while `param` is true (or as the default when empty), play `anim`.
struct AnimatorState {
    std::string anim;
    std::string param;
    float speed = 1;
};
/// A one-shot played when trigger `trigger` is set; `hold` keeps its last frame (death).
struct AnimatorTrigger {
    std::string trigger;
    std::string anim;
    bool hold = false;
};

/// Bool and trigger parameters that choose which part animation of the sprite plays. States are
/// tried in order: the first whose bool is true plays; the one without a param is the default.
class Animator : public Component {
  public:
    std::vector<AnimatorState> states;
    std::vector<AnimatorTrigger> triggers;
    float speed = 1;

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    /// Plays an animation by name now (as a state would).
    void Play(const std::string& anim);
    /// The animation playing now.
    const std::string& CurrentAnimation() const { return current_; }
    /// The one-shot of the latest trigger while it shows ("" when none). It ends in the update
    /// after it has played to its end, whether the sprite is drawn or not (one that holds, as a
    /// death, stays).
    const std::string& OneShot() const { return oneShot_; }
    /// The pose of the sprite for this frame. Only reads the animator: drawing changes nothing
    /// the game plays by.
    const Pose* PoseFor(const ShapeArt& art);
    void Update() override;

  private:
    // A sprite has a handful of bools, set by name every step: a short list, searched in place.
    std::vector<std::pair<std::string, bool>> bools_;
    std::string current_, oneShot_;
    bool holdOneShot_ = false;
    float time_ = 0, oneShotTime_ = 0;
    Pose pose_;
};

/// A polyline (laser beams, ropes); points in the object's space unless useWorldSpace.
class LineRenderer : public Component {
  public:
    std::vector<Vec2> points;
    float width = 0.05f;
    Color color = Color::White();
    bool useWorldSpace = false;
    int sortingLayer = 0, sortingOrder = 0;
    void SetPosition(size_t i, Vec2 p) {
        if (i >= points.size()) points.resize(i + 1);
        points[i] = p;
    }
};

/// A light of the dark days: kind 0 round, 1 cone along the object's right direction.
class Light2D : public Component {
  public:
    int kind = 0;
    Color color = Color::White();
    float intensity = 1;
    float radius = 3;
    float angle = 60;  ///< cone opening in degrees
    Vec2 offset;
};

/// The orthographic camera: follows a target with smoothing inside optional bounds and shakes
/// with noise (amplitude and frequency gains, as the camera-shake component drives them).
class Camera2D : public Component {
  public:
    float orthographicSize = 5;  ///< half the visible height, world units
    Color backgroundColor{0.08f, 0.09f, 0.12f, 1};
    Handle<GameObject> follow;
    Vec2 followOffset;
    float smoothTime = 0.15f;
    bool useBounds = false;
    Vec2 boundsMin, boundsMax;
    float amplitudeGain = 0;
    float frequencyGain = 1;
    /// Darkness of the scene (alpha 0: none); dark days set it.
    Color darkness = Color::Clear();
    /// Width over height of the picture the world is drawn into, as the last drawing found it.
    float aspect = 16.0f / 9;

    static Camera2D* Main();
    void LateUpdate() override;
    void OnEnable() override;
    /// Where the camera looks this frame (shake included).
    Vec2 ViewCenter() const { return center_ + shake_; }

  private:
    Vec2 center_, vel_, shake_;
    bool placed_ = false;
    double noiseT_ = 0;
};

/// Draws the world of the running scene.
class ViewSystem {
  public:
    static void DrawWorld(Renderer& r);
};

}  // namespace ls
