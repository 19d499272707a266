/*
 * Polls the key and the virtual fire input once a frame and turns a press into one click plus a
 * pressed look; held_ records that this component set that look.
 */
#include "player/attack_button_keys.h"

#include "platform/core/registry.h"
#include "platform/input/input.h"
#include "platform/ui/widgets.h"

namespace ls {

void AttackButtonKeys::Update() {
    if (!button) button = gameObject()->GetComponent<Button>();
    Button* b = button.Get();
    if (!b) return;
    Input& in = Input::Get();
    const bool down = (!key.empty() && in.GetKeyDown(key)) || in.GetFireDown();
    const bool holding = (!key.empty() && in.GetKey(key)) || in.GetFire();
    // A press the button refuses does not set held_, so its release leaves the button's pressed
    // state alone.
    if (down && b->AcceptsTap()) {
        held_ = true;
        b->pressed = true;
        b->Click({});
    } else if (held_ && !holding) {
        held_ = false;
        b->pressed = false;
    }
}

LS_COMPONENT(AttackButtonKeys) {
    t.Field("key", std::function<void(AttackButtonKeys&, const Json&, LoadContext&)>(
                       [](AttackButtonKeys& a, const Json& j, LoadContext& ctx) {
                           FieldCodec<std::string>::Read(j, a.key, ctx);
                           // An empty key is valid and leaves only the fire input.
                           if (!a.key.empty() && !Input::IsKeyName(a.key))
                               ctx.Fail("unknown key name '" + a.key + "'");
                       }));
    LS_FIELDS(AttackButtonKeys, button);
}

}  // namespace ls
