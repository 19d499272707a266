#pragma once
// LevelFactText: fills the Text on its object from the level facts when the scene starts, so a
// scene never writes a number the facts already hold. `format` names the facts in braces:
// {survivalTime} (seconds), {killTarget}, {level}, {houseDay}.
//
//   {"type":"LevelFactText","format":"Hold out for {survivalTime} seconds!"}
#include <string>

#include "platform/core/component.h"

namespace ls {

class LevelFactText : public Component {
  public:
    std::string format;

    /// The text for a level: `format` with each fact put in.
    static std::string Fill(const std::string& format, int level);

    void Awake() override;
};

}  // namespace ls
