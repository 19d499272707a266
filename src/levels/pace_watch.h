#pragma once
// PaceWatch: how long a level keeps the player waiting. From the ready control on, it notes per
// zombie the game time from its spawn to the first frame it stands in the camera's view, and the
// longest stretch of game time with no living zombie in view, up to the level's outcome. The run
// report shows them ("quietLongestS", "viewDelayMaxS", "viewDelaysS").
namespace ls {

class PaceWatch {
  public:
    /// Forgets everything: a new run or a new scene.
    static void Reset();
    /// Looks at the frame just run (called once per frame, after it).
    static void Frame();
};

}  // namespace ls
