#pragma once
// Shows or hides a designer-set object; an empty reference is skipped, as the menus skip every
// step for an object the scene leaves out.
#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace ls {

inline void SetShown(const Handle<GameObject>& o, bool shown) {
    if (GameObject* x = o.Get()) x->SetActive(shown);
}

}  // namespace ls
