#pragma once
// Path-finding in a scene: the AstarPath component builds the level's grid from its colliders
// and answers the seekers' requests once a frame; a SeekerAgent is one zombie's seeker.
//
// Grid from colliders: static, non-trigger colliders on solidLayers block cells; triggers on
// passageLayers (ladder zones) are always walkable; colliders on costlyLayers (barricades) cost
// `costlyWeight` times more, so zombies go round them where they can and walk into them where
// they must. Everything else (dynamic bodies, other triggers) is ignored.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/pathfinding/grid_graph.h"
#include "platform/pathfinding/path_search.h"
#include "platform/pathfinding/seeker.h"

namespace ls {

class AstarPath : public Component, public EngineSystem {
  public:
    Vec2 origin{-40, -10};  ///< lower-left corner of the grid, world units
    Vec2 size{80, 60};      ///< extent of the grid, world units
    float cellSize = 0.25f;
    float collisionDiameter = 0.5f;
    float supportDepth = 1.5f;
    int unsupportedWeight = 4;
    std::vector<std::string> solidLayers{"Default"};
    std::vector<std::string> passageLayers;
    std::vector<std::string> costlyLayers;
    int costlyWeight = 40;
    int nodesPerFrame = PathScheduler::kDefaultNodesPerTick;

    /// The path-finder of the running scene, or null.
    static AstarPath* Active() { return active_; }
    /// Rebuilds the whole grid from the colliders now.
    void Scan();
    /// Rebuilds the cells of an area (a barricade placed or broken).
    void UpdateArea(Vec2 min, Vec2 max);
    PathScheduler* scheduler() { return scheduler_.get(); }
    const GridGraph* graph() const { return graph_.get(); }

    void Awake() override;
    void Start() override { Scan(); }
    void OnDestroy() override;
    void OnBeforeLateUpdate() override;

  private:
    std::vector<ObstacleShape> CollectShapes() const;
    std::unique_ptr<GridGraph> graph_;
    std::unique_ptr<PathScheduler> scheduler_;
    bool scanned_ = false;
    static inline AstarPath* active_ = nullptr;
};

/// One agent's path requests ("is my last request done, find me a path from here to there").
class SeekerAgent : public Component {
  public:
    /// True when no request is waiting (also when the scene has no path-finder).
    bool IsDone() const { return !seeker_ || seeker_->IsDone(); }
    /// Asks for a path; the callback runs in a later frame's path phase, or at once with the
    /// error flag when the scene has no path-finder. A new request replaces a waiting one.
    void StartPath(Vec2 from, Vec2 to, std::function<void(const Path&)> onComplete);
    void OnDestroy() override { seeker_.reset(); }

  private:
    std::unique_ptr<Seeker> seeker_;
    PathScheduler* owner_ = nullptr;
};

}  // namespace ls
