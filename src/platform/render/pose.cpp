/*
 * Works out how an animation moves the parts of a shape art at a given time. EvaluatePose samples
 * the channels into one PartPose per part, relative to that part's parent; ComputePartTransforms
 * and ComputePartVisibility then carry those values down the parent chains. A pose with no parts
 * stands for the art at rest, and is what an empty or unknown animation name gives. The overloads
 * with an output argument reuse its storage; the others wrap them.
 */
#include "platform/render/pose.h"

#include <cmath>

#include "platform/render/shape_art.h"

namespace ls {

Matrix2D Matrix2D::Rotate(float degrees) {
    float r = degrees * kDeg2Rad, c = std::cos(r), s = std::sin(r);
    return {c, s, -s, c, 0, 0};
}

namespace {

// Needs at least one key, with times ascending. Outside the keys the end values hold; between them
// it blends: 0 at time 1 and 10 at time 3 give 2.5 at time 1.5.
float KeyValue(const AnimChannel& ch, float t) {
    const std::vector<AnimKey>& k = ch.keys;
    if (t <= k.front().t) return k.front().value;
    if (t >= k.back().t) return k.back().value;
    for (size_t i = 1; i < k.size(); ++i) {
        if (t <= k[i].t) {
            if (ch.property == AnimProperty::Visible) return k[i - 1].value;  // visibility steps
            float span = k[i].t - k[i - 1].t;
            float u = span > 1e-6f ? (t - k[i - 1].t) / span : 1.0f;
            return Lerp(k[i - 1].value, k[i].value, u);
        }
    }
    return k.back().value;
}

float ChannelValue(const AnimChannel& ch, float t) {
    if (!ch.keys.empty()) return KeyValue(ch, t);
    // The phase counts in turns: base 5, amplitude 2 and phase 0.25 give 7 at time 0.
    return ch.base + ch.amplitude * std::sin(2 * kPi * (ch.frequency * t + ch.phase));
}

}  // namespace

bool HasAnimation(const ShapeArt& art, const std::string& anim) {
    return art.FindAnimation(anim) != nullptr;
}

bool IsAnimationDone(const ShapeArt& art, const std::string& anim, float time) {
    const Animation* a = art.FindAnimation(anim);
    return a && !a->loop && time >= a->duration;
}

Pose EvaluatePose(const ShapeArt& art, const std::string& anim, float time) {
    Pose pose;
    EvaluatePose(art, anim, time, pose);
    return pose;
}

void EvaluatePose(const ShapeArt& art, const std::string& anim, float time, Pose& pose) {
    const Animation* a = anim.empty() ? nullptr : art.FindAnimation(anim);
    if (!a) {
        pose.parts.clear();
        return;
    }
    pose.parts.assign(art.parts.size(), PartPose{});
    float t = time < 0 ? 0 : time;
    float keyTime = t;
    // The wrapped time goes to keyed channels. Waves keep the running one, because a wave that
    // doesn't finish whole cycles within the duration would jump at each restart.
    if (a->loop && a->duration > 0) keyTime = std::fmod(t, a->duration);
    if (!a->loop) {
        t = t < a->duration ? t : a->duration;  // one-shots hold their last pose
        keyTime = t;
    }
    for (const AnimChannel& ch : a->channels) {
        if (ch.part < 0 || ch.part >= static_cast<int>(pose.parts.size())) continue;
        PartPose& p = pose.parts[ch.part];
        float v = ChannelValue(ch, ch.keys.empty() ? t : keyTime);
        // Channels on the same property combine: angles and offsets add, scales multiply.
        switch (ch.property) {
            case AnimProperty::Rotate:
                p.rotation += v;
                break;
            case AnimProperty::OffsetX:
                p.offset.x += v;
                break;
            case AnimProperty::OffsetY:
                p.offset.y += v;
                break;
            case AnimProperty::Scale:
                p.scale = p.scale * v;
                break;
            case AnimProperty::ScaleX:
                p.scale.x *= v;
                break;
            case AnimProperty::ScaleY:
                p.scale.y *= v;
                break;
            case AnimProperty::Visible:
                p.visible = p.visible && v >= 0.5f;
                break;
        }
    }
    // Applied after the channels, so a Visible channel can't bring these parts back.
    for (int h : a->hidden)
        if (h >= 0 && h < static_cast<int>(pose.parts.size())) pose.parts[h].visible = false;
}

std::vector<Matrix2D> ComputePartTransforms(const ShapeArt& art, const Pose& pose) {
    std::vector<Matrix2D> out;
    ComputePartTransforms(art, pose, out);
    return out;
}

void ComputePartTransforms(const ShapeArt& art, const Pose& pose, std::vector<Matrix2D>& out) {
    const size_t n = art.parts.size();
    out.assign(n, Matrix2D{});
    thread_local std::vector<char> done;
    done.assign(n, 0);
    // Parents may come after their children in the file, so resolve by walking up the chain.
    thread_local std::vector<int> stack;
    for (size_t i = 0; i < n; ++i) {
        if (done[i]) continue;
        stack.clear();
        // Climbs to the root or to a part already done. The stack is then read from the topmost
        // ancestor down, so out[parent] is ready when its child is worked out.
        for (int p = static_cast<int>(i); p >= 0 && !done[p]; p = art.parts[p].parent) {
            stack.push_back(p);
            if (stack.size() > n) break;  // a loop; the parser rejects these
        }
        for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
            int k = *it;
            Matrix2D local;
            if (k < static_cast<int>(pose.parts.size())) {
                const PartPose& pp = pose.parts[k];
                Vec2 pv = art.parts[k].pivot;
                // The rightmost step comes first: with pivot (10, 0), no offset and a turn of 90
                // degrees, (12, 0) moves to (2, 0), turns to (0, 2) and lands on (10, 2), while
                // the pivot stays in place.
                local = Matrix2D::Translate(pv + pp.offset) * Matrix2D::Rotate(pp.rotation) *
                        Matrix2D::Scale(pp.scale) * Matrix2D::Translate(-pv);
            }
            int parent = art.parts[k].parent;
            out[k] = parent >= 0 ? out[parent] * local : local;
            done[k] = 1;
        }
    }
}

std::vector<bool> ComputePartVisibility(const ShapeArt& art, const Pose& pose) {
    std::vector<bool> vis;
    ComputePartVisibility(art, pose, vis);
    return vis;
}

// A part shows when neither it nor an ancestor is hidden. The step count ends the walk even if the
// parents form a loop.
void ComputePartVisibility(const ShapeArt& art, const Pose& pose, std::vector<bool>& vis) {
    const size_t n = art.parts.size();
    vis.assign(n, true);
    if (pose.parts.empty()) return;
    for (size_t i = 0; i < n; ++i) {
        size_t steps = 0;
        for (int p = static_cast<int>(i); p >= 0 && steps <= n; p = art.parts[p].parent, ++steps)
            if (p < static_cast<int>(pose.parts.size()) && !pose.parts[p].visible) {
                vis[i] = false;
                break;
            }
    }
}

}  // namespace ls
