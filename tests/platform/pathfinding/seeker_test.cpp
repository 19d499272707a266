/*
 * Checks, on a small house grid, when path requests are answered, in which order, and whether the
 * answers are as short as those of a plain search. A Seeker hands a request and a callback to a
 * PathScheduler, and nothing is answered until Tick is called with a node budget. Tests therefore
 * steer a search by its budget: a few nodes leave it half done, 1 << 20 finishes what is queued.
 * Between ticks they replace requests, destroy seekers or the scheduler, and change the grid.
 * Answers are compared with FindPath on the same grid through SameWay.
 */
#include "platform/pathfinding/seeker.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "fixtures.h"
#include "platform/core/log.h"

namespace ls {
namespace {

using test::BuildHouse;

constexpr Vec2 kYard{1.1f, 1.6f};
constexpr Vec2 kUpstairs{16.2f, 6.1f};
constexpr Vec2 kDownstairs{15.9f, 1.6f};

// The scheduler's answers come from the search shared by the requests for one goal: of several
// equally short ways it may take another than the plain search, but never a longer one.
::testing::AssertionResult SameWay(const GridGraph& g, const Path& a, const Path& b) {
    if (a.error != b.error) return ::testing::AssertionFailure() << "error " << a.error << " vs " << b.error;
    // Two failures count as agreement and must return here, because front() and back() below need
    // a path that has points.
    if (a.error) return ::testing::AssertionSuccess();
    const std::vector<GridCoord> ca = test::CellsOf(g, a), cb = test::CellsOf(g, b);
    // Only the scheduler's cells are checked for validity; b is the reference. Without this check,
    // a broken route that happened to cost the same would pass.
    test::ExpectValidCells(g, ca);
    if (!(a.vectorPath.front() == b.vectorPath.front()) || !(a.vectorPath.back() == b.vectorPath.back()))
        return ::testing::AssertionFailure() << "other end points";
    if (PathCost(g, ca) != PathCost(g, cb))
        return ::testing::AssertionFailure() << "cost " << PathCost(g, ca) << " vs " << PathCost(g, cb);
    return ::testing::AssertionSuccess();
}

TEST(Seeker, AnswersInTheNextTick) {
    GridGraph g = BuildHouse();
    PathScheduler scheduler(g);
    Seeker seeker(scheduler);
    EXPECT_TRUE(seeker.IsDone());
    int calls = 0;
    Path got;
    seeker.StartPath(kYard, kUpstairs, [&](const Path& p) {
        ++calls;
        got = p;
        // The seeker has to count as done before its callback runs, or a callback could not tell
        // that it may ask again.
        EXPECT_TRUE(seeker.IsDone()) << "the seeker is free again inside its callback";
    });
    EXPECT_FALSE(seeker.IsDone());
    EXPECT_EQ(calls, 0) << "nothing is answered before the scheduler's tick";
    scheduler.Tick(PathScheduler::kDefaultNodesPerTick);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(seeker.IsDone());
    EXPECT_TRUE(SameWay(g, got, FindPath(g, kYard, kUpstairs)));
    // The queue is empty by now, so this tick shows that a delivered callback is not kept and
    // fired a second time.
    scheduler.Tick(PathScheduler::kDefaultNodesPerTick);
    EXPECT_EQ(calls, 1) << "answered once";
}

TEST(Seeker, NewRequestReplacesThePendingOne) {
    GridGraph g = BuildHouse();
    PathScheduler scheduler(g);
    Seeker seeker(scheduler);
    std::vector<std::string> calls;
    seeker.StartPath(kYard, kUpstairs, [&](const Path&) { calls.push_back("old"); });
    scheduler.Tick(5);  // the old search is now under way
    // If five nodes were enough to finish, nothing would be pending and the rest would prove
    // nothing, hence ASSERT and not EXPECT.
    ASSERT_FALSE(seeker.IsDone());
    Path got;
    seeker.StartPath(kYard, kDownstairs, [&](const Path& p) {
        calls.push_back("new");
        got = p;
    });
    // The replaced request leaves the queue at once and does not wait there to be skipped by a
    // later tick.
    EXPECT_EQ(scheduler.QueuedCount(), 1u);
    scheduler.Tick(PathScheduler::kDefaultNodesPerTick);
    // The old callback is dropped silently: it gets neither a path nor an error.
    EXPECT_EQ(calls, std::vector<std::string>{"new"});
    EXPECT_TRUE(SameWay(g, got, FindPath(g, kYard, kDownstairs)));
}

TEST(Seeker, DestroyedSeekersAreNeverCalledBack) {
    GridGraph g = BuildHouse();
    PathScheduler scheduler(g);
    std::vector<std::unique_ptr<Seeker>> seekers;
    std::vector<int> answered;
    for (int i = 0; i < 4; ++i) {
        seekers.push_back(std::make_unique<Seeker>(scheduler));
        // The index is captured by value because the loop variable changes and is gone by the time
        // the callbacks run.
        seekers[i]->StartPath(kYard, kUpstairs, [&answered, i](const Path& p) {
            EXPECT_FALSE(p.error);
            answered.push_back(i);
        });
    }
    scheduler.Tick(5);   // seeker 0's search is under way
    // The four requests have one goal and so share a search. Losing the seeker that came first
    // must not take the answers of 1 and 3 with it.
    seekers[0].reset();  // destroyed mid-search
    seekers[2].reset();  // destroyed while waiting
    scheduler.Tick(1 << 20);
    EXPECT_EQ(answered, (std::vector<int>{1, 3}));
    EXPECT_EQ(scheduler.QueuedCount(), 0u);
}

TEST(Seeker, CallbacksMayAskAgainAndDestroySeekers) {
    GridGraph g = BuildHouse();
    PathScheduler scheduler(g);
    auto a = std::make_unique<Seeker>(scheduler);
    auto b = std::make_unique<Seeker>(scheduler);
    auto c = std::make_unique<Seeker>(scheduler);
    std::vector<std::string> calls;
    a->StartPath(kYard, kUpstairs, [&](const Path&) {
        calls.push_back("a1");
        // The lines after this call still use the running lambda's captures, so storing the new
        // callback must not destroy the one being executed.
        a->StartPath(kUpstairs, kYard, [&](const Path& p) {
            calls.push_back("a2");
            EXPECT_TRUE(SameWay(g, p, FindPath(g, kUpstairs, kYard)));
        });
        b.reset();                // killed by something the first answer set off
        scheduler.Tick(1 << 20);  // nested ticks do nothing
        // Still only "a1": the nested tick answered neither c, which was waiting, nor the request
        // a has just made.
        EXPECT_EQ(calls.size(), 1u);
    });
    b->StartPath(kYard, kDownstairs, [&](const Path&) { calls.push_back("b"); });
    c->StartPath(kYard, kDownstairs, [&](const Path&) {
        calls.push_back("c");
        c.reset();  // a seeker may even die in its own callback
    });
    scheduler.Tick(1 << 20);
    // The queue starts as a, b, c. The first answer removes b and puts a's new request behind c,
    // and the same outer tick then goes on to serve c and a2.
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "c", "a2"}));
    EXPECT_TRUE(a->IsDone());
}

