// Interface widgets through the engine: bound buttons, top-most hits, hidden controls, the
// joystick from scripted touches, sliders and toggles, and pictures posed by an animator.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/input/input.h"
#include "platform/render/renderer.h"
#include "platform/render/shape_art.h"
#include "platform/ui/widgets.h"
#include "platform/view/view.h"

using namespace ls;
namespace fs = std::filesystem;

namespace {

// Scenes are written as JSON, loaded through the engine and driven by scripted input, and the
// results are read back from a counting component. Counter sits on the root object GM, and widgets
// under Canvas call its operations by name through their bindings. The fixture resets the shared
// engine, input and interface singletons, and its helpers play touches one frame at a time: input
// is injected, the interface handles it, then the engine advances. Widget state is read directly
// where a binding would not show it, as for joystick axes, slider colours and scroll offsets. The
// last test draws the interface off-screen and counts coloured pixels.
struct Counter : Component {
    int clicks = 0, lastArg = 0;
    bool lastBool = false;
    void Click() { ++clicks; }
    void ClickWith(int a) { lastArg = a; }
    void Flag(bool b) { lastBool = b; }
};
// The strings given here are the names that scene bindings use after the dot, as in
// "Counter.ClickWith". A renamed operation must be changed in the scenes as well, or loading them
// fails.
LS_COMPONENT(Counter) {
    t.Op("Click", &Counter::Click);
    t.Op("ClickWith", &Counter::ClickWith);
    t.Op("Flag", &Counter::Flag);
}

class UiTest : public ::testing::Test {
  protected:
    // The engine, input and interface are process-wide and outlive a test, so objects, held
    // touches or keys left by the previous one must be cleared before a scene is loaded.
    void SetUp() override {
        Engine::Get().Reset();
        Input::Get().Reset();
        UiSystem::Get().Reset();
        dir_ = fs::temp_directory_path() / ("ls_ui_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        Engine::Get().Reset();
        fs::remove_all(dir_);
    }
    // Takes the JSON of one or more objects, separated by commas, and places them as children of
    // Canvas beside the root GM. The file is closed before the engine reads it. A bad binding
    // makes the load throw ContentError, which passes through to the caller.
    void Load(const std::string& objects) {
        std::ofstream(dir_ / "ui.json")
            << R"({"version":1,"objects":[{"name":"GM","components":[{"type":"Counter"}]},
            {"name":"Canvas","components":[{"type":"Canvas"}],"children":[)" +
                   objects + "]}]}";
        Engine::Get().LoadSceneFile((dir_ / "ui.json").string());
    }
    // One frame with a touch phase at a reference-pixel point.
    void Touch(int id, Vec2 p, TouchPhase phase) {
        // The order matters: the new input frame is opened before the touch is injected, so the
        // touch belongs to it, and the interface handles the touch before the engine's frame runs.
        // Effects can be checked as soon as this returns.
        Input::Get().BeginFrame();
        Input::Get().InjectTouch(id, p, phase);
        UiSystem::Get().ProcessInput();
        Engine::Get().Frame(1.0f / 60);
    }
    // Press and release take two frames at the same point with the same finger, which is what a
    // button counts as a click.
    void Click(Vec2 p) {
        Touch(1, p, TouchPhase::Began);
        Touch(1, p, TouchPhase::Ended);
    }
    // Looks the component up on each call instead of keeping a pointer, since each load makes a
    // new GM. It needs a scene loaded by Load, because the result of Find is used unchecked.
    Counter* gm() { return Engine::Get().Find("GM")->GetComponent<Counter>(); }
    fs::path dir_;
};

// Three overlapping buttons, later siblings lying on top: Back covers 400 x 400, Front 200 x 200
// of the same corner, and Hidden the whole reference area. Their arguments 1, 2 and 9 tell which
// one was pressed.
const char* kButtons = R"(
  {"name":"Back","components":[{"type":"RectTransform","anchor":[0,0],"pivot":[0,0],"sizeDelta":[400,400]},
     {"type":"Button","onClick":[{"target":"@GM","call":"Counter.ClickWith","arg":1}]}]},
  {"name":"Front","components":[{"type":"RectTransform","anchor":[0,0],"pivot":[0,0],"sizeDelta":[200,200]},
     {"type":"Image","color":"#ff0000"},
     {"type":"Button","onClick":[{"target":"@GM","call":"Counter.Click"},{"target":"@GM","call":"Counter.ClickWith","arg":2}]}],
   "children":[{"name":"Icon","components":[{"type":"RectTransform","stretch":10},{"type":"Image"}]}]},
  {"name":"Hidden","active":false,"components":[{"type":"RectTransform","anchor":[0,0],"pivot":[0,0],"sizeDelta":[1920,1080]},
     {"type":"Button","onClick":[{"target":"@GM","call":"Counter.ClickWith","arg":9}]}]})";

}  // namespace

TEST_F(UiTest, ButtonBoundInTheSceneCallsItsOperationsAndOnlyTheTopMostTakesThePointer) {
    Load(kButtons);
    Click({100, 100});  // over Front's icon (a child image): the click reaches Front, not Back
    EXPECT_EQ(gm()->clicks, 1);
    // Front has two bindings. The count of 1 came from the first and this 2 from the second, so
    // both ran; a 1 here would mean that Back took the click.
    EXPECT_EQ(gm()->lastArg, 2);
    Click({300, 300});  // only Back is there
    EXPECT_EQ(gm()->lastArg, 1);
    EXPECT_EQ(gm()->clicks, 1);
    // Press on the button, release elsewhere: no click; the press darkens while held.
    Touch(1, {100, 100}, TouchPhase::Began);
    EXPECT_TRUE(Engine::Get().Find("Canvas/Front")->GetComponent<Button>()->pressed);
    // The same finger is let go far outside Front, so the press ends without a click and the count
    // stays at 1.
    Touch(1, {1000, 900}, TouchPhase::Ended);
    EXPECT_EQ(gm()->clicks, 1);
    // A hidden control takes no input, even covering the whole screen; shown, it is on top.
    Engine::Get().FindIncludingInactive("Canvas/Hidden")->SetActive(true);
    Click({100, 100});
    // Hidden is the last sibling, so once active it covers Front at this point and its argument 9
    // arrives instead of 2.
    EXPECT_EQ(gm()->lastArg, 9);
    Engine::Get().Find("Canvas/Hidden")->GetComponent<Button>()->interactable = false;
    Click({1500, 900});
    EXPECT_EQ(gm()->lastArg, 9);
}

TEST_F(UiTest, BindingsAreCheckedWhenTheSceneLoads) {
    const char* bad[] = {
        R"({"name":"B","components":[{"type":"Button","onClick":[{"target":"@GM","call":"Counter.Nope"}]}]})",
        R"({"name":"B","components":[{"type":"Button","onClick":[{"target":"@GM","call":"Nobody.Click"}]}]})",
        R"({"name":"B","components":[{"type":"Button","onClick":[{"target":"@Ghost","call":"Counter.Click"}]}]})",
        R"({"name":"B","components":[{"type":"Button","onClick":[{"target":"@GM","call":"Click"}]}]})",
    };
    // Each entry belongs to the scene at the same index above: an unknown operation, an unknown
    // component type, a missing target object and a call without a type.
    const char* expect[] = {"has no operation 'Nope'", "unknown component type 'Nobody'", "no object 'Ghost'",
                            "must be \"Type.Operation\""};
    for (int i = 0; i < 4; ++i) {
        try {
            Load(bad[i]);
            // Reached when the scene loaded despite its bad binding. The error has to come at load
            // time, before anything is clicked.
            ADD_FAILURE() << bad[i];
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(expect[i]), std::string::npos) << e.what();
        }
    }
}

