/*
 * Draws one number on creation and activates the object in the matching slot, touching no other
 * slot.
 */
#include "presentation/create_random.h"

#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/registry.h"

namespace ls {

void CreateRandom::Awake() {
    const std::array<Handle<GameObject>*, 12> objs{&obj1, &obj2, &obj3, &obj4,  &obj5,  &obj6,
                                                   &obj7, &obj8, &obj9, &obj10, &obj11, &obj12};
    // The upper bound is excluded: 1 to 12 here becomes index 0 to 11 below.
    numberRandom = Random::Range(1, 13);
    if (GameObject* o = objs[static_cast<size_t>(numberRandom - 1)]->Get()) o->SetActive(true);
}

LS_COMPONENT(CreateRandom) {
    LS_FIELDS(CreateRandom, obj1, obj2, obj3, obj4, obj5, obj6, obj7, obj8, obj9, obj10, obj11, obj12);
}

}  // namespace ls