TEST(Seeker, SmallBudgetsSpreadTheWorkAndGiveEquallyShortPaths) {
    GridGraph g = BuildHouse();
    // The last request spans only 0.2 units, so it would overtake the longer ones if answers came
    // by search length and not by order of asking.
    const std::vector<std::pair<Vec2, Vec2>> requests = {
        {kYard, kUpstairs}, {kDownstairs, kYard}, {kUpstairs, {2, 1.6f}}, {{8, 6}, {8.2f, 6}}};
    for (int budget : {1, 7, 100, 1 << 20}) {
        PathScheduler scheduler(g);
        std::vector<std::unique_ptr<Seeker>> seekers;
        std::vector<Path> got(requests.size());
        std::vector<int> order;
        for (size_t i = 0; i < requests.size(); ++i) {
            seekers.push_back(std::make_unique<Seeker>(scheduler));
            seekers[i]->StartPath(requests[i].first, requests[i].second, [&, i](const Path& p) {
                got[i] = p;
                order.push_back(static_cast<int>(i));
            });
        }
        int ticks = 0;
        // The cap keeps a scheduler that makes no progress from hanging the test; the order check
        // below then fails instead.
        while (scheduler.QueuedCount() > 0 && ticks < 100000) {
            scheduler.Tick(budget);
            ++ticks;
        }
        EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3})) << "budget " << budget;
        for (size_t i = 0; i < requests.size(); ++i)
            EXPECT_TRUE(SameWay(g, got[i], FindPath(g, requests[i].first, requests[i].second)))
                << "budget " << budget << ", request " << i;
        // At one node per tick the four searches need more than 100 ticks, which shows that the
        // budget really limits the work.
        if (budget == 1) {
            EXPECT_GT(ticks, 100);
        }
        if (budget == 1 << 20) {
            EXPECT_EQ(ticks, 1);
        }
    }
}

TEST(Seeker, SearchRestartsWhenTheGridChanges) {
    GridGraph g = BuildHouse();
    PathScheduler scheduler(g);
    Seeker seeker(scheduler);
    Path got;
    seeker.StartPath(kYard, kUpstairs, [&](const Path& p) { got = p; });
    scheduler.Tick(20);
    ASSERT_FALSE(seeker.IsDone());
    // A barricade is placed across the upper floor, cutting the target off.
    std::vector<ObstacleShape> shapes = test::TwoStoreyHouse();
    const Rect barricade{15, 5.25f, 0.25f, 3.75f};
    shapes.push_back(ObstacleShape::Box(barricade, "Barrikade"));
    // The region is just the barricade's rectangle, but the shapes passed are the whole house plus
    // the barricade.
    g.RebuildRegion(barricade, shapes);
    scheduler.Tick(1 << 20);
    EXPECT_TRUE(seeker.IsDone());
    EXPECT_TRUE(got.error) << "the answer must come from the grid with the barricade";

    // The grid replaced by a smaller one under a running search (a level reload).
    seeker.StartPath(kYard, kDownstairs, [&](const Path& p) { got = p; });
    scheduler.Tick(20);
    ASSERT_FALSE(seeker.IsDone());
    GridSettings small = test::HouseSettings();
    small.width = 40;
    // Assigning into g keeps the object the scheduler was built with and swaps its contents, so
    // whatever the search remembers of the wider grid may no longer fit.
    g = GridGraph(small);
    g.Build(test::TwoStoreyHouse());
    scheduler.Tick(1 << 20);
    EXPECT_TRUE(seeker.IsDone());
    // A path or an error are both acceptable here, as long as the plain search on the new grid
    // gives the same.
    EXPECT_TRUE(SameWay(g, got, FindPath(g, kYard, kDownstairs)));
}

