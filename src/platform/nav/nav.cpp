/*
 * Keeps a path-finding grid in step with the scene's colliders and runs path requests against it.
 * Scan and UpdateArea both gather obstacle shapes through CollectShapes and feed them to the grid;
 * the scheduler borrows that grid and is ticked once per OnBeforeLateUpdate with a limited budget.
 * SeekerAgent finds the scheduler through the active AstarPath and passes its requests on to it.
 */
#include "platform/nav/nav.h"

#include <cmath>

#include "platform/core/layers.h"
#include "platform/core/registry.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"

namespace ls {

void AstarPath::Awake() {
    active_ = this;
    Engine::Get().AddSystem(this);
}

void AstarPath::OnDestroy() {
    Engine::Get().RemoveSystem(this);
    scheduler_.reset();  // before the graph it borrows
    graph_.reset();
    // Another AstarPath may have woken since and taken over as the active one; it must stay so.
    if (active_ == this) active_ = nullptr;
}

std::vector<ObstacleShape> AstarPath::CollectShapes() const {
    uint32_t solid = Layers::GetMask(solidLayers), passage = Layers::GetMask(passageLayers),
             costly = Layers::GetMask(costlyLayers);
    std::vector<ObstacleShape> shapes;
    for (auto* c : Engine::Get().FindObjectsOfType<Collider2D>()) {
        // The mask keeps the shift within 32 bits; layer 3 gives bit 8.
        uint32_t bit = 1u << (c->gameObject()->layer & 31);
        Rigidbody2D* rb = c->attachedRigidbody();
        // A collider without a rigid body never moves by physics, so it counts as static.
        bool isStatic = !rb || rb->bodyType == RigidbodyType2D::Static;
        // Costly is tested before solid, so a collider whose layer is in both lists can still be
        // walked through at a price. Only the solid role requires a static body.
        enum { None, Solid, Passage, Costly } role = None;
        if (c->isTrigger && (passage & bit))
            role = Passage;
        else if (!c->isTrigger && (costly & bit))
            role = Costly;
        else if (!c->isTrigger && isStatic && (solid & bit))
            role = Solid;
        if (role == None) continue;
        for (const ShapePiece2D& piece : c->worldShapes()) {
            ObstacleShape s;
            if (piece.kind == ShapePiece2D::Kind::Circle)
                s = ObstacleShape::Circle(piece.center, piece.radius);
            else if (piece.kind == ShapePiece2D::Kind::Segment && piece.points.size() == 2)
                s = ObstacleShape::Segment(piece.points[0], piece.points[1]);
            else if (piece.points.size() >= 3)
                s = ObstacleShape::Polygon(piece.points);
            else
                continue;
            s.label = c->gameObject()->name;
            if (role == Passage) s = s.AsPassage();
            if (role == Costly) s = s.AsCostly(costlyWeight);
            shapes.push_back(std::move(s));
        }
    }
    return shapes;
}

void AstarPath::Scan() {
    GridSettings gs;
    gs.origin = origin;
    gs.cellSize = cellSize;
    // Rounded up so the cells cover the whole extent: 80 / 0.25 gives 320 columns, while 10.1 /
    // 0.25 = 40.4 gives 41.
    gs.width = std::max(1, static_cast<int>(std::ceil(size.x / cellSize)));
    gs.height = std::max(1, static_cast<int>(std::ceil(size.y / cellSize)));
    gs.collisionDiameter = collisionDiameter;
    gs.supportDepth = supportDepth;
    gs.unsupportedWeight = unsupportedWeight;
    auto shapes = CollectShapes();
    // On a rescan the new grid is assigned into the existing object, because the scheduler holds
    // on to that object; replacing the pointer would leave it with a destroyed grid.
    if (!graph_)
        graph_ = std::make_unique<GridGraph>(gs);
    else
        *graph_ = GridGraph(gs);
    graph_->Build(shapes);
    if (!scheduler_) scheduler_ = std::make_unique<PathScheduler>(*graph_);
    scanned_ = true;
}

void AstarPath::UpdateArea(Vec2 min, Vec2 max) {
    if (!graph_) return Scan();
    // The corners become a position and an extent: (2, 1) to (5, 3) is passed as {2, 1, 3, 2}.
    graph_->RebuildRegion({min.x, min.y, max.x - min.x, max.y - min.y}, CollectShapes());
}

void AstarPath::OnBeforeLateUpdate() {
    // While the component is disabled, waiting requests get no search time. The scheduler is null
    // until the first Scan.
    if (scheduler_ && isActiveAndEnabled()) scheduler_->Tick(nodesPerFrame);
}

void SeekerAgent::StartPath(Vec2 from, Vec2 to, std::function<void(const Path&)> onComplete) {
    AstarPath* a = AstarPath::Active();
    PathScheduler* s = a ? a->scheduler() : nullptr;
    if (!s) {
        Path p;
        p.error = true;
        if (onComplete) onComplete(p);
        return;
    }
    // A Seeker is bound to the scheduler it was built with, so a different scheduler needs a new
    // one.
    if (!seeker_ || owner_ != s) {
        seeker_ = std::make_unique<Seeker>(*s);
        owner_ = s;
    }
    seeker_->StartPath(from, to, std::move(onComplete));
}

LS_COMPONENT(AstarPath) {
    LS_FIELDS(AstarPath, origin, size, cellSize, collisionDiameter, supportDepth, unsupportedWeight,
              solidLayers, passageLayers, costlyLayers, costlyWeight, nodesPerFrame);
}
LS_COMPONENT_NAMED(SeekerAgent, "Seeker") {}

}  // namespace ls
