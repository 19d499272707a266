// The camera's fit to the screen, its shake, and the small scene touches: the turning light, the
// crate that opens once, the random decoration, the scroll list at its top and the press feedback.
#include "levels/level_fixture.h"
#include "platform/view/view.h"
#include "presentation/buttons.h"
#include "presentation/camera_16to9.h"
#include "presentation/create_random.h"
#include "presentation/create_tap.h"
#include "presentation/scrollbar_value.h"
#include "presentation/simple_camera_shake.h"

using namespace ls;

namespace {

class CameraEffectsTest : public lstest::LevelTest {
  protected:
    void SetUp() override {
        LevelTest::SetUp();
        for (const char* n : {"buttonClick", "shopKauf"})
            if (!AudioSystem::Get().HasClip(n))
                AudioSystem::Get().AddClip({n, 22050, std::vector<int16_t>(64, 0)});
    }
    /// The level with a camera of half height 6 framed for `design`, keeping `widthOrHeight`.
    void CameraLevel(const std::string& design, float widthOrHeight, const std::string& more = "") {
        SetLevel(
            R"([{"name":"Main Camera","position":[3,4],"components":[{"type":"Camera2D","orthographicSize":6,"smoothTime":0},
                      {"type":"Camera16to9","DefaultResolution":)" +
            design + R"(,"WidthOrHeight":)" + std::to_string(widthOrHeight) +
            R"(},{"type":"SimpleCameraShake","VirtualCamera":"@Main Camera"}]},
                    {"name":"AudioManager","components":[{"type":"AudioManager","sounds":[{"name":"buttonClick"},{"name":"shopKauf"}]}]})" +
            more + "]");
        Load(12);
        Step();
    }
    Camera2D* Cam() { return Comp<Camera2D>("Main Camera"); }
};

}  // namespace

TEST_F(CameraEffectsTest, TheCameraKeepsTheFramedWidthOrHeightOnAScreenOfAnotherShape) {
    struct Case {
        const char* design;
        float screenAspect, widthOrHeight, size;
    };
    const Case cases[] = {
        {"[720,1280]", 1080.0f / 1920, 0, 6},  // the same shape: unchanged
        {"[720,1280]", 1080.0f / 1920, 1, 6},
        {"[720,1280]", 1080.0f / 1920, 0.5f, 6},
        {"[720,1280]", 0.75f, 0, 6 * 0.75f},  // wider, keeping the width: closer in
        {"[720,1280]", 0.75f, 1, 6},          // wider, keeping the height
        {"[720,1280]", 0.75f, 0.5f, 6 * 0.875f},
        {"[1920,1080]", 4.0f / 3, 0, 8},   // a 4:3 window keeping a 16:9 width: more height
        {"[1920,1080]", 21.0f / 9, 1, 6},  // a wide window keeping the height: more at the sides
        {"[1920,1080]", 16.0f / 9, 0, 6},
        {"[0,0]", 0.75f, 0, 6},  // no design shape: left alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.design) + " on " + std::to_string(c.screenAspect) + " keeping " +
                     std::to_string(c.widthOrHeight));
        CameraLevel(c.design, c.widthOrHeight);
        Cam()->aspect = c.screenAspect;
        Step();
        EXPECT_NEAR(Cam()->orthographicSize, c.size, 1e-4);
    }
    EXPECT_NEAR(Camera16to9::CalcVerticalFov(90, 1), 90, 1e-3);
    EXPECT_NEAR(Camera16to9::CalcVerticalFov(90, 2), 53.1301f, 1e-3);
}

TEST_F(CameraEffectsTest, AShakeMovesTheViewForItsTimeThenPutsItBackExactly) {
    CameraLevel("[1920,1080]", 1);
    Frames(3);
    const Vec2 still = Cam()->ViewCenter();
    SimpleCameraShake::Shake(3, 0.1f);
    Step();
    EXPECT_EQ(Cam()->amplitudeGain, 3);
    bool moved = false;
    for (int i = 0; i < 4; ++i) {
        Step();
        moved |= Cam()->ViewCenter().x != still.x || Cam()->ViewCenter().y != still.y;
    }
    EXPECT_TRUE(moved);
    Frames(3);
    EXPECT_EQ(Cam()->amplitudeGain, 0);
    EXPECT_EQ(Cam()->ViewCenter().x, still.x);
    EXPECT_EQ(Cam()->ViewCenter().y, still.y);
}

TEST_F(CameraEffectsTest, TheSmallSceneTouchesDoWhatTheyShow) {
    std::string decorations;
    for (int i = 1; i <= 12; ++i)
        decorations += R"(,{"name":"Deco)" + std::to_string(i) + R"(","active":false})";
    std::string pick;
    for (int i = 1; i <= 12; ++i)
        pick += R"(,"obj)" + std::to_string(i) + R"(":"@Deco)" + std::to_string(i) + "\"";
    CameraLevel("[1920,1080]", 1,
                R"(,{"name":"Beacon","components":[{"type":"RotateSpriteLight"}]},
        {"name":"Crate","components":[{"type":"Animator"},{"type":"CreateTap","panelkaBolt":"@Bolt"}]},
        {"name":"Bolt","active":false},
        {"name":"Pick","components":[{"type":"CreateRandom")" +
                    pick + R"(}]})" + decorations + R"(,
        {"name":"List","components":[{"type":"RectTransform"},{"type":"Scrollbar","value":0.3},{"type":"ScrollbarValue"}]},
        {"name":"Press","components":[{"type":"RectTransform"},{"type":"Buttons"}]})");
    // A light turned half a degree clockwise each frame.
    const float turned = Obj("Beacon")->localRotation;
    Frames(10);
    EXPECT_NEAR(Obj("Beacon")->localRotation - turned, -5, 1e-4);
    // One decoration of the twelve, the one picked.
    int shown = 0;
    for (int i = 1; i <= 12; ++i) shown += Shown("Deco" + std::to_string(i));
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(Shown("Deco" + std::to_string(Comp<CreateRandom>("Pick")->numberRandom)));
    // The crate opens on the first tap only; what it holds shows a second later.
    auto* crate = Comp<CreateTap>("Crate");
    crate->OpenCreate();
    Run(0.5);
    crate->OpenCreate();
    EXPECT_FALSE(Shown("Bolt"));
    Run(0.6);
    EXPECT_TRUE(Shown("Bolt"));
    // The scroll list starts at its top, and is back there when shown again.
    auto* bar = Comp<Scrollbar>("List");
    EXPECT_EQ(bar->value, 1);
    bar->value = 0.2f;
    Obj("List")->SetActive(false);
    Obj("List")->SetActive(true);
    EXPECT_EQ(bar->value, 1);
    // A press swells the button for a tenth of a second, with its click.
    AudioSystem::Get().ClearEvents();
    Comp<Buttons>("Press")->ButClick12();
    EXPECT_EQ(Obj("Press")->localScale.x, Buttons::kPressedScale);
    EXPECT_EQ(Plays("buttonClick"), 1);
    Run(0.15);
    EXPECT_EQ(Obj("Press")->localScale.x, 1);
    Comp<Buttons>("Press")->ShopKaufSound();
    EXPECT_EQ(Plays("shopKauf"), 1);
}
