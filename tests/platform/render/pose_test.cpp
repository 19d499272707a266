// Part animation: wave and keyed channels, one-shots, hidden parts and the part hierarchy.
#include "platform/render/pose.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/shape_art.h"

namespace ls {
namespace {

// Parses one small figure from JSON and checks the poses evaluated from its animations at chosen
// times. The parts form a chain, body to arm to hand, so a change to one can be followed down to
// the next. EvaluatePose turns an animation name and a time into values per part;
// ComputePartTransforms and ComputePartVisibility then combine those values along the chain.
const char* kArm = R"({
  "version": 1,
  "parts": [
    {"name": "body", "pivot": [0, 0], "shapes": [{"type": "rect", "size": [1, 1], "fill": "#ffffff"}]},
    {"name": "arm", "parent": "body", "pivot": [0, 1], "order": 1,
     "shapes": [{"type": "line", "points": [[0, 1], [1, 1]], "width": 0.1, "color": "#ff0000"}]},
    {"name": "hand", "parent": "arm", "pivot": [1, 1], "shapes": [{"type": "circle", "center": [1, 1], "radius": 0.1, "fill": "#000000"}]}
  ],
  "animations": {
    "wave": {"channels": [{"part": "arm", "property": "rotate", "amplitude": 30, "frequency": 2, "phase": 0.25, "base": 10}]},
    "bob": {"channels": [{"part": "body", "property": "offsetY", "amplitude": 0.5, "frequency": 1},
                         {"part": "body", "property": "scale", "base": 2}]},
    "attack": {"loop": false, "duration": 1, "channels": [
        {"part": "arm", "property": "rotate", "keys": [[0, 0], [0.5, 90], [1, 45]]},
        {"part": "hand", "property": "visible", "keys": [[0, 1], [0.6, 0]]}]},
    "swing": {"loop": true, "channels": [{"part": "arm", "property": "rotate", "keys": [[0, 0], [1, 90], [2, 0]]}]},
    "sneak": {"hide": ["arm"], "channels": []}
  }
})";

class PoseTest : public ::testing::Test {
  protected:
    // Must stay declared before the indices below: members are initialised in declaration order,
    // and FindPart reads the parsed art.
    ShapeArt art = ParseShapeArtText(kArm, "arm", "arm.json");
    int arm = art.FindPart("arm"), hand = art.FindPart("hand"), body = art.FindPart("body");
};

TEST_F(PoseTest, WaveChannel) {
    // base + amplitude * sin(2 pi (f t + phase)); at t = 0 the phase of a quarter cycle gives the peak.
    EXPECT_NEAR(EvaluatePose(art, "wave", 0).parts[arm].rotation, 40, 1e-4);
    // 2 * 0.25 + 0.25 = 0.75 of a cycle, the trough: 10 - 30 = -20.
    EXPECT_NEAR(EvaluatePose(art, "wave", 0.25f).parts[arm].rotation, -20, 1e-3);
    // Half a cycle, where the sine is 0 and only the base of 10 is left.
    EXPECT_NEAR(EvaluatePose(art, "wave", 0.125f).parts[arm].rotation, 10, 1e-3);
    Pose bob = EvaluatePose(art, "bob", 0.25f);
    EXPECT_NEAR(bob.parts[body].offset.y, 0.5f, 1e-4);
    EXPECT_NEAR(bob.parts[body].scale.x, 2, 1e-5);  // scale defaults to base 1, here 2
}

TEST_F(PoseTest, KeyedOneShotHoldsItsEnd) {
    // Halfway between keys 0 and 90; the next check is halfway from 90 back to 45, which is 67.5.
    EXPECT_NEAR(EvaluatePose(art, "attack", 0.25f).parts[arm].rotation, 45, 1e-3);
    EXPECT_NEAR(EvaluatePose(art, "attack", 0.75f).parts[arm].rotation, 67.5f, 1e-3);
    // Far past the last key, the one-shot keeps that key's value.
    EXPECT_NEAR(EvaluatePose(art, "attack", 5).parts[arm].rotation, 45, 1e-3);
    // Visibility does not fade: the hand shows right up to its key at 0.6.
    EXPECT_TRUE(EvaluatePose(art, "attack", 0.59f).parts[hand].visible);
    EXPECT_FALSE(EvaluatePose(art, "attack", 0.61f).parts[hand].visible);
    EXPECT_FALSE(IsAnimationDone(art, "attack", 0.99f));
    // The end is inclusive: at exactly the duration the animation is done.
    EXPECT_TRUE(IsAnimationDone(art, "attack", 1.0f));
    EXPECT_FALSE(IsAnimationDone(art, "wave", 100));
    // Looping keyed animations repeat with the last key as period.
    EXPECT_NEAR(EvaluatePose(art, "swing", 2.5f).parts[arm].rotation, 45, 1e-3);
}

TEST_F(PoseTest, UnknownAnimationIsRestPose) {
    // An unknown name gives a pose with no parts at all, so code that indexes parts must check for
    // that first.
    EXPECT_TRUE(EvaluatePose(art, "fly", 1).parts.empty());
    EXPECT_FALSE(HasAnimation(art, "fly"));
    // An empty pose is accepted too and leaves every part where it was drawn.
    std::vector<Matrix2D> t = ComputePartTransforms(art, Pose{});
    for (const Matrix2D& m : t) EXPECT_EQ(m.Apply({0.3f, 0.7f}), Vec2(0.3f, 0.7f));
}

TEST_F(PoseTest, ChildrenFollowParents) {
    // Rotating the arm 90 degrees about its shoulder (0, 1) carries the hand from (1, 1) to (0, 2).
    Pose p = EvaluatePose(art, "attack", 0.5f);
    std::vector<Matrix2D> t = ComputePartTransforms(art, p);
    Vec2 handAt = t[hand].Apply({1, 1});
    EXPECT_NEAR(handAt.x, 0, 1e-5);
    EXPECT_NEAR(handAt.y, 2, 1e-5);
    // Moving the body moves everything under it.
    Pose bob = EvaluatePose(art, "bob", 0.25f);
    std::vector<Matrix2D> tb = ComputePartTransforms(art, bob);
    // The order shows in y: scaling first gives 1 * 2 + 0.5 = 2.5, while moving first would give
    // (1 + 0.5) * 2 = 3.
    Vec2 h = tb[hand].Apply({1, 1});  // scale 2 about (0, 0), then up 0.5
    EXPECT_NEAR(h.x, 2, 1e-4);
    EXPECT_NEAR(h.y, 2.5f, 1e-4);
}

TEST_F(PoseTest, HiddenPartsHideChildren) {
    std::vector<bool> vis = ComputePartVisibility(art, EvaluatePose(art, "sneak", 0));
    EXPECT_TRUE(vis[body]);
    EXPECT_FALSE(vis[arm]);
    // The animation hides only the arm; the hand goes because its parent does, while the body
    // above stays.
    EXPECT_FALSE(vis[hand]);
}

}  // namespace
}  // namespace ls
