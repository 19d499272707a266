#pragma once
// Physics2D: world queries and world-wide settings.
//
//   for (Collider2D* c : Physics2D::OverlapCircleAll(groundCheck, 0.2f, whatIsGround)) ...
//   RaycastHit2D hit = Physics2D::Raycast(firePoint, right, 100);
//   if (hit) hit.collider->gameObject() ...
//
// Queries see the world as of the last physics step (or the last SyncTransforms): fields and
// transforms changed since are not yet in it, while colliders enabled or created since are.
// They find triggers too (queriesHitTriggers). Results come in collider creation order (ray casts:
// nearest first). Returned pointers stay valid until the end of the frame.
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/core/math.h"

namespace ls {

class Collider2D;
class Rigidbody2D;

/// The first thing a ray met; empty (false, null collider) when it met nothing.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;  ///< the collider's body, or null for a static collider
    Vec2 point;                        ///< world point where the ray met the surface
    Vec2 normal;                       ///< surface normal there, facing the ray
    float distance = 0;                ///< from the origin, world units
    float fraction = 0;                ///< distance / the ray's length
    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
  public:
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
    /// Every layer but 2 ("Ignore Raycast"): the default of ray casts.
    static constexpr uint32_t kDefaultRaycastLayers = ~(1u << 2);
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    /// Rays are cut at this length (Box2D works in floats).
    static constexpr float kMaxRayLength = 100000;

    // --- switches (process-wide; tests that change them put them back) -------------------------
    /// Queries report trigger colliders.
    static inline bool queriesHitTriggers = true;
    /// A ray that starts inside a collider hits it at distance 0 (normal against the ray).
    static inline bool queriesStartInColliders = true;
    /// Disabling, deactivating or destroying a collider sends Exit for what it touched.
    static inline bool callbacksOnDisable = true;
    /// Queries first push changed transforms and fields into the world (costs a sync per query).
    static inline bool autoSyncTransforms = false;

    // --- queries (layerMask: bit n = layer n) ------------------------------------------------
    /// Which colliders a query reports.
    enum class Bodies {
        All,
        /// Only the fixed scenery: colliders without a rigidbody or on a Static one (as the
        /// rigidbody's bodyType says now). Moving bodies are skipped before any shape test, so a
        /// probe in a crowd costs what the scenery there costs.
        Static,
    };
    /// Every collider overlapping the circle, each once.
    static std::vector<Collider2D*> OverlapCircleAll(Vec2 point, float radius,
                                                     uint32_t layerMask = kAllLayers);
    /// The same, limited to `bodies`: the colliders OverlapCircleAll would report that are of
    /// that kind, in the same order.
    static std::vector<Collider2D*> OverlapCircleAll(Vec2 point, float radius, uint32_t layerMask,
                                                     Bodies bodies);
    /// The first of OverlapCircleAll, or nullptr.
    static Collider2D* OverlapCircle(Vec2 point, float radius, uint32_t layerMask = kAllLayers);
    /// Every collider containing the point (segments contain none).
    static std::vector<Collider2D*> OverlapPointAll(Vec2 point, uint32_t layerMask = kAllLayers);
    static Collider2D* OverlapPoint(Vec2 point, uint32_t layerMask = kAllLayers);
    /// The nearest hit along direction (need not be normalised) within distance.
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                uint32_t layerMask = kDefaultRaycastLayers);
    /// Every collider on the ray, nearest first, each once.
    static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                                uint32_t layerMask = kDefaultRaycastLayers);

    // --- world ------------------------------------------------------------------------------
    /// Gravity in units/s^2; a scene's settings "gravity" (a number for y, or [x, y]) sets it on
    /// load, otherwise (0, -9.81).
    static Vec2 gravity();
    static void SetGravity(Vec2 g);
    /// Stops (or restores) collisions between two layers; existing contacts end at the next step.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    /// Pushes changed transforms and fields into the world now (done before every step anyway).
    static void SyncTransforms();
};

}  // namespace ls
