/*
 * Scene components driven by engine callbacks. Trigger events keep an overlap count that the pad
 * turns into a colour later, in LateUpdate; the mover sets sideways velocity in the physics step;
 * the dropper and the delayed spawner both create copies through Engine. The registrations at the
 * end let scene data set the fields and call Drop by name.
 */
#include "app/showcase/showcase.h"

#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"

namespace ls {

void ShowcasePad::OnTriggerEnter2D(Collider2D*) {
    ++inside;
}
void ShowcasePad::OnTriggerExit2D(Collider2D*) {
    // An exit with no counted enter leaves 0; at -1 the next enter would reach only 0 and the pad
    // would stay idle.
    inside = std::max(0, inside - 1);
}
void ShowcasePad::LateUpdate() {
    if (auto* sr = gameObject()->GetComponent<SpriteRenderer>())
        sr->color = inside > 0 ? activeColor : idleColor;
}

void ShowcaseMover::FixedUpdate() {
    auto* rb = gameObject()->GetComponent<Rigidbody2D>();
    Joystick* js = joystick.Get();
    if (!rb || !js) return;
    Vec2 v = rb->velocity();
    v.x = js->Horizontal() * speed;
    rb->SetVelocity(v);
    // The jump needs a vertical speed under 0.01, so a stick held up adds no further impulse
    // during the rise.
    if (js->Vertical() > 0.5f && std::fabs(v.y) < 0.01f) rb->AddForce({0, jumpImpulse}, ForceMode2D::Impulse);
}

void ShowcaseDropper::Drop() {
    if (box.empty()) return;
    Vec2 at = gameObject()->position() + Vec2{Random::Range(-1.0f, 1.0f), 0};
    Engine::Get().Instantiate(box, at, Random::Range(-30.0f, 30.0f));
    ++dropped;
}

void ShowcaseSpawn::Start() {
    Invoke(delay, [this] {
        GameObject* go = gameObject();
        GameObject* copy =
            Engine::Get().TryInstantiate(what, go->position(), go->rotation(), nullptr, "SHOWCASE");
        if (!copy || !still) return;
        for (auto& c : copy->components())
            if (const TypeInfo* ti = c->typeInfo(); ti && ti->FindField("speed")) {
                LoadContext ctx;
                ti->FindField("speed")->read(c.get(), 0, ctx);
            }
    });
}

LS_COMPONENT(ShowcasePad) {
    LS_FIELDS(ShowcasePad, idleColor, activeColor);
}
LS_COMPONENT(ShowcaseMover) {
    LS_FIELDS(ShowcaseMover, joystick, speed, jumpImpulse);
}
LS_COMPONENT(ShowcaseDropper) {
    LS_FIELDS(ShowcaseDropper, box);
    LS_OPS(ShowcaseDropper, Drop);
}
LS_COMPONENT(ShowcaseSpawn) {
    LS_FIELDS(ShowcaseSpawn, what, delay, still);
}

}  // namespace ls
