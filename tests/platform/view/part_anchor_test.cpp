// PartAnchor: an object hung on a part of its parent's sprite follows that part through the
// animator's poses and mirrors with the parent; a part the sprite lacks is named once in the log
// and the object stays put.
#include "platform/view/part_anchor.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/render/shape_art.h"
#include "platform/view/view.h"

using namespace ls;

namespace {

// A shoulder at (0, 1) and an arm hanging to (0, 0.5) that swings forward by 90 degrees in "lift".
const char* kArm = R"({"version": 1, "parts": [
  {"name": "body", "shapes": [{"type": "rect", "center": [0, 1], "size": [0.4, 1], "fill": "#808080"}]},
  {"name": "arm", "parent": "body", "pivot": [0, 1],
   "shapes": [{"type": "line", "points": [[0, 1], [0, 0.5]], "width": 0.1, "color": "#ff0000"}]}],
 "animations": {"lift": {"channels": [{"part": "arm", "property": "rotate", "keys": [[0, 90], [1, 90]]}]}}})";

class PartAnchorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Engine::Get().Reset();
        Time::SetTimeScale(1);
        dir_ = std::filesystem::temp_directory_path() / ("ls_view_sprites_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        std::ofstream(dir_ / "test_arm.json") << kArm;
        SpriteLibrary::Instance().SetDirectory(dir_.string());
        previous_ = SetLogSink([this](LogLevel, const std::string& tag, const std::string& m) {
            log_.push_back(tag + ": " + m);
        });
    }
    void TearDown() override {
        SetLogSink(previous_);
        Engine::Get().Reset();
        SpriteLibrary::Instance().SetDirectory(std::string(LS_SOURCE_ASSET_DIR) + "/sprites");
        std::filesystem::remove_all(dir_);
    }
    /// A figure drawing the arm sprite and a hand object on `part`, bound where it is placed before
    /// its anchor is added (as a file places it).
    GameObject* Figure(const std::string& part, const std::string& bindPose = "") {
        GameObject* p = Engine::Get().CreateObject("Figure");
        p->AddComponent<SpriteRenderer>()->sprite = "test_arm";
        anim_ = p->AddComponent<Animator>();
        GameObject* hand = Engine::Get().CreateObject("Hand", p);
        hand->localPosition = bindPose.empty() ? Vec2{0, 0.5f} : Vec2{0.5f, 1};
        hand->localRotation = 10;
        auto* a = hand->AddComponent<PartAnchor>();
        a->part = part;
        a->bindPose = bindPose;
        return p;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Get().Frame(1.0f / 60);
    }
    std::filesystem::path dir_;
    Animator* anim_ = nullptr;
    std::vector<std::string> log_;
    LogSink previous_;
};

TEST_F(PartAnchorTest, FollowsThePartThroughThePoseAndMirrorsWithTheParent) {
    GameObject* fig = Figure("arm");
    GameObject* hand = fig->Find("Hand");
    fig->localPosition = {3, 0};
    Frames(2);
    EXPECT_NEAR(hand->position().x, 3, 1e-4);  // the rest pose: hanging
    EXPECT_NEAR(hand->position().y, 0.5f, 1e-4);
    anim_->Play("lift");
    Frames(2);
    EXPECT_NEAR(hand->position().x, 3.5f, 1e-4);  // lifted forward to shoulder height
    EXPECT_NEAR(hand->position().y, 1, 1e-4);
    EXPECT_NEAR(hand->rotation(), 100, 1e-3);
    fig->localScale = {-1, 1};  // turned round: forward is now to the left
    Frames(1);
    EXPECT_NEAR(hand->position().x, 2.5f, 1e-4);
    EXPECT_NEAR(hand->position().y, 1, 1e-4);
    EXPECT_NEAR(hand->rotation(), -100, 1e-3);
}

TEST_F(PartAnchorTest, ABindPosePlacesTheObjectWhereThatPoseHasThePart) {
    GameObject* fig = Figure("arm", "lift");  // written at the lifted hand, (0.5, 1)
    GameObject* hand = fig->Find("Hand");
    Frames(2);
    EXPECT_NEAR(hand->position().x, 0, 1e-4);  // the figure stands at rest: the hand hangs
    EXPECT_NEAR(hand->position().y, 0.5f, 1e-4);
    EXPECT_NEAR(hand->rotation(), -80, 1e-3);
}

TEST_F(PartAnchorTest, AMissingPartIsNamedOnceAndTheObjectStays) {
    GameObject* fig = Figure("wing");
    Frames(5);
    EXPECT_NEAR(fig->Find("Hand")->localPosition.y, 0.5f, 1e-6);
    int lines = 0;
    for (const std::string& l : log_) lines += l.find("has no part 'wing'") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

}  // namespace
