#pragma once
// DayNumber: the title card at the start of a house day ("Day 12"). Red on the days a boss comes
// last, blue on the final day, the designer's colour otherwise. It stays 2 s on day 1 and 1 s on
// the others, then hides itself and shows MainObject; a check 5 s in hides it in any case.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace ls {

class Text;

class DayNumber : public Component {
  public:
    Handle<Text> countText;
    Handle<GameObject> MainObject;  ///< the level's interface, shown when the card goes (optional)
    float time = 1;                 ///< seconds the card stays
    int loadLevel = 0;
    bool yes = false;  ///< the card is to start on the first frame
    Color redColor{0.92f, 0.2f, 0.16f, 1};
    Color blueColor{0.25f, 0.55f, 1, 1};

    /// Hides the card and shows MainObject if the card is still up.
    void CheckBlackWindow();

    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    Routine HideAfter(float seconds);
};

}  // namespace ls
