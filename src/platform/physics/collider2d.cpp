/*
 * Turns each collider's public fields into local shape pieces, answers queries on it and registers
 * its fields for loading from JSON. BuildLocal makes the pieces and GeometryKey lists the numbers
 * they came from, so the two must change together. Enabling, disabling and touch tests are passed
 * on to the physics system, while bounds and point tests read the Box2D fixtures that a collider
 * holds. The loaders at the end check ranges and point counts as values are read.
 */
#include "platform/physics/collider2d.h"

#include "platform/core/registry.h"
#include "platform/physics/physics_internal.h"

namespace ls {

namespace {
// A plain counter without locking, so colliders have to be created on one thread for serials to
// stay unique and in order.
uint64_t g_nextSerial = 1;
}

Collider2D::Collider2D() : serial_(g_nextSerial++) {}

Collider2D::~Collider2D() {
    // No body and no slot in the system's list means there is nothing to forget, and the physics
    // system is not touched.
    if (!body_ && index_ < 0) return;
    // Only reached without OnDisable (the program is ending): leave without callbacks.
    auto& sys = PhysicsSystem::Install();
    // A count rather than a flag, so quiet sections can nest; it has to be raised before the
    // collider is forgotten and lowered after.
    ++sys.s_->quietExits;
    sys.ForgetCollider(this);
    --sys.s_->quietExits;
}

void Collider2D::OnEnable() {
    PhysicsSystem::Install().ColliderEnabled(this);
}

void Collider2D::OnDisable() {
    PhysicsSystem::Install().ColliderDisabled(this);
}

Bounds2D Collider2D::bounds() const {
    if (fixtures_.empty()) {
        Vec2 p = gameObject()->position();
        return {p, p};
    }
    b2AABB box;
    // Joins the boxes of all fixtures. A b2AABB starts uninitialised, so the first one is assigned
    // and the rest are combined with it. Child index 0 covers the whole shape only for shapes with
    // a single child.
    for (size_t i = 0; i < fixtures_.size(); ++i) {
        b2AABB a;
        fixtures_[i]->GetShape()->ComputeAABB(&a, body_->GetTransform(), 0);
        if (i == 0)
            box = a;
        else
            box.Combine(a);
    }
    return {FromB2(box.lowerBound), FromB2(box.upperBound)};
}

bool Collider2D::OverlapPoint(Vec2 world) const {
    // Tests the fixtures where the body now stands, so a moved object answers from its old place
    // until the next sync; without fixtures the answer is false.
    for (b2Fixture* f : fixtures_)
        if (f->TestPoint(ToB2(world))) return true;
    return false;
}

bool Collider2D::IsTouching(const Collider2D* other) const {
    return PhysicsSystem::Install().Touching(this, other);
}

std::vector<ShapePiece2D> Collider2D::worldShapes() const {
    // Built afresh from the fields and the object's transform, without fixtures, so it works while
    // disabled and may differ from bounds() until the next sync.
    std::vector<ShapePiece2D> local;
    BuildLocal(local);
    return MapPieces(local, WorldAffine(gameObject()));
}

// --- shapes ---------------------------------------------------------------------------------------

void BoxCollider2D::BuildLocal(std::vector<ShapePiece2D>& out) const {
    Vec2 h = size * 0.5f;
    ShapePiece2D p;
    p.kind = ShapePiece2D::Kind::Polygon;
    // Counter-clockwise from the lower left: size {2, 1} at offset {0, 0} gives (-1, -0.5), (1,
    // -0.5), (1, 0.5), (-1, 0.5).
    p.points = {offset + Vec2{-h.x, -h.y}, offset + Vec2{h.x, -h.y}, offset + Vec2{h.x, h.y},
                offset + Vec2{-h.x, h.y}};
    out.push_back(std::move(p));
}

void BoxCollider2D::GeometryKey(Key& key) const {
    // Every field BuildLocal reads has to be here, or editing it would not rebuild the shape.
    key.Append({size.x, size.y, offset.x, offset.y});
}

void CircleCollider2D::BuildLocal(std::vector<ShapePiece2D>& out) const {
    ShapePiece2D p;
    p.kind = ShapePiece2D::Kind::Circle;
    p.center = offset;
    p.radius = radius;
    out.push_back(std::move(p));
}

void CircleCollider2D::GeometryKey(Key& key) const {
    key.Append({radius, offset.x, offset.y});
}

void PolygonCollider2D::BuildLocal(std::vector<ShapePiece2D>& out) const {
    std::vector<Vec2> outline;
    for (Vec2 v : points) outline.push_back(v + offset);
    // Box2D limits the corners of one polygon, hence the maximum passed on. A degenerate outline
    // yields no pieces, and the collider then has no shape.
    for (auto& piece : ConvexPieces(outline, b2_maxPolygonVertices)) {
        ShapePiece2D p;
        p.kind = ShapePiece2D::Kind::Polygon;
        p.points = std::move(piece);
        out.push_back(std::move(p));
    }
}

void PolygonCollider2D::GeometryKey(Key& key) const {
    // The key grows with the outline: a square gives 3 + 4 * 2 = 11 numbers.
    key.Append({offset.x, offset.y, float(points.size())});
    for (Vec2 v : points) key.Append({v.x, v.y});
}

void EdgeCollider2D::BuildLocal(std::vector<ShapePiece2D>& out) const {
    // Three points give two segments and the ends are not joined. Writing i + 1 < size, not i <
    // size - 1, keeps an empty list from wrapping round to a huge unsigned limit.
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        ShapePiece2D p;
        p.kind = ShapePiece2D::Kind::Segment;
        p.points = {points[i] + offset, points[i + 1] + offset};
        p.radius = edgeRadius;
        out.push_back(std::move(p));
    }
}