TEST_F(UiTest, JoystickAxesFollowTheTouchAndSnapBack) {
    Load(R"({"name":"Fixed Joystick","components":[{"type":"RectTransform","anchor":[0,0],"pivot":[0,0],
             "anchoredPosition":[100,600],"sizeDelta":[300,300]},{"type":"Joystick"}]},
            {"name":"Fire","components":[{"type":"RectTransform","anchor":[1,1],"pivot":[1,1],"sizeDelta":[200,200]},
             {"type":"Button","onClick":[{"target":"@GM","call":"Counter.Click"}]}]})");
    auto* js = Engine::Get().Find("Canvas/Fixed Joystick")->GetComponent<Joystick>();
    // The stick's centre: its corner is at (100, 600) and it is 300 wide and high, so half of that
    // is added to each.
    Vec2 c{250, 750};
    // Offsets are divided by the radius of 150: 30 to the left gives -0.2. Screen y grows
    // downwards while the vertical axis grows upwards, so 75 up gives +0.5. A touch beyond the rim
    // keeps its direction but is cut to length 1, so (400, 400) gives 0.7071 and -0.7071.
    struct Case {
        Vec2 at;
        float h, v;
    } cases[] = {{{c.x + 150, c.y}, 1, 0},
                 {{c.x - 30, c.y}, -0.2f, 0},
                 {{c.x, c.y - 75}, 0, 0.5f},
                 {{c.x + 400, c.y + 400}, 0.7071f, -0.7071f}};
    Touch(3, c, TouchPhase::Began);
    for (auto& k : cases) {
        Touch(3, k.at, TouchPhase::Moved);
        EXPECT_NEAR(js->Horizontal(), k.h, 1e-3);
        EXPECT_NEAR(js->Vertical(), k.v, 1e-3);
    }
    // A second finger taps the attack button while the stick is held.
    Touch(4, {1800, 1000}, TouchPhase::Began);
    Touch(4, {1800, 1000}, TouchPhase::Ended);
    EXPECT_EQ(gm()->clicks, 1);
    // The stick still holds the last case's 0.7071: the tap by finger 4 neither moved nor released
    // finger 3's stick.
    EXPECT_GT(js->Horizontal(), 0.5f);
    Touch(3, c, TouchPhase::Ended);
    EXPECT_EQ(js->Horizontal(), 0);
    EXPECT_EQ(js->Vertical(), 0);
    // The keyboard steers it too, and a scripted stick overrides everything.
    Input::Get().BeginFrame();
    // No engine frame runs between the injected input and the checks, so the axes are read from
    // the input state at the time of the call.
    Input::Get().InjectKey("D", true);
    EXPECT_EQ(js->Horizontal(), 1);
    Input::Get().InjectStick(-0.3f, 0.9f);
    // D is still held and would give 1, so -0.3 shows that the scripted stick wins over the
    // keyboard.
    EXPECT_NEAR(js->Horizontal(), -0.3f, 1e-6);
    EXPECT_NEAR(js->Vertical(), 0.9f, 1e-6);
}

