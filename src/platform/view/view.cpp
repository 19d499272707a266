/*
 * Holds the run-time side of sprites, animators and the camera, the pass that draws the world, and
 * the fields these components read from files. Animator::Update advances the clocks and chooses an
 * animation; PoseFor later samples it for whoever asks, such as DrawWorld. The camera settles its
 * centre and shake in LateUpdate, and DrawWorld reads both through ViewCenter. DrawWorld in turn
 * records the viewport's aspect, which the camera's next bounds clamp uses.
 */
#include "platform/view/view.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/layers.h"
#include "platform/physics/smooth_damp.h"
#include "platform/render/renderer.h"
#include "platform/render/shape_art.h"

namespace ls {

// An unknown name gives layer 0 here, whereas ReadLayer below reports it as a load failure.
int SortingLayerFromName(const std::string& name) {
    return Layers::SortingOrder(name).value_or(0);
}

const ShapeArt* SpriteRenderer::Art() {
    if (sprite.empty()) return nullptr;
    // The library is asked again only when the name differs from the cached one, so assigning
    // `sprite` at run time is enough to change the picture.
    if (!art_ || artName_ != sprite) {
        art_ = &SpriteLibrary::Instance().Get(sprite);
        artName_ = sprite;
    }
    return art_;
}

Animator* SpriteRenderer::PosedBy() {
    Animator* an = animator_.Get();
    // A disabled animator stays cached and merely yields null, so enabling it again needs no new
    // lookup.
    if (!an || an->IsDestroying()) {
        an = gameObject()->GetComponent<Animator>();
        animator_ = an;
    }
    return an && an->enabled() ? an : nullptr;
}

void Animator::SetBool(std::string_view name, bool value) {
    for (auto& [n, v] : bools_)
        if (n == name) {
            v = value;
            return;
        }
    bools_.emplace_back(std::string(name), value);
}

bool Animator::GetBool(std::string_view name) const {
    for (const auto& [n, v] : bools_)
        if (n == name) return v;
    return false;
}

// The first entry with this name wins and restarts from time 0, replacing whatever one-shot is
// showing, even a held one. Unknown names change nothing.
void Animator::SetTrigger(const std::string& name) {
    for (auto& t : triggers)
        if (t.trigger == name) {
            oneShot_ = t.anim;
            holdOneShot_ = t.hold;
            oneShotTime_ = 0;
            return;
        }
}

void Animator::ResetTrigger(const std::string& name) {
    // Clears the one-shot only if it is this trigger's animation and is not held, so a late reset
    // cannot cut off another trigger's animation.
    for (auto& t : triggers)
        if (t.trigger == name && oneShot_ == t.anim && !holdOneShot_) oneShot_.clear();
}

void Animator::Play(const std::string& anim) {
    // Play borrows the one-shot slot: the animation covers the states until it has run once, and
    // current_ stays as the states chose it.
    oneShot_ = anim;
    holdOneShot_ = false;
    oneShotTime_ = 0;
}

void Animator::Update() {
    float dt = Time::deltaTime() * speed;
    time_ += dt;
    if (!oneShot_.empty()) oneShotTime_ += dt;
    static const std::string kNone;
    const std::string* next = &kNone;
    for (auto& s : states) {
        // A default is only remembered, and the search goes on: with idle (no param) listed before
        // run, run still wins while its bool is true.
        if (s.param.empty()) {
            if (next->empty()) next = &s.anim;
        } else if (GetBool(s.param)) {
            next = &s.anim;
            break;
        }
    }
    // The clock restarts only when the animation's name changes, so moving between two states that
    // share an animation does not make it jump.
    if (*next != current_) {
        current_ = *next;
        time_ = 0;
    }
    // A one-shot that has played to its end gives way to the states.
    if (!oneShot_.empty() && !holdOneShot_)
        if (auto* sr = gameObject()->GetComponent<SpriteRenderer>())
            if (const ShapeArt* art = sr->Art()) {
                const Animation* a = art->FindAnimation(oneShot_);
                // An animation with zero duration, or one the art lacks, does not end here; its
                // name stays until another one-shot or a reset replaces it.
                if (a && a->duration > 0 && oneShotTime_ >= a->duration) oneShot_.clear();
            }
}

// The result points into pose_, which the next call overwrites, so use it before asking this
// animator again. Null means that neither a one-shot nor a state has an animation in this art.
const Pose* Animator::PoseFor(const ShapeArt& art) {
    if (!oneShot_.empty()) {
        const Animation* a = art.FindAnimation(oneShot_);
        float t = oneShotTime_;
        bool over = false;
        if (a && a->duration > 0 && t >= a->duration) {
            if (holdOneShot_)
                t = a->duration - 1e-4f;
            else
                over = true;  // a picture without a sprite of its own: Update cannot end it
        }
        if (!over && a) {
            EvaluatePose(art, oneShot_, t, pose_);
            return &pose_;
        }
    }
    if (current_.empty() || !HasAnimation(art, current_)) return nullptr;
    EvaluatePose(art, current_, time_, pose_);
    return &pose_;
}

// --- camera ----------------------------------------------------------------------------------------

Camera2D* Camera2D::Main() {
    return Engine::Get().FindObjectOfType<Camera2D>();
}

void Camera2D::OnEnable() {
    center_ = gameObject()->position();
    // Makes the next LateUpdate jump straight to the target instead of gliding there from the old
    // centre.
    placed_ = false;
}

// Smooth value noise for the shake: cheap, deterministic, continuous.
static float Noise1(double t, int seed) {
    auto h = [seed](long i) {
        uint32_t x = static_cast<uint32_t>(i * 374761393 + seed * 668265263);
        x = (x ^ (x >> 13)) * 1274126177u;
        // Maps the low 16 bits to -1..1: 0 gives -1 and 65535 gives 1.
        return ((x ^ (x >> 16)) & 0xFFFF) / 32767.5f - 1.0f;
    };
    long i = static_cast<long>(std::floor(t));
    // The easing curve is flat at both ends, so neighbouring steps join without a kink; f = 0.25
    // gives u = 0.15625.
    float f = static_cast<float>(t - i), u = f * f * (3 - 2 * f);
    return h(i) * (1 - u) + h(i + 1) * u;
}

void Camera2D::LateUpdate() {
    Vec2 target = center_;
    if (GameObject* f = follow.Get())
        target = f->position() + followOffset;
    else
        target = gameObject()->position();
    if (!placed_) {
        center_ = target;
        placed_ = true;
    } else {
        // Unscaled time keeps the camera following at the same pace when game time is slowed or
        // stopped.
        center_ = SmoothDamp(center_, target, vel_, smoothTime, 1e6f, Time::unscaledDeltaTime());
    }
    if (useBounds) {
        float halfW = orthographicSize * aspect;
        // Keeps the view's edges inside the bounds. The inner max stops the upper limit falling
        // below the lower one when the bounds are narrower than the view: half width 10 in bounds
        // 0..12 gives limits 10 and 10, not 10 and 2.
        center_.x = Clamp(center_.x, boundsMin.x + halfW, std::max(boundsMin.x + halfW, boundsMax.x - halfW));
        center_.y = Clamp(center_.y, boundsMin.y + orthographicSize,
                          std::max(boundsMin.y + orthographicSize, boundsMax.y - orthographicSize));
    }
    noiseT_ += Time::unscaledDeltaTime() * 8.0 * frequencyGain;
    // Two seeds move the axes independently; a gain of 2 shifts each by at most 0.2 units. The
    // shake stays out of center_, so it feeds neither the smoothing nor the object's position.
    shake_ =
        amplitudeGain > 0 ? Vec2{Noise1(noiseT_, 1), Noise1(noiseT_, 2)} * (0.1f * amplitudeGain) : Vec2{};
    gameObject()->SetPosition(center_);
}

// --- drawing ---------------------------------------------------------------------------------------

void ViewSystem::DrawWorld(Renderer& r) {
    Engine& e = Engine::Get();
    Camera2D* cam = Camera2D::Main();
    if (const Rect vp = r.Viewport(); cam && vp.w > 0 && vp.h > 0) cam->aspect = vp.w / vp.h;
    // Without a camera the world is still drawn, centred on the origin with a half height of 5.
    if (cam)
        r.SetCamera(cam->ViewCenter(), cam->orthographicSize);
    else
        r.SetCamera({0, 0}, 5);
    if (cam && cam->darkness.a > 0) r.SetDarkness(cam->darkness);
    for (auto* sr : e.FindObjectsOfType<SpriteRenderer>()) {
        const ShapeArt* art = sr->Art();
        if (!art) continue;
        GameObject* o = sr->gameObject();
        SpriteDraw d;
        d.position = o->position();
        d.rotation = o->rotation();
        d.scale = o->lossyScale();
        d.flipX = sr->flipX;
        d.flipY = sr->flipY;
        d.tint = sr->color;
        d.layer = sr->sortingLayer;
        d.order = sr->sortingOrder;
        if (Animator* an = sr->PosedBy()) d.pose = an->PoseFor(*art);
        r.DrawSprite(*art, d);
    }
    for (auto* lr : e.FindObjectsOfType<LineRenderer>()) {
        if (lr->points.size() < 2) continue;
        // Works on a copy, because converting the component's own points would transform them
        // again each frame.
        std::vector<Vec2> pts = lr->points;
        if (!lr->useWorldSpace)
            for (auto& p : pts) p = lr->gameObject()->TransformPoint(p);
        r.DrawLine(pts, lr->width, lr->color, lr->sortingLayer, lr->sortingOrder);
    }
    // Lights are submitted only in a darkened scene, the same condition under which SetDarkness
    // was called above.
    if (cam && cam->darkness.a > 0) {
        for (auto* l : e.FindObjectsOfType<Light2D>()) {
            GameObject* o = l->gameObject();
            Vec2 at = o->TransformPoint(l->offset);
            if (l->kind == 1) {
                Vec2 dir = o->right();
                r.AddConeLight(at, std::atan2(dir.y, dir.x) * kRad2Deg, l->angle, l->radius, l->color,
                               l->intensity);
            } else {
                r.AddLight(at, l->radius, l->color, l->intensity);
            }
        }
    }
    r.EndWorld();
}

// --- registration ------------------------------------------------------------------------------------

static void ReadLayer(int& out, const Json& j, LoadContext& ctx) {
    if (j.is_string()) {
        const std::string& name = j.get_ref<const std::string&>();
        const std::optional<int> order = Layers::SortingOrder(name);
        // Fail has to leave this function, since the next line reads the optional without checking
        // it.
        if (!order) ctx.Fail("unknown sorting layer '" + name + "'");
        out = *order;
    } else
        FieldCodec<int>::Read(j, out, ctx);
}

// "sortingLayer" of a drawn component: a layer's name or its number.
template <class T>
std::function<void(T&, const Json&, LoadContext&)> SortingLayerField() {
    return [](T& s, const Json& j, LoadContext& c) { ReadLayer(s.sortingLayer, j, c); };
}

LS_COMPONENT(SpriteRenderer) {
    LS_FIELDS(SpriteRenderer, color, flipX, flipY, sortingOrder);
    // Registered apart from the plain fields so that the value is marked as a sprite name.
    t.Field("sprite", &SpriteRenderer::sprite, NameKind::Sprite);
    t.Field("sortingLayer", SortingLayerField<SpriteRenderer>());
}
LS_RECORD(AnimatorState) {
    LS_FIELDS(AnimatorState, anim, param, speed);
}
LS_RECORD(AnimatorTrigger) {
    LS_FIELDS(AnimatorTrigger, trigger, anim, hold);
}
LS_COMPONENT(Animator) {
    LS_FIELDS(Animator, states, triggers, speed);
}
LS_COMPONENT(LineRenderer) {
    LS_FIELDS(LineRenderer, points, width, color, useWorldSpace, sortingOrder);
    t.Field("sortingLayer", SortingLayerField<LineRenderer>());
}
LS_COMPONENT(Light2D) {
    LS_FIELDS(Light2D, kind, color, intensity, radius, angle, offset);
}
// `aspect` is left out because DrawWorld overwrites it from the viewport.
LS_COMPONENT(Camera2D) {
    LS_FIELDS(Camera2D, orthographicSize, backgroundColor, follow, followOffset, smoothTime, useBounds,
              boundsMin, boundsMax, amplitudeGain, frequencyGain, darkness);
}

}  // namespace ls