void EdgeCollider2D::GeometryKey(Key& key) const {
    key.Append({offset.x, offset.y, edgeRadius, float(points.size())});
    for (Vec2 v : points) key.Append({v.x, v.y});
}

// --- registration -------------------------------------------------------------------------------

namespace {

// Makes a loader for one float field of the base class, usable with any collider type T.
template <class T>
std::function<void(T&, const Json&, LoadContext&)> NonNegative(float Collider2D::*member) {
    return [member](T& c, const Json& j, LoadContext& ctx) {
        float v = 0;
        FieldCodec<float>::Read(j, v, ctx);
        // Written as a negated comparison so that NaN is rejected as well; zero passes.
        if (!(v >= 0)) ctx.Fail("must not be negative, got " + j.dump());
        c.*member = v;
    };
}

template <class T>
void ColliderFields(TypeBuilder<T>& t) {
    LS_FIELDS(Collider2D, isTrigger, offset);
    t.Field("friction", NonNegative<T>(&Collider2D::friction));
    t.Field("bounciness", NonNegative<T>(&Collider2D::bounciness));
    // A shared material as one record: {"friction": 0, "bounciness": 0.5}.
    t.Field("material", [](T& c, const Json& j, LoadContext& ctx) {
        if (!j.is_object()) ctx.Fail("expected {\"friction\": f, \"bounciness\": b}");
        for (auto& [k, v] : j.items()) {
            // The key is on the path while its value is read, so that a failure can name the
            // field; it comes off again before the next key. Keys left out keep their present
            // values.
            ctx.path.push_back(k);
            if (k == "friction")
                NonNegative<T> (&Collider2D::friction)(c, v, ctx);
            else if (k == "bounciness")
                NonNegative<T> (&Collider2D::bounciness)(c, v, ctx);
            else
                ctx.Fail("unknown material field (friction, bounciness)");
            ctx.path.pop_back();
        }
    });
}

// The minimum counts the points as written, before any repeated or collinear ones are dropped.
template <class T>
std::function<void(T&, const Json&, LoadContext&)> Points(size_t atLeast) {
    return [atLeast](T& c, const Json& j, LoadContext& ctx) {
        FieldCodec<std::vector<Vec2>>::Read(j, c.points, ctx);
        if (c.points.size() < atLeast)
            ctx.Fail("needs at least " + std::to_string(atLeast) + " points, got " +
                     std::to_string(c.points.size()));
    };
}

}  // namespace

LS_COMPONENT(BoxCollider2D) {
    ColliderFields(t);
    t.Field("size", [](BoxCollider2D& c, const Json& j, LoadContext& ctx) {
        FieldCodec<Vec2>::Read(j, c.size, ctx);
        if (!(c.size.x >= 0 && c.size.y >= 0)) ctx.Fail("must not be negative, got " + j.dump());
    });
}

LS_COMPONENT(CircleCollider2D) {
    ColliderFields(t);
    t.Field("radius", [](CircleCollider2D& c, const Json& j, LoadContext& ctx) {
        FieldCodec<float>::Read(j, c.radius, ctx);
        if (!(c.radius >= 0)) ctx.Fail("must not be negative, got " + j.dump());
    });
}

LS_COMPONENT(PolygonCollider2D) {
    ColliderFields(t);
    t.Field("points", Points<PolygonCollider2D>(3));
}

LS_COMPONENT(EdgeCollider2D) {
    ColliderFields(t);
    t.Field("points", Points<EdgeCollider2D>(2));
    t.Field("edgeRadius", [](EdgeCollider2D& c, const Json& j, LoadContext& ctx) {
        FieldCodec<float>::Read(j, c.edgeRadius, ctx);
        if (!(c.edgeRadius >= 0)) ctx.Fail("must not be negative, got " + j.dump());
    });
}

}  // namespace ls