TEST_F(UiTest, TogglesAndSlidersReportTheirValues) {
    Load(
        R"({"name":"Sound","components":[{"type":"RectTransform","anchor":[0,0],"pivot":[0,0],"sizeDelta":[100,100]},
              {"type":"Toggle","isOn":true,"graphic":"@Canvas/Sound/Check","onValueChanged":[{"target":"@GM","call":"Counter.Flag"}]}],
              "children":[{"name":"Check","components":[{"type":"RectTransform","stretch":5},{"type":"Image"}]}]},
            {"name":"Volume","components":[{"type":"RectTransform","anchor":[0,0],"pivot":[0,0],"anchoredPosition":[0,500],"sizeDelta":[1000,40]},
              {"type":"Slider","showHandle":true,"minValue":0,"maxValue":10,"wholeNumbers":true,"value":10,
               "onValueChanged":[{"target":"@GM","call":"Counter.ClickWith"}]}]},
            {"name":"Bar","components":[{"type":"RectTransform","anchor":[0,0],"pivot":[0,0],"anchoredPosition":[0,900],"sizeDelta":[400,30]},{"type":"Slider","maxValue":100,"value":100,"useGradient":true}]})");
    Click({50, 50});
    EXPECT_FALSE(gm()->lastBool);
    // Switching off deactivates the check graphic, so it has to be looked up with the call that
    // also finds inactive objects.
    EXPECT_FALSE(Engine::Get().FindIncludingInactive("Canvas/Sound/Check")->activeSelf());
    Click({50, 50});
    EXPECT_TRUE(gm()->lastBool);
    Touch(2, {300, 520}, TouchPhase::Began);
    // The slider spans x 0 to 1000 for values 0 to 10, so a press at 300 gives 3. The value is
    // reported on the press itself, without waiting for a release.
    EXPECT_EQ(gm()->lastArg, 3);
    // The finger is now past the slider's right end. The drag goes on outside the control and the
    // value stops at the maximum, 10.
    Touch(2, {1200, 520}, TouchPhase::Moved);
    EXPECT_EQ(gm()->lastArg, 10);
    auto* bar = Engine::Get().Find("Canvas/Bar")->GetComponent<Slider>();
    // With the gradient on, the colour follows the value: a full bar has the fill colour and an
    // empty one the low colour.
    EXPECT_EQ(bar->CurrentFillColor(), bar->fillColor);
    bar->SetValue(0);
    EXPECT_EQ(bar->CurrentFillColor(), bar->lowColor);
    bar->SetValue(250);  // clamped
    EXPECT_FLOAT_EQ(bar->value, 100);
}

