#pragma once
// Components of the engine showcase scene (not a game level): a trigger pad that changes colour
// while a body stands on it, a body steered by the joystick, and a box dropper bound to a button.
#include "platform/core/registry.h"
#include "platform/ui/widgets.h"
#include "platform/view/view.h"

namespace ls {

class Rigidbody2D;

/// Tints its sprite while anything overlaps its trigger.
class ShowcasePad : public Component {
  public:
    Color idleColor{0.3f, 0.5f, 0.9f, 0.6f};
    Color activeColor{0.2f, 0.9f, 0.3f, 0.8f};
    int inside = 0;
    void OnTriggerEnter2D(Collider2D*) override;
    void OnTriggerExit2D(Collider2D*) override;
    void LateUpdate() override;
};

/// Moves its body left and right with the joystick; jumps when the stick points up.
class ShowcaseMover : public Component {
  public:
    Handle<Joystick> joystick;
    float speed = 4;
    float jumpImpulse = 6;
    void FixedUpdate() override;
};

/// Drops a box template from its object's position when its operation is called.
class ShowcaseDropper : public Component {
  public:
    TemplateRef box;
    int dropped = 0;
    void Drop();
};

/// Puts a template into the scene at its object's place and turn, `delay` scaled seconds after it
/// starts (zombies, thrown things and effects for pictures of a level; their references resolve
/// inside the copy, as when the game spawns them). `still` drops a thrown thing instead of throwing.
class ShowcaseSpawn : public Component {
  public:
    TemplateRef what;
    float delay = 0;
    bool still = false;
    void Start() override;
};

}  // namespace ls
