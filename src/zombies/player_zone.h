#pragma once
// The player's house zone as zombies and floor triggers read it: the tag of the floor the
// player last stood on, which the player's controller records.
#include <string>

namespace ls {
class GameObject;
}

namespace ls::zombies {

/// The zone tag of `player` ("Stock1", "LStock2", ... "Dach"), or "" when it has none yet; read it
/// before the player's zone can change.
const std::string& PlayerZoneTag(const GameObject* player);

}  // namespace ls::zombies