TEST_F(UiTest, ScrollListsFollowTheWheelAndDragsThatStartOnTheirButtons) {
    Load(
        R"({"name":"List","components":[{"type":"RectTransform","anchor":[0,0],"pivot":[0,0],"sizeDelta":[400,400]},
              {"type":"ScrollRect","content":"@Canvas/List/Content"}],"children":[
              {"name":"Content","components":[{"type":"RectTransform","anchor":[0,0],"pivot":[0,0],"sizeDelta":[400,1200]}],"children":[
                {"name":"Item","components":[{"type":"RectTransform","anchor":[0,0],"pivot":[0,0],"sizeDelta":[400,200]},{"type":"Image"},
                  {"type":"Button","onClick":[{"target":"@GM","call":"Counter.Click"}]}]}]}]})");
    auto* content = Engine::Get().Find("Canvas/List/Content")->GetComponent<RectTransform>();
    // Unlike Touch, this does not call ProcessInput: the wheel takes effect within the engine's
    // frame.
    auto wheel = [](float steps, Vec2 at) {
        Input::Get().BeginFrame();
        Input::Get().InjectWheel(steps, at);
        Engine::Get().Frame(1.0f / 60);
    };
    wheel(-2, {200, 200});
    // Two steps down move the content up by 240, so one step is 120 reference pixels.
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, -240);
    wheel(-2, {600, 200});  // not over the list
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, -240);
    wheel(-100, {200, 200});  // no further than the end
    // The content is 1200 high in a list of 400, so the offset runs from 0 to -800 and stops there
    // however far the wheel turns.
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, -800);
    wheel(100, {200, 200});
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0);

    // A drag that starts on the button scrolls the list and does not press the button.
    Touch(1, {100, 150}, TouchPhase::Began);
    Touch(1, {100, 140}, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0);  // under the drag threshold
    Touch(1, {100, 60}, TouchPhase::Moved);
    // The finger is 90 above where it was pressed, and the list has moved the full 90: the 10 held
    // back under the threshold are made up once the drag begins.
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, -90);
    // The button now spans y -90 to 110, so the finger is released over it. The count staying at 0
    // is therefore due to the drag, not to the place of release.
    Touch(1, {100, 60}, TouchPhase::Ended);
    EXPECT_EQ(gm()->clicks, 0);
    Click({100, 50});  // a tap still presses it
    EXPECT_EQ(gm()->clicks, 1);
}

TEST_F(UiTest, APictureWithAnAnimatorIsDrawnInItsPose) {
    // A post with an arm hanging down that "lift" swings out to the side.
    std::ofstream(dir_ / "test_post.json") << R"({"version": 1, "size": [2, 2], "pivot": [0.5, 0], "parts": [
      {"name": "body", "shapes": [{"type": "rect", "center": [0, 1], "size": [0.2, 2], "fill": "#808080"}]},
      {"name": "arm", "parent": "body", "pivot": [0, 2],
       "shapes": [{"type": "line", "points": [[0, 2], [0, 1]], "width": 0.2, "color": "#ff0000"}]}],
     "animations": {"lift": {"channels": [{"part": "arm", "property": "rotate", "keys": [[0, 90], [1, 90]]}]}}})";
    // The sprite library is shared by the whole process, so it is pointed back at the real sprites
    // before the test ends and the temporary directory is removed.
    SpriteLibrary::Instance().SetDirectory(dir_.string());
    Load(
        R"({"name":"Post","components":[{"type":"RectTransform","anchor":[0,0],"pivot":[0,0],"sizeDelta":[1080,1080]},
       {"type":"Image","sprite":"test_post"},{"type":"Animator","states":[{"anim":"lift","param":"Lift"}]}]})");
    auto redPixels = [] {
        // The output is a quarter of the reference size, so the 1080 square picture covers the
        // left 270 x 270 pixels and one sprite unit is 135 pixels.
        auto r = Renderer::CreateOffscreen(480, 270);
        r->BeginFrame(Color{0, 0, 0, 1});
        UiSystem::Get().Draw(*r);
        r->EndFrame();
        Image img = r->ReadPixels();
        int red = 0;  // red away from the post, which stands in the middle of the left 270 pixels
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                uint32_t px = img.At(x, y);
                // The post is 0.2 units wide, about 27 pixels, so leaving out 20 on either side of
                // x 135 hides it and an arm hanging along it. High red with low green keeps out
                // the grey of the post.
                red += std::abs(x - 135) > 20 && (px >> 24) > 200 && ((px >> 16) & 0xff) < 60;
            }
        return red;
    };
    Engine::Get().Frame(1.0f / 60);
    const int hanging = redPixels();
    Engine::Get().Find("Post")->GetComponent<Animator>()->SetBool("Lift", true);
    // Both keys of "lift" hold 90 degrees, so the arm is fully out after a single frame and no
    // time has to pass.
    Engine::Get().Frame(1.0f / 60);
    const int lifted = redPixels();
    SpriteLibrary::Instance().SetDirectory(std::string(LS_SOURCE_ASSET_DIR) + "/sprites");
    // Hanging, the arm lies along the post; lifted, it stands out to the side.
    EXPECT_EQ(hanging, 0);
    // The lifted arm is one unit long and reaches about 135 pixels to the side, well past the
    // strip of 20 that is left out.
    EXPECT_GT(lifted, 200);
}
