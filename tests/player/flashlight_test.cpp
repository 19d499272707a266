// The flashlight of the dark days: it comes on with the player's remark, lights the player and
// what stands ahead of him in the darkness, turns with him, flickers and goes out now and then.
#include <algorithm>
#include <cmath>
#include <set>

#include "platform/render/renderer.h"
#include "platform/ui/widgets.h"
#include "platform/view/view.h"
#include "player/player_fixture.h"
#include "presentation/fonarik_script.h"

using namespace ls;

namespace {

class FlashlightTest : public lstest::PlayerTest {
  protected:
    // A dark room: a lit-up backdrop under the darkness of the dark days, the camera on the player.
    static std::string DarkRoom() {
        return R"(,{"name":"Main Camera","position":[0,1],"components":[{"type":"Camera2D",
                  "orthographicSize":5,"darkness":"#04060ff2"}]},
                 {"name":"Backdrop","position":[0,1.5],"scale":[30,5],"components":[
                  {"type":"SpriteRenderer","sprite":"box","sortingLayer":"Background"}]})";
    }
    // How bright the frame is at a world point (the brightest channel, 0..1).
    float Brightness(Vec2 at) {
        auto r = Renderer::CreateOffscreen(480, 270);
        r->BeginFrame({0, 0, 0, 1});
        ViewSystem::DrawWorld(*r);
        Image img = r->ReadPixels();
        Vec2 s = r->ReferenceToScreen(r->WorldToReference(at));
        Color c = img.ColorAt(static_cast<int>(s.x), static_cast<int>(s.y));
        return std::max({c.r, c.g, c.b});
    }
};

}  // namespace

TEST_F(FlashlightTest, OnADarkDayItComesOnWithItsRemarkAndLightsThePlayerAndWhatIsAhead) {
    constexpr float kDark = 0.08f, kLit = 0.25f;
    for (int level : {8, 36, 12}) {
        SCOPED_TRACE(level);
        const bool dark = level != 12;
        Load(FlatScene(0, "Stock1", Hud() + DarkRoom()), level);
        Run(0.2);
        Health()->WhatIsTheDay();
        Run(9.6);
        EXPECT_FALSE(Shown("Player/flashlight"));
        EXPECT_LT(Brightness({0, 1}), kDark) << "the player is a shadow before the remark";
        Run(0.6);
        ASSERT_EQ(Shown("Player/flashlight"), dark);
        if (!dark) continue;
        EXPECT_EQ(Obj("MessengerText")->GetComponent<Text>()->text, "It's good that I have a flashlight");
        EXPECT_GT(Brightness({0, 1}), kLit) << "the player";
        EXPECT_GT(Brightness({3, 1}), kLit) << "a zombie ahead";
        EXPECT_GT(Brightness({5, 1.3f}), kLit) << "farther along the beam";
        EXPECT_LT(Brightness({-5, 1}), kDark) << "behind him it stays dark";
        Controller()->Flip();
        Step();
        EXPECT_GT(Brightness({-3, 1}), kLit) << "the beam turns with him";
        EXPECT_LT(Brightness({5, 1.3f}), kDark);
    }
}

TEST_F(FlashlightTest, ItFlickersAndGoesOutForTwoToFourSecondsEveryFifteen) {
    // Between the dips the light sits at its maximum: the ping-pong value is clamped at 1.
    fonarikScript f;
    struct Case {
        double t;
        float intensity;
    } cases[] = {{0, 0.9f},   {0.5, 1.2f}, {1, 1.5f},     {4, 1.5f},
                 {7.5, 1.2f}, {8, 0.9f},   {8.25, 1.05f}, {9, 1.5f}};
    for (const Case& c : cases) EXPECT_NEAR(f.IntensityAt(c.t), c.intensity, 1e-4) << "at " << c.t;

    Load(FlatScene(0, "Stock1", Hud()), 8);
    Obj("Player/flashlight")->SetActive(true);
    GameObject* torch = Obj("Player/flashlight");
    auto* script = torch->GetComponent<fonarikScript>();
    Step();
    const double start = Time::time();
    std::vector<std::pair<double, double>> outages;  // from, to, seconds after the start
    for (int i = 0; i < 60 * 128; ++i) {
        Step();
        const double t = Time::time() - start;
        bool anyOn = false;
        for (auto& c : torch->components())
            if (auto* l = dynamic_cast<Light2D*>(c.get()); l && l->enabled()) {
                anyOn = true;
                EXPECT_NEAR(l->intensity, script->IntensityAt(Time::time()), 1e-4);
            }
        if (!anyOn && (outages.empty() || outages.back().second >= 0)) outages.push_back({t, -1});
        if (anyOn && !outages.empty() && outages.back().second < 0) outages.back().second = t;
    }
    ASSERT_EQ(outages.size(), 8u);
    std::set<long> lengths;
    for (size_t i = 0; i < outages.size(); ++i) {
        EXPECT_NEAR(outages[i].first, 10 + 15.0 * i, 0.05) << i;
        const double length = outages[i].second - outages[i].first;
        EXPECT_NEAR(length, std::round(length), 0.05) << i;
        EXPECT_GE(std::lround(length), 2) << i;
        EXPECT_LE(std::lround(length), 4) << i;
        lengths.insert(std::lround(length));
    }
    EXPECT_GT(lengths.size(), 1u) << "the outages are drawn at random";

    // Hidden during an outage and shown again, it shines at once.
    Run(10 + 15 * 8 - (Time::time() - start) + 0.5);
    ASSERT_FALSE(script->lightOn);
    torch->SetActive(false);
    torch->SetActive(true);
    EXPECT_TRUE(script->lightOn);
}
