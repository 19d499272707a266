// How zombies on one floor make room for each other: each physics step the zombies are filed in
// rows by where they stand, and each one asks only the rows within reach for its push.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/physics/rigidbody2d.h"
#include "zombies/enemy_ai.h"

namespace ls {

namespace {

// Zombies on one floor closer than kSpread push apart, up to kSpreadPush times their walking
// force when they overlap: two of a kind walking together read as two figures with two bars.
constexpr float kSpread = 0.6f, kSpreadHeight = 0.5f, kSpreadPush = 0.5f;

// Where the zombies stood when the first of them asked for room in this physics step, in rows of
// half a unit sorted by x: two zombies close enough to push (|dx| < kSpread, |dy| < kSpreadHeight)
// are at most one row apart, and each row is searched only over the x within reach. Positions
// halve exactly in floats, so the rows are exact. Only a zombie's own ladder steps move it during
// the zombies' step; those are noted and looked at where they are now. Whether a zombie pushes
// (climbing, dropping, held) is read when it is asked, as it may change in between.
struct SpreadIndex {
    static constexpr float kRow = 0.5f, kFar = 1e6f;
    // The rows are searched a little wider than reach; the exact test decides.
    static constexpr float kSearch = kSpread + 0.01f;
    struct Entry {
        int64_t row;
        float x, y;
        int place;
        bool operator<(const Entry& o) const {
            return row != o.row ? row < o.row : x != o.x ? x < o.x : place < o.place;
        }
    };
    unsigned long long step = ~0ull;
    uint64_t generation = ~uint64_t(0);
    std::vector<Vec2> at;          // by place in EnemyAI::All()
    std::vector<uint8_t> moved;    // by place: stood elsewhere since
    std::vector<Entry> rows;       // the zombies near enough to the origin, sorted
    std::vector<int> loose;        // places of moved zombies and far-off ones
    std::vector<uint64_t> picked;  // bit per place, for one question
    static bool Near(Vec2 p) { return std::fabs(p.x) < kFar && std::fabs(p.y) < kFar; }
    static int64_t RowOf(float v) { return static_cast<int64_t>(std::floor(v / kRow)); }
};
SpreadIndex spreadIndex;

}  // namespace

void EnemyAI::NoteMoved() const {
    SpreadIndex& x = spreadIndex;
    if (x.step != Time::fixedStepCount() || x.generation != allGeneration_ || spreadSlot_ < 0) return;
    if (x.moved[size_t(spreadSlot_)]) return;
    x.moved[size_t(spreadSlot_)] = 1;
    x.loose.push_back(spreadSlot_);
}

Vec2 EnemyAI::Spread(float dt) const {
    // Climbing, dropping, held or dying zombies neither move aside nor push.
    if (ladderOn || babahh || dead || !rb_) return {0, 0};
    SpreadIndex& x = spreadIndex;
    if (x.step != Time::fixedStepCount() || x.generation != allGeneration_) {
        x.step = Time::fixedStepCount();
        x.generation = allGeneration_;
        const size_t n = all_.size();
        x.at.resize(n);
        x.moved.assign(n, 0);
        x.rows.clear();
        x.loose.clear();
        x.picked.assign(n / 64 + 1, 0);
        for (size_t i = 0; i < n; ++i) {
            all_[i]->spreadSlot_ = static_cast<int>(i);
            const Vec2 p = all_[i]->Position();
            x.at[i] = p;
            if (SpreadIndex::Near(p))
                x.rows.push_back({SpreadIndex::RowOf(p.y), p.x, p.y, static_cast<int>(i)});
            else
                x.loose.push_back(static_cast<int>(i));  // far off or not a number: always looked at
        }
        std::sort(x.rows.begin(), x.rows.end());
    }
    const Vec2 me = Position();
    // Every zombie close enough to push is marked, then they are summed in the order of All(), as
    // going through the whole list would. The pushes are also summed as they are found: when that
    // sum lies past the clamp by more than any order of adding could change it, the clamped result
    // is known without the second pass.
    bool any = false, exact = false;
    float quick = 0, quickAbs = 0;
    int count = 0;
    auto consider = [&](int i, Vec2 at) {
        // The distance first: it is read from the index, the zombie's own state from the zombie.
        const Vec2 d = me - at;
        if (std::fabs(d.y) >= kSpreadHeight || std::fabs(d.x) >= kSpread) return;
        const EnemyAI* o = all_[size_t(i)];
        if (o == this || o->ladderOn || o->babahh || o->dead) return;
        x.picked[size_t(i) / 64] |= uint64_t(1) << (i % 64);
        any = true;
        if (d.x == 0) {
            exact = true;  // the order of creation decides: left to the second pass
            return;
        }
        const float push = (d.x > 0 ? 1.0f : -1.0f) * (1 - std::fabs(d.x) / kSpread);
        quick += push;
        quickAbs += std::fabs(push);
        ++count;
    };
    if (SpreadIndex::Near(me)) {
        const int64_t row = SpreadIndex::RowOf(me.y);
        // Far from the origin a float's step grows: the margin grows with it.
        const float reach = SpreadIndex::kSearch + std::fabs(me.x) * 1e-6f;
        const float lo = me.x - reach, hi = me.x + reach;
        for (int64_t r = row - 1; r <= row + 1; ++r) {
            auto it = std::lower_bound(x.rows.begin(), x.rows.end(), SpreadIndex::Entry{r, lo, 0, -1});
            for (; it != x.rows.end() && it->row == r && it->x <= hi; ++it)
                if (!x.moved[size_t(it->place)]) consider(it->place, {it->x, it->y});
        }
    } else {
        // Far off or not a number: compared with every zombie, as the plain loop would.
        for (size_t i = 0; i < all_.size(); ++i)
            if (!x.moved[i]) consider(static_cast<int>(i), x.at[i]);
    }
    for (int i : x.loose)
        if (!(x.picked[size_t(i) / 64] >> (i % 64) & 1)) {
            const Vec2 now = all_[size_t(i)]->Position();
            // The second pass reads a zombie that was not noted moving where the index has it.
            if (!x.moved[size_t(i)] && !(now == x.at[size_t(i)])) exact = true;
            consider(i, now);
        }
    if (!any) return {0, 0};
    // Two float sums of the same count terms in different orders differ by less than
    // 2 * count * 2^-24 times the sum of the terms' sizes; a margin of ten times that is kept.
    if (!exact && std::fabs(quick) > 1 + 1e-6f * static_cast<float>(count) * quickAbs) {
        std::fill(x.picked.begin(), x.picked.end(), 0);
        return {(quick > 0 ? 1.0f : -1.0f) * kSpreadPush * speed * dt, 0};
    }
    float push = 0;
    for (size_t w = 0; w < x.picked.size(); ++w) {
        for (uint64_t bits = x.picked[w]; bits; bits &= bits - 1) {
            const size_t i = w * 64 + size_t(__builtin_ctzll(bits));
            const EnemyAI* o = all_[i];
            const Vec2 d = me - (x.moved[i] ? o->Position() : x.at[i]);
            // Bodies on the very same spot part by their order of creation.
            const float away =
                d.x != 0 ? (d.x > 0 ? 1.0f : -1.0f)
                         : (gameObject()->InstanceId() > o->gameObject()->InstanceId() ? 1.0f : -1.0f);
            push += away * (1 - std::fabs(d.x) / kSpread);
        }
        x.picked[w] = 0;
    }
    return {std::clamp(push, -1.0f, 1.0f) * kSpreadPush * speed * dt, 0};
}

}  // namespace ls