TEST(Seeker, OutlivingTheSchedulerIsSafe) {
    GridGraph g = BuildHouse();
    auto scheduler = std::make_unique<PathScheduler>(g);
    Seeker seeker(*scheduler);
    bool called = false;
    seeker.StartPath(kYard, kUpstairs, [&](const Path&) { called = true; });
    // The request is still pending. It is dropped without a callback, and the seeker must stop
    // counting it as under way.
    scheduler.reset();
    EXPECT_TRUE(seeker.IsDone());
    std::vector<std::string> warnings;
    LogSink old =
        SetLogSink([&](LogLevel, const std::string& tag, const std::string&) { warnings.push_back(tag); });
    seeker.StartPath(kYard, kUpstairs, [&](const Path&) { called = true; });
    // The sink captures a local vector, so the old one has to be back before this test returns.
    SetLogSink(old);
    EXPECT_TRUE(seeker.IsDone());
    EXPECT_FALSE(called);
    // At most one and not exactly one, since an earlier test in the same process may already have
    // used up the warning.
    EXPECT_LE(warnings.size(), 1u);  // once per run
}

// A scripted run: zombies asking every 0.5 s from moving positions, under a per-frame budget.
uint64_t ScriptedRunHash(int budget, std::vector<std::string>* log = nullptr) {
    GridSettings s = test::HouseSettings();
    s.supportDepth = 1.5f;
    s.unsupportedWeight = 4;
    GridGraph g = BuildHouse(s);
    PathScheduler scheduler(g);
    // The fixed seed repeats the draws within one build. The distribution's algorithm is left to
    // the standard library, so hashes are compared between two runs and not with a stored value.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(0.5f, 19.5f), y(1.2f, 8.8f);
    std::vector<std::unique_ptr<Seeker>> zombies;
    for (int i = 0; i < 40; ++i) zombies.push_back(std::make_unique<Seeker>(scheduler));
    uint64_t hash = 1469598103934665603ull;
    // Multiplying after each xor makes the result depend on order, so the same answers delivered
    // in another sequence give another hash.
    auto mix = [&](uint64_t v) { hash = (hash ^ v) * 1099511628211ull; };
    for (int frame = 0; frame < 120; ++frame) {
        for (size_t i = 0; i < zombies.size(); ++i) {
            // Requests are staggered: zombie 0 asks in frames 0, 30, 60 and 90, zombie 1 in 29,
            // 59, 89 and 119. A zombie still waiting skips its turn and draws no numbers, so a
            // shift in answer times also changes the later positions.
            if (!zombies[i] || (frame + i) % 30 != 0 || !zombies[i]->IsDone()) continue;
            // Braced initialisers are evaluated left to right, which fixes the order of the four
            // draws.
            Vec2 from{x(rng), y(rng)}, to{x(rng), y(rng)};
            zombies[i]->StartPath(from, to, [&mix, log, i](const Path& p) {
                mix(i);
                mix(p.error);
                for (Vec2 v : p.vectorPath) {
                    mix(std::hash<float>{}(v.x));
                    mix(std::hash<float>{}(v.y));
                }
                if (log) log->push_back(std::to_string(i) + ":" + std::to_string(p.vectorPath.size()));
            });
        }
        // Zombie 3 asks in frame 27 and is gone before its next turn in frame 57; its slot stays
        // null so that the other indices do not move.
        if (frame == 50) zombies[3].reset();
        scheduler.Tick(budget);
    }
    while (scheduler.QueuedCount() > 0) scheduler.Tick(budget);
    return hash;
}

TEST(Seeker, RunsAreDeterministic) {
    std::vector<std::string> first, second;
    const uint64_t a = ScriptedRunHash(3000, &first);
    const uint64_t b = ScriptedRunHash(3000, &second);
    EXPECT_EQ(a, b);
    EXPECT_EQ(first, second);
    // Guards against a run that hardly answers anything. At most 157 answers are possible: 40
    // zombies with 4 turns each, less the 3 turns zombie 3 loses.
    EXPECT_GT(first.size(), 100u);
}

}  // namespace
}  // namespace ls
