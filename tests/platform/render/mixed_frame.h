#pragma once
// One frame of everything a screen mixes, for tests that compare two ways of drawing the same
// frames: still scenery (a sky and hills), a crate that comes and goes, a figure walking across,
// darkness with a light on some frames, a moving text and a clipped panel. Frame `f` moves the
// figure 3 and the crate 4 `step`s. Draws from BeginFrame to the panel; the caller reads or shows.
#include <string>

#include "platform/render/renderer.h"
#include "platform/render/shape_art.h"

namespace ls::test {

inline void DrawMixedFrame(Renderer& r, int f, const ShapeArt& sky, const ShapeArt& hills, float step) {
    const ShapeArt& crate = SpriteLibrary::Instance().Get("crate");
    const ShapeArt& figure = SpriteLibrary::Instance().Get("figure");
    // Poses and places repeat, so every part has a kept picture by the later frames.
    Pose walk = EvaluatePose(figure, "walk", static_cast<float>(f % 4) * 0.1f);
    r.BeginFrame({0, 0, 1, 1});
    r.SetCamera({0, 0}, 5);
    r.DrawSprite(sky, {.layer = -10});
    r.DrawSprite(hills, {.position = {0, -3}, .layer = -8});
    if (f % 5 != 0)
        r.DrawSprite(crate, {.position = {-3 + static_cast<float>(f % 7) * 4 * step, 2}, .layer = 2});
    r.DrawSprite(figure,
                 {.position = {-6 + static_cast<float>(f) * 3 * step, -1}, .pose = &walk, .layer = 5});
    if (f % 9 == 4) {
        r.SetDarkness({0.2f, 0.2f, 0.3f, 1});
        r.AddLight({0, 0}, 3, {1, 1, 1, 1}, 1);
    }
    r.EndWorld();
    if (f % 3 != 0)
        r.DrawText("Coins " + std::to_string(f), "Default", 60,
                   {40.0f + static_cast<float>(f) * 9, 900, 700, 100}, TextAlign::Left, {1, 1, 0.5f, 1},
                   false);
    if (f % 4 < 2) {
        const Rect clip{300, 100, 500, 300};
        r.SetClip(&clip);
        r.DrawBox({200.0f + static_cast<float>(f) * 5, 150, 400, 200},
                  {.fill = {0.8f, 0.2f, 0.2f, 1}, .cornerRadius = 20});
        r.SetClip(nullptr);
    }
}

}  // namespace ls::test
