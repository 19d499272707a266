// Fuzzes the shape-art sprite reader and draws an accepted sprite, at rest and through each of its
// animations, with the off-screen renderer of headless runs.
#include <algorithm>
#include <memory>
#include <string>

#include "fuzz/fuzz_util.h"
#include "platform/render/pose.h"
#include "platform/render/renderer.h"
#include "platform/render/shape_art.h"

namespace {
std::unique_ptr<ls::Renderer> g_renderer;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    lsfuzz::QuietLog();
    // Small, so a drawn frame costs little; drawing scales to any size.
    g_renderer = ls::Renderer::CreateOffscreen(96, 54);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    ls::ShapeArt art;
    try {
        art = ls::ParseShapeArtText(text, "fuzz", "sprites/fuzz.json");
    } catch (const ls::ContentError&) {
        return 0;
    }
    if (!g_renderer) return 0;
    std::vector<std::string> anims{""};
    for (const auto& a : art.animations) anims.push_back(a.name);
    for (const std::string& anim : anims) {
        for (float t : {0.0f, 0.37f, 5.0f}) {
            ls::Pose pose = ls::EvaluatePose(art, anim, t);
            g_renderer->BeginFrame(ls::Color::Black());
            g_renderer->SetCamera({0, 0}, std::max({1.0f, art.size.x, art.size.y}));
            ls::SpriteDraw draw;
            draw.pose = &pose;
            draw.flipX = t > 1;
            g_renderer->DrawSprite(art, draw);
            g_renderer->EndFrame();
        }
    }
    return 0;
}
