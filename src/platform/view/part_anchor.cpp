/*
 * Moves an object along with one part of its parent's sprite. Awake records the local place and
 * angle. LateUpdate caches the part's bind-pose transform for the current sprite, then carries the
 * recorded place from that transform to the part's present one. Starting from the recorded values,
 * not last frame's result, keeps errors from building up.
 */
#include "platform/view/part_anchor.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/render/shape_art.h"
#include "platform/view/view.h"

namespace ls {

namespace {

float AngleOf(const Matrix2D& m) {
    return std::atan2(m.b, m.a) * kRad2Deg;
}

Vec2 InverseApply(const Matrix2D& m, Vec2 p) {
    const float det = m.a * m.d - m.b * m.c;
    if (std::fabs(det) < 1e-8f) return p;  // a part scaled to nothing: keep the point
    const float x = p.x - m.tx, y = p.y - m.ty;
    return {(m.d * x - m.c * y) / det, (-m.b * x + m.a * y) / det};
}

}  // namespace

void PartAnchor::Awake() {
    boundPosition_ = gameObject()->localPosition;
    boundRotation_ = gameObject()->localRotation;
    boundArt_ = nullptr;
}

void PartAnchor::LateUpdate() {
    GameObject* go = gameObject();
    GameObject* parent = go->parent();
    SpriteRenderer* sr = parent ? parent->GetComponent<SpriteRenderer>() : nullptr;
    const ShapeArt* art = sr ? sr->Art() : nullptr;
    if (!art) {
        LogWarningOnce("VIEW", "PartAnchor on '" + go->name + "': its parent draws no sprite");
        return;
    }
    // The part is looked up only when the sprite changes; if it is missing, partIndex_ stays -1
    // and later frames stop below.
    if (art != boundArt_) {
        boundArt_ = art;
        partIndex_ = art->FindPart(part);
        if (partIndex_ < 0) {
            LogWarningOnce("VIEW", "PartAnchor on '" + go->name + "': sprite '" + art->name +
                                       "' has no part '" + part + "'");
            return;
        }
        bind_ = ComputePartTransforms(*art, EvaluatePose(*art, bindPose, 0))[partIndex_];
    }
    if (partIndex_ < 0) return;
    Animator* an = parent->GetComponent<Animator>();
    const Pose* pose = an && an->enabled() ? an->PoseFor(*art) : nullptr;
    const Matrix2D now = ComputePartTransforms(*art, pose ? *pose : Pose{})[partIndex_];
    // With a bind transform that only shifts by (1, 0), a bound place (2, 0) is (1, 0) in the
    // part's space; a quarter turn of the part puts it at (1, 1).
    go->localPosition = now.Apply(InverseApply(bind_, boundPosition_));
    go->localRotation = boundRotation_ + AngleOf(now) - AngleOf(bind_);
}

LS_COMPONENT(PartAnchor) {
    LS_FIELDS(PartAnchor, part, bindPose);
}

}  // namespace ls
