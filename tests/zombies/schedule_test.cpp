// Level schedules: every committed file against the design tables, the loader's errors on bad files,
// and the derived facts the spawner reads.
#include "zombies/schedule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "platform/core/log.h"

namespace ls {
namespace {

// --- Design tables, transcribed once ------------------------------------------------------------

constexpr int kKillTargets[50] = {2,  3,  5,  6,  6,  6,  8,  8,  11, 12, 8,  10, 12, 14, 15, 12, 14,
                                  16, 18, 19, 16, 18, 20, 22, 23, 20, 22, 24, 26, 27, 24, 26, 28, 30,
                                  31, 28, 30, 32, 34, 35, 32, 34, 36, 38, 39, 36, 38, 40, 42, 43};

// Level composition: entries, first-last spawn time (s), points used, kinds as kind×count (named
// kinds only), number of repeat entries.
struct Composition {
    // Key of the row, 1 to 60. The composition test walks this table and not the loaded levels, so
    // a level whose row were removed would simply go unchecked there.
    int level;
    // Length of the whole list, repeats included. It equals the counts in kinds plus repeats:
    // level 8 has 1 + 3 + 2 + 1 = 7 named entries and 1 repeat, which makes 8.
    int entries;
    // Two numbers joined by a hyphen, compared with SpawnTime and not with the raw delays, so a
    // start delay is included. Level 1 reads 27-33 although its entries carry delays 2 and 8.
    const char* delays;
    // Read by Ranges and compared as a set, so a point that no entry uses must be left out: level
    // 29 is written 1,2,3,5 because nothing spawns at point 4.
    const char* points;
    // Read by KindCounts and compared as a whole map, so a kind that is absent here but present in
    // the file fails the test, just as a wrong count does.
    const char* kinds;
    int repeats;
};
const Composition kComposition[] = {
    {1, 2, "27-33", "1", "1x2", 0},
    {2, 3, "2-22", "1", "1x3", 0},
    {3, 5, "2-42", "1", "1x3 2x2", 0},
    {4, 6, "2-52", "1", "1x3 2x3", 0},
    {5, 6, "2-62", "1", "1x3 2x2 3x1", 0},
    {6, 6, "2-52", "1-2", "1x2 2x3 5x1", 0},
    {7, 8, "2-72", "1-2", "1x2 2x3 4x2 5x1", 0},
    {8, 8, "2-72", "1-2", "1x1 2x3 4x2 5x1", 1},
    {9, 11, "2-102", "1-2", "1x2 2x3 4x4 5x2", 0},
    {10, 12, "2-122", "1-2", "1x3 2x3 4x2 5x2 6x1", 1},
    {11, 8, "2-72", "1-3", "1x1 2x3 4x1 5x1 8x1", 1},
    {12, 10, "2-92", "1-3", "1x1 2x3 4x1 5x1 7x2 8x1", 1},
    {13, 12, "2-92", "1-4", "1x1 2x3 5x1 7x3 8x2", 2},
    {14, 14, "2-92", "1-4", "1x2 2x4 4x3 7x1 8x1", 3},
    {15, 15, "2-130", "1-4", "1x3 2x3 4x3 7x1 8x2 9x1", 2},
    {16, 12, "2-92", "1-4", "1x2 2x2 4x2 5x1 8x2 10x1", 2},
    {17, 14, "2-92", "1-4", "1x2 2x2 4x3 5x2 8x3 29x2", 0},
    {18, 16, "2-92", "1-4", "1x1 2x1 4x3 5x2 8x2 10x3 29x1", 3},
    {19, 18, "2-92", "1-4", "1x2 2x2 4x2 5x1 7x1 8x1 10x3 29x2", 4},
    {20, 19, "2-120", "1-4", "1x2 2x1 4x2 5x2 8x2 10x3 11x1 29x3", 3},
    {21, 16, "2-92", "1-4", "1x2 2x3 4x3 5x2 10x2 12x1 13x1 29x1", 1},
    {22, 18, "2-100", "1-6", "1x3 2x1 4x2 5x2 10x2 12x3 13x3 29x1", 1},
    {23, 20, "2-89", "1", "1x20", 0},
    {24, 22, "2-100", "1-6", "1x5 2x1 4x2 5x2 7x1 8x1 10x2 12x2 13x3 29x2", 1},
    {25, 23, "2-130", "1-6", "1x2 2x5 4x3 5x2 7x1 8x5 10x1 13x1 14x1 29x2", 0},
    {26, 20, "2-100", "1-6", "1x1 4x2 5x4 7x2 8x2 10x2 12x1 13x1 27x3 29x1", 1},
    {27, 22, "2-100", "1-6", "1x2 2x2 4x2 5x4 7x1 8x1 10x2 12x1 15x3 27x2 29x1", 1},
    {28, 24, "2-123", "1-6", "1x6 2x1 4x2 5x3 7x1 8x1 10x2 12x1 15x4 27x1 29x1", 1},
    {29, 26, "2-129", "1,2,3,5", "1x4 2x3 4x1 5x4 7x1 8x2 10x1 15x3 27x1 29x3", 3},
    {30, 27, "2-140", "1-6", "1x5 2x3 4x1 5x2 7x1 8x2 10x1 12x2 15x4 16x1 27x1 29x1", 3},
    {31, 24, "2-128", "1,2,3,4,6,7,8", "1x2 2x3 5x4 8x3 10x1 12x1 15x3 17x1 27x2 28x1 29x1", 2},
    {32, 26, "2-128", "1,2,3,4,5,7,8", "1x3 2x1 4x3 5x4 7x1 8x1 10x2 12x1 15x3 17x1 27x2 28x2 29x1", 1},
    {33, 28, "2-128", "1-8", "1x3 2x1 4x2 5x5 7x1 8x1 10x2 12x1 15x2 17x2 27x2 28x4 29x1", 1},
    {34, 30, "2-128", "1-8", "1x2 2x1 4x5 5x7 7x1 8x1 10x2 15x2 17x2 27x2 28x3 29x1", 1},
    {35, 31, "2-136", "1-8", "1x2 2x2 4x4 5x7 7x1 10x1 12x1 15x2 17x3 18x1 27x2 28x2 29x1", 2},
    {36, 28, "2-128", "1-8", "1x2 2x2 4x3 5x5 10x2 15x3 17x2 19x2 27x2 28x3 29x1", 1},
    {37, 30, "2-128", "1-8", "1x2 2x1 4x3 5x7 8x1 10x1 15x3 17x3 19x3 27x2 28x2 29x1", 1},
    {38, 32, "2-128", "1-8", "1x3 2x2 4x4 5x8 7x1 8x1 12x1 15x1 17x4 19x3 27x1 28x1 29x1", 1},
    {39, 34, "2-132", "1-8", "1x2 2x2 4x6 5x6 7x1 10x2 15x3 17x2 19x3 27x2 28x2 29x1", 2},
    {40, 35, "2-140", "1,2,3,5,6,7,8", "1x2 4x6 5x7 8x2 10x1 12x1 15x3 17x3 19x3 20x1 27x1 28x2 29x1", 2},
    {41, 32, "2-132", "1-10", "4x5 5x6 7x1 10x1 15x2 17x3 19x4 21x3 26x1 27x2 28x2 29x1", 1},
    {42, 34, "2-132", "1,2,3,5,6", "1x1 2x1 4x6 5x7 7x1 10x1 15x2 17x2 19x3 21x4 26x1 27x2 28x2 29x1", 0},
    {43, 36, "2-136", "1,2,3,4,5,6,7,8,10",
     "2x1 4x3 5x9 7x1 10x1 12x1 15x2 17x1 19x5 21x4 26x2 27x2 28x3 29x1", 0},
    {44, 38, "2-152", "1,2,3,4,5,7,8,9,10",
     "1x2 2x1 4x6 5x6 8x1 10x1 15x3 17x3 19x4 21x3 26x2 27x2 28x2 29x1", 1},
    {45, 39, "2-152", "1,2,3,4,5,6,9,10", "1x1 4x5 5x7 7x1 10x1 15x3 17x3 19x4 21x4 22x1 26x3 27x2 28x2 29x1",
     1},
    {46, 36, "2-136", "1,2,3,4,5,6,8,10", "4x4 5x5 7x1 15x3 17x3 21x4 23x6 26x2 27x2 28x3 29x1", 2},
    {47, 38, "2-152", "1,2,3,4,5,6,9,10", "1x1 2x1 4x3 5x6 8x1 10x2 15x2 17x2 21x6 23x6 26x3 27x1 28x2 29x1",
     1},
    {48, 40, "2-182", "1-10", "4x4 5x8 8x1 10x1 12x1 15x1 17x2 21x7 23x8 26x2 27x2 28x2", 1},
    {49, 42, "2-182", "1-10", "29x42", 0},
    {50, 43, "2-200", "1-10", "4x4 5x7 15x1 17x2 21x13 24x5 25x1 26x4 27x2 28x2 29x1", 1},
    {51, 61, "2-200", "1-6", "30x61", 0},
    {52, 69, "2-200", "1-6", "30x53 31x16", 0},
    {53, 74, "2-200", "1-6", "30x54 31x20", 0},
    {54, 77, "2-200", "1-6", "30x56 31x21", 0},
    {55, 86, "2-200", "1-6", "30x65 31x21", 0},
    {56, 58, "2-200", "1-6", "32x58", 0},
    {57, 71, "2-200", "1-6", "31x14 32x57", 0},
    {58, 73, "2-200", "1-6", "31x21 32x52", 0},
    {59, 78, "2-200", "1-6", "31x23 32x55", 0},
    {60, 86, "2-200", "1-6", "31x21 32x65", 0},
};

// Boss of every fifth day (kind:point:delay); always the last zombie of its day.
const std::map<int, const char*> kBosses = {
    {5, "3:1:62"},    {10, "6:2:122"},  {15, "9:1:130"},  {20, "11:2:120"}, {25, "14:3:130"},
    {30, "16:1:140"}, {35, "18:1:136"}, {40, "20:1:140"}, {45, "22:1:152"}, {50, "25:1:200"}};

// Days whose lists are fixed entry by entry (kind:point:delay, start order).
const std::map<int, const char*> kFixedLists = {
    {1, "1:1:2 1:1:8"},
    {2, "1:1:2 1:1:12 1:1:22"},
    {3, "1:1:2 1:1:12 2:1:22 1:1:32 2:1:42"},
    {4, "1:1:2 1:1:12 2:1:22 1:1:32 2:1:42 2:1:52"},
    {5, "1:1:2 1:1:12 2:1:22 1:1:32 2:1:42 3:1:62"},
    {6, "2:1:2 1:1:12 2:1:22 1:1:32 2:1:42 5:2:52"},
    {7, "4:1:2 1:1:12 2:1:22 1:1:32 2:1:42 5:2:52 2:1:62 4:2:72"},
    {8, "2:1:2 1:2:12 2:1:22 4:2:32 2:1:42 5:2:52 39:1:62 4:2:72"},
    {9, "1:2:2 4:2:12 2:1:22 4:2:32 2:1:42 5:2:52 2:2:62 4:2:72 5:1:82 4:2:92 1:2:102"},
    {10, "5:1:2 1:2:12 2:2:22 4:2:32 2:1:42 5:1:52 2:1:62 1:2:72 39:2:82 4:1:92 1:1:102 6:2:122"},
    {11, "2:2:2 41:1:12 8:3:22 4:1:32 2:2:42 5:1:52 2:2:62 1:2:72"},
    {12, "7:3:2 2:3:12 8:3:22 4:1:32 2:1:42 5:1:52 7:2:62 1:2:72 2:2:82 41:1:92"},
    {23,
     "1:1:2 1:1:4 1:1:6 1:1:9 1:1:11 1:1:15 1:1:21 1:1:25 1:1:28 1:1:32 1:1:37 1:1:42 1:1:48 "
     "1:1:53 1:1:58 1:1:63 1:1:67 1:1:77 1:1:82 1:1:89"},
    {49,
     "29:1:2 29:2:4 29:3:10 29:1:9 29:2:25 29:3:52 29:1:21 29:2:72 29:3:82 29:4:91 29:5:82 "
     "29:6:92 29:4:82 29:5:55 29:6:62 29:7:90 29:8:88 29:9:100 29:7:62 29:8:92 29:9:99 29:8:94 "
     "29:9:103 29:10:128 29:8:105 29:9:121 29:10:101 29:1:101 29:2:99 29:3:85 29:1:121 29:2:132 "
     "29:3:134 29:4:136 29:5:111 29:6:132 29:4:141 29:5:172 29:6:151 29:1:182 29:2:154 29:3:173"},
    {50,
     "24:1:2 27:1:4 21:2:10 24:2:9 26:3:25 17:3:52 24:4:21 21:4:72 21:5:82 26:5:91 15:1:82 "
     "24:1:92 5:6:82 21:6:55 28:7:62 29:7:90 27:8:88 24:8:100 26:4:62 5:4:92 4:3:99 5:3:94 "
     "21:2:103 21:2:128 17:10:105 5:10:121 33:9:101 5:9:101 21:5:99 5:5:85 4:2:121 5:2:132 "
     "4:1:134 28:1:136 21:3:111 26:7:132 4:6:141 21:1:172 21:8:151 21:4:182 21:3:154 21:7:173 "
     "25:1:200"},
};

// Survival levels: slots 1..43 (slot:delay:point); slot n + 43 repeats slot n.
const char* const kSlots =
    "1:2:1 2:4:1 3:10:2 4:9:2 5:25:3 6:52:3 7:21:4 8:72:4 9:82:5 10:91:5 11:82:1 12:92:1 13:82:6 "
    "14:55:6 15:62:2 16:90:2 17:88:1 18:100:1 19:62:4 20:92:4 21:99:3 22:94:3 23:103:2 24:128:2 "
    "25:105:3 26:121:3 27:101:4 28:101:4 29:99:5 30:85:5 31:121:2 32:132:2 33:134:1 34:136:1 "
    "35:111:3 36:132:2 37:141:6 38:172:1 39:151:2 40:182:4 41:154:3 42:173:2 43:200:1";
// One row turns the 86 shared slots into a level: slots in unused are dropped, slots in secondKind
// become kind 31, and the others get mainKind. Level 51 drops 25 slots, which leaves the 61
// entries its composition row gives.
struct Survival {
    int level;
    int mainKind;
    // Slot numbers from 1 to 86 in the notation Ranges reads. This list wins over secondKind,
    // because the test skips an unused slot before it picks a kind.
    const char* unused;
    const char* secondKind;  // slots with kind 31
    float seconds;           // survival timer
    // Counts delays strictly below seconds. On level 55 all 86 slots are in use; slots 38, 40, 42
    // and 43 and their repeats fall due at 172, 182, 173 and 200 s, so 86 - 8 = 78 come before 160
    // s.
    int reached;             // entries due before the timer ends
};
const Survival kSurvival[] = {
    {51, 30, "2,5,8,11,13,17,20,25,28,31,36,39,42,44,47,51,54,59,64,68,77,79,81,84,86", "", 120, 42},
    {52, 30, "7,14,20,24,33,40,46,52,59,62,66,68,70-71,75,80,83",
     "1-2,5-6,8,16,19,28,31,37,48-49,61,73,82,85", 130, 52},
    {53, 30, "7,11,17,26,30,37,44,51,59,66,74,79", "2-3,5-6,8,13,16,19-20,28,31,40-41,48-49,61-62,73,82,85",
     140, 61},
    {54, 30, "10,16,28,38,46,54,61,71,77", "2-3,5-8,12-13,19-20,30-31,37,41,48-49,62,66,73,82,85", 150, 66},
    {55, 30, "", "2-3,13,16-17,19-20,28,30-31,37,40-41,48-49,61-62,66,73,82,85", 160, 78},
    {56, 32, "2,4,7,10,12,15,19,22-23,26,32-33,35,38,42,47,49,52-53,56,61-62,69-70,79-80,83-84", "", 120, 40},
    {57, 32, "5,15,26,31,38,43,51,58,61,65,70,74,78,82,85", "1-2,6-8,16,19,28,37,40,48-49,66,73", 130, 53},
    {58, 32, "3,12,16,21,26,33,37,45,56,63,74,80,83", "2,5-8,13,19-20,28,30-31,40-41,48-49,61-62,66,73,82,85",
     140, 62},
    {59, 32, "8,15,20,35,44,56,65,74", "2-3,5-7,10,12-13,16,19,28,30-31,37,41,48-49,61-62,66,73,82,85", 150,
     66},
    {60, 32, "", "2-3,13,16-17,19-20,28,30-31,37,40-41,48-49,61-62,66,73,82,85", 160, 78},
};

// --- Helpers -------------------------------------------------------------------------------------

std::set<int> Ranges(const std::string& text) {
    // Expands comma-separated numbers and inclusive ranges, so "1-2,5-6,8" becomes 1, 2, 5, 6 and
    // 8. The set drops duplicates and sorts, which lets callers compare it directly or look up
    // single slots.
    std::set<int> out;
    std::stringstream ss(text);
    std::string part;
    while (std::getline(ss, part, ',')) {
        if (part.empty()) continue;
        const auto dash = part.find('-');
        // Without a hyphen dash is npos, and substr(0, npos) is the whole part, so a single number
        // needs no branch of its own here; the next line then makes it a range of length one.
        const int a = std::stoi(part.substr(0, dash));
        const int b = dash == std::string::npos ? a : std::stoi(part.substr(dash + 1));
        for (int i = a; i <= b; ++i) out.insert(i);
    }
    return out;
}

// Reads tokens such as 29x42 into kind 29 with count 42. Every token needs its x, and a kind
// should appear once per text, since a second token for it would replace the first count and not
// add to it.
std::map<int, int> KindCounts(const std::string& text) {
    std::map<int, int> out;
    std::stringstream ss(text);
    std::string tok;
    while (ss >> tok) {
        const auto x = tok.find('x');
        out[std::stoi(tok.substr(0, x))] = std::stoi(tok.substr(x + 1));
    }
    return out;
}

// Builds the kind:point:delay form that FormatSchedule prints, for whole seconds only. It lets the
// expected survival lists and the boss table be compared as plain text.
std::string Entry(int kind, int point, int delay) {
    return std::to_string(kind) + ":" + std::to_string(point) + ":" + std::to_string(delay);
}

// The committed files, loaded once for all tests.
const std::vector<LevelSchedule>& All() {
    // Loaded on the first call and kept for the rest of the run. The directory is passed
    // explicitly, so these tests read the source tree's files and do not go through the directory
    // that SetScheduleAssetDir changes.
    static const std::vector<LevelSchedule> all =
        LoadSchedules(std::string(LS_SOURCE_ASSET_DIR) + "/data/schedules");
    return all;
}
const LevelSchedule& Level(int level) {
    // Depends on the schedules being in level order with none left out, so that level 1 sits at
    // index 0. A level outside the loaded range, 0 included, makes at() throw instead of reading
    // past the vector.
    return All().at(std::size_t(level - 1));
}

// --- The committed data --------------------------------------------------------------------------

// Tutorial: a level's schedule, its kill target and the one-line form printed by --schedule.
TEST(Schedule, LoadsALevelAndPrintsIt) {
    // Takes only a number, so the file is found through the schedule asset directory. The test
    // that moves that directory has to put it back for this call to keep working in the same
    // process.
    const LevelSchedule s = LoadSchedule(8);
    EXPECT_EQ(s.level, 8);
    EXPECT_EQ(KillTarget(s), 8);
    EXPECT_EQ(FormatSchedule(s), "2:1:2 1:2:12 2:1:22 4:2:32 2:1:42 5:2:52 39:1:62 4:2:72");
    // The repeat at 62 s copies the boxer spawned at 52 s.
    EXPECT_EQ(SpawnedKinds(s)[6], 5);
}

TEST(Schedule, EveryLevelLoadsAndDayEntryCountsAreTheKillTargets) {
    // Stops the test at once when the count is off, because the loop below indexes all sixty
    // levels.
    ASSERT_EQ(All().size(), 60u);
    for (int level = 1; level <= 60; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        EXPECT_EQ(Level(level).level, level);
        EXPECT_LE(Level(level).entries.size(), std::size_t(kMaxScheduleEntries));
        // Days 1 to 50 are checked against the table, whose index is one less than the day. The
        // survival levels 51 to 60 have no kill target, which KillTarget reports as 0.
        EXPECT_EQ(KillTarget(Level(level)), level <= 50 ? kKillTargets[level - 1] : 0);
    }
}

// Gathers kinds, points, repeats and the first and last spawn time in one pass over the entries,
// then compares each with the table row. The order of entries is not looked at here; the fixed
// lists and survival slots cover that.
TEST(Schedule, EveryLevelMatchesItsComposition) {
    for (const Composition& c : kComposition) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        const LevelSchedule& s = Level(c.level);
        ASSERT_EQ(int(s.entries.size()), c.entries);

        std::map<int, int> kinds;
        std::set<int> points;
        int repeats = 0;
        // Starting values that the first entry replaces, since spawn times lie far below 1e9 and
        // the loader refuses negative delays.
        float first = 1e9f, last = -1;
        for (std::size_t i = 0; i < s.entries.size(); ++i) {
            const ScheduleEntry& e = s.entries[i];
            // A repeat entry has no kind of its own until it fires, so it is counted apart and
            // stays out of the kind counts.
            if (IsRepeatKind(e.kind))
                ++repeats;
            else
                ++kinds[e.kind];
            points.insert(e.point);
            first = std::min(first, SpawnTime(s, i));
            last = std::max(last, SpawnTime(s, i));
        }
        EXPECT_EQ(kinds, KindCounts(c.kinds));
        EXPECT_EQ(points, Ranges(c.points));
        EXPECT_EQ(repeats, c.repeats);
        const std::string delays(c.delays);
        // Takes the text before the hyphen, and the next line the text after it. Exact float
        // equality is fine because the table's times are whole seconds small enough for a float to
        // hold exactly.
        EXPECT_EQ(first, std::stof(delays.substr(0, delays.find('-'))));
        EXPECT_EQ(last, std::stof(delays.substr(delays.find('-') + 1)));
        // Every repeat has a template to copy, and never a boss's.
        for (const int k : SpawnedKinds(s)) {
            EXPECT_NE(k, 0);
        }
        for (std::size_t i = 0; i < s.entries.size(); ++i) {
            if (IsRepeatKind(s.entries[i].kind)) {
                // SpawnedKinds runs parallel to the entry list, so index i gives the kind that
                // this repeat turns into.
                EXPECT_FALSE(IsBossKind(SpawnedKinds(s)[i]));
            }
        }
    }
}

TEST(Schedule, BossComesLastOnEveryFifthDayAndNowhereElse) {
    for (int level = 1; level <= 60; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const LevelSchedule& s = Level(level);
        // An index into the entry list counted from 0, or -1 when the level has no boss.
        const int boss = BossEntry(s);
        const auto it = kBosses.find(level);
        if (it == kBosses.end()) {
            EXPECT_EQ(boss, -1);
            continue;
        }
        // Must be an ASSERT: on a boss day a result of -1 would otherwise be cast to a huge index
        // on the next line.
        ASSERT_EQ(boss, int(s.entries.size()) - 1) << "the boss entry is the last of the list";
        const ScheduleEntry& b = s.entries[std::size_t(boss)];
        EXPECT_EQ(Entry(b.kind, b.point, int(b.delay)), it->second);
        for (int i = 0; i < boss; ++i) {
            EXPECT_FALSE(IsBossKind(s.entries[std::size_t(i)].kind));
            // Strictly less, so no other zombie may even share the boss's moment. On day 50 the
            // latest ordinary entry comes at 182 s and the boss at 200 s.
            EXPECT_LT(s.entries[std::size_t(i)].delay, b.delay)
                << "entry " << i + 1 << " spawns after the boss";
        }
    }
}

TEST(Schedule, FixedDaysMatchTheirListsExactly) {
    for (const auto& [level, list] : kFixedLists) {
        SCOPED_TRACE("level " + std::to_string(level));
        // The text shows entries in file order with repeat kinds as written, so moving an entry
        // fails the test even if its delay is unchanged. Day 49 has 29:3:10 ahead of 29:1:9, which
        // is out of time order on purpose of the fixed list.
        EXPECT_EQ(FormatSchedule(Level(level)), list);
        // The printed list holds raw delays, so the start delay needs its own check. Day 1 prints
        // 2 and 8 but spawns at 27 and 33 s.
        EXPECT_EQ(Level(level).startDelay, level == 1 ? 25.f : 0.f);
    }
    // Day 13's pairs made with repeats: each copies the kind arriving at its own moment.
    const LevelSchedule& d13 = Level(13);
    // The added spaces make each search match a whole entry, the first and last included. Without
    // them, looking for 1:1:92 would also succeed inside 41:1:92.
    const std::string line = " " + FormatSchedule(d13) + " ";
    for (const char* e : {" 39:1:82 ", " 2:2:82 ", " 35:3:92 ", " 1:1:92 "})
        EXPECT_NE(line.find(e), std::string::npos) << e;
    for (std::size_t i = 0; i < d13.entries.size(); ++i) {
        if (d13.entries[i].kind == 39) {
            EXPECT_EQ(SpawnedKinds(d13)[i], 2);
        }
        if (d13.entries[i].kind == 35) {
            EXPECT_EQ(SpawnedKinds(d13)[i], 1);
        }
    }
    // Day 50's repeat starts before the boxer that shares its 101 s, so it copies the blue at 100 s.
    EXPECT_EQ(SpawnedKinds(Level(50))[26], 24);
}

TEST(Schedule, SurvivalLevelsAreTheirSlotsAndEndBeforeTheLastEntries) {
    std::map<int, std::pair<int, int>> slot;  // slot -> delay, point
    std::stringstream ss(kSlots);
    std::string tok;
    while (ss >> tok) {
        int s = 0, d = 0, p = 0;
        ASSERT_EQ(std::sscanf(tok.c_str(), "%d:%d:%d", &s, &d, &p), 3);
        // Fills a slot and its repeat together: 1:2:1 gives slots 1 and 44 the same delay of 2 s
        // and the same point 1.
        slot[s] = slot[s + 43] = {d, p};
    }
    // Twice 43. A slot number written twice or left out of kSlots would make the map smaller, and
    // the lookups below would then quietly insert zeros.
    ASSERT_EQ(slot.size(), 86u);
    for (const Survival& v : kSurvival) {
        SCOPED_TRACE("level " + std::to_string(v.level));
        const std::set<int> unused = Ranges(v.unused), second = Ranges(v.secondKind);
        std::string expected;
        // Slot number sets the order of the expected list, not time: slot 3 at 10 s is written
        // before slot 4 at 9 s.
        for (int n = 1; n <= 86; ++n) {
            if (unused.count(n)) continue;
            // Only slot 1 moves to 7 s. Its repeat, slot 44, stays at 2 s, which is why the
            // composition row of level 56 still begins at 2.
            const int delay = (v.level == 56 && n == 1) ? 7 : slot[n].first;  // the forest opens later
            if (!expected.empty()) expected += ' ';
            expected += Entry(second.count(n) ? 31 : v.mainKind, slot[n].second, delay);
        }
        const LevelSchedule& s = Level(v.level);
        EXPECT_EQ(FormatSchedule(s), expected);
        EXPECT_EQ(std::count_if(s.entries.begin(), s.entries.end(),
                                [&](const ScheduleEntry& e) { return e.delay < v.seconds; }),
                  v.reached);
    }
}

// From day 13 zombies come in twos and threes, sometimes in crowds of four to six (six only on day 19);
// from day 18 each day opens with single zombies at 2, 4, 9, 10 (21 from day 22) and 25 s, then the
// main wave from 52 s.
TEST(Schedule, DesignedDaysFollowTheTimingShape) {
    for (int level = 13; level <= 48; ++level) {
        if (level == 23) continue;  // the horde day
        SCOPED_TRACE("level " + std::to_string(level));
        // Number of entries per delay. The map is sorted by time, so walking it from the start
        // gives the day's moments in order, whatever the order in the file.
        std::map<float, int> at;
        for (const ScheduleEntry& e : Level(level).entries) ++at[e.delay];
        int biggest = 0;
        for (const auto& [t, n] : at) biggest = std::max(biggest, n);
        EXPECT_GE(biggest, 2);
        EXPECT_LE(biggest, 6);
        // Checks both directions: day 19 must have a crowd of six, and no other day in the loop
        // may.
        EXPECT_EQ(biggest == 6, level == 19);
        if (level < 18) continue;
        std::vector<float> opening = {2, 4, 9, 10, 25};
        // Position 4 lies between 10 and 25, so the list becomes 2, 4, 9, 10, 21, 25. It must stay
        // ascending, because it is matched step by step against the sorted map.
        if (level >= 22) opening.insert(opening.begin() + 4, 21);
        auto it = at.begin();
        for (const float t : opening) {
            // Guards the reads below: a day with too few distinct moments would otherwise
            // dereference the end iterator.
            ASSERT_NE(it, at.end());
            EXPECT_EQ(it->first, t);
            EXPECT_EQ(it->second, 1);
            ++it;
        }
        ASSERT_NE(it, at.end());
        EXPECT_EQ(it->first, 52) << "the main wave opens at 52 s";
        int mainWave = 0, later = 0;
        // Continues from where the opening stopped, so the single zombies at the start count on
        // neither side. Entries from 52 up to and including 105 s belong to the main wave, and it
        // must outnumber everything after it.
        for (; it != at.end(); ++it) (it->first <= 105 ? mainWave : later) += it->second;
        EXPECT_GT(mainWave, later);
    }
}

// --- Kinds ---------------------------------------------------------------------------------------

TEST(Schedule, KindsAndPoints) {
    // Runs past both ends of the kind numbers and through the even numbers between the repeat
    // kinds, so values such as 0, 34 and 44 are shown to be unknown.
    for (int k = -1; k <= 45; ++k) {
        SCOPED_TRACE("kind " + std::to_string(k));
        const bool repeat = k == 33 || k == 35 || k == 37 || k == 39 || k == 41 || k == 43;
        EXPECT_EQ(IsTemplateKind(k), k >= 1 && k <= 32);
        EXPECT_EQ(IsRepeatKind(k), repeat);
        EXPECT_EQ(IsKnownKind(k), (k >= 1 && k <= 32) || repeat);
        EXPECT_EQ(IsBossKind(k), std::set<int>({3, 6, 9, 11, 14, 16, 18, 20, 22, 25}).count(k) == 1);
    }
    // Pins the change of limit on both sides: 10 points up to level 50, 6 from level 51.
    EXPECT_EQ(MaxSpawnPoint(1), 10);
    EXPECT_EQ(MaxSpawnPoint(50), 10);
    EXPECT_EQ(MaxSpawnPoint(51), 6);
    EXPECT_EQ(MaxSpawnPoint(60), 6);
}

TEST(Schedule, LevelOneStartsItsEntriesLate) {
    const LevelSchedule& s = Level(1);
    // The level's start delay of 25 s is added to each entry's own delay: 25 + 2 = 27, and 25 + 8
    // = 33 for the second.
    EXPECT_EQ(SpawnTime(s, 0), 27.f);
    EXPECT_EQ(SpawnTime(s, 1), 33.f);
}

TEST(Schedule, FireOrderIsByDelayThenStartOrder) {
    const LevelSchedule s = ParseSchedule(
        R"({"version": 1, "level": 14, "entries": [
              {"kind": 4, "point": 1, "delay": 10}, {"kind": 2, "point": 2, "delay": 2.1},
              {"kind": 37, "point": 3, "delay": 10}, {"kind": 5, "point": 4, "delay": 10},
              {"kind": 43, "point": 1, "delay": 30.25}]})",
        "inline", 14);
    // The result holds indices into the entry list. Entry 1 fires first at 2.1 s, then the three
    // entries at 10 s in list order, then the one at 30.25 s.
    EXPECT_EQ(FireOrder(s), (std::vector<std::size_t>{1, 0, 2, 3, 4}));
    // Given in list order but worked out in fire order. Kind 37 at index 2 copies kind 4, which
    // fires just before it, and not kind 2, its neighbour in the list; kind 43 copies the 5 that
    // fired at 10 s.
    EXPECT_EQ(SpawnedKinds(s), (std::vector<int>{4, 2, 4, 5, 5}));
    EXPECT_EQ(FormatSchedule(s), "4:1:10 2:2:2.1 37:3:10 5:4:10 43:1:30.25");
    EXPECT_EQ(BossEntry(s), -1);
}

// --- Bad files -----------------------------------------------------------------------------------

std::string Doc(const std::string& entries, int level = 13, const std::string& head = R"("version": 1)") {
    // Wraps entries in a document. The head stands in place of the version field, so a case can
    // leave the version out, change it or add a startDelay next to it.
    return "{" + head + R"(, "level": )" + std::to_string(level) + R"(, "entries": [)" + entries + "]}";
}

TEST(Schedule, BadFilesNameFileLevelAndEntry) {
    const std::string ok = R"({"kind": 1, "point": 1, "delay": 2})";
    std::string tooMany = ok;
    // One entry is already in the text and the loop adds 86 more, which gives 87, one above the
    // limit.
    for (int i = 1; i < 87; ++i) tooMany += "," + ok;
    struct Case {
        const char* name;
        std::string text;
        // The level asked of ParseSchedule, separate from the one written in the text. The wrong
        // level case writes 12 and asks for 13.
        int level;
        // The expected beginning of the error text, not always the whole of it.
        std::string message;
    };
    // The name is just a label handed to ParseSchedule along with the text, so it stays
    // level_13.json even for the case on level 51.
    const std::string f = "assets/data/schedules/level_13.json: ";
    // Entry numbers in the messages count from 1, unlike the indices of BossEntry and FireOrder.
    // In the repeat case the template stands first in the list but fires at 9 s, after the repeat
    // at 4 s, so the loader must judge by time.
    const Case cases[] = {
        {"point 11", Doc(ok + "," + ok + "," + ok + R"(,{"kind": 2, "point": 11, "delay": 5})"), 13,
         f + "level 13, entry 4: point 11 is outside 1..10"},
        {"point 0", Doc(R"({"kind": 2, "point": 0, "delay": 5})"), 13,
         f + "level 13, entry 1: point 0 is outside 1..10"},
        {"point 7 on a survival level", Doc(R"({"kind": 30, "point": 7, "delay": 5})", 51), 51,
         f + "level 51, entry 1: point 7 is outside 1..6"},
        {"unknown kind", Doc(ok + R"(,{"kind": 34, "point": 1, "delay": 5})"), 13,
         f + "level 13, entry 2: kind 34 is neither a zombie kind (1..32) nor a repeat kind (33, 35, 37, 39, "
             "41, 43)"},
        {"kind 0", Doc(R"({"kind": 0, "point": 1, "delay": 5})"), 13,
         f + "level 13, entry 1: kind 0 is neither a zombie kind (1..32) nor a repeat kind (33, 35, 37, 39, "
             "41, 43)"},
        {"huge kind", Doc(R"({"kind": 18446744073709551615, "point": 1, "delay": 5})"), 13,
         f + "level 13, entry 1: field 'kind': expected an integer from -2147483648 to 2147483647, got "
             "18446744073709551615"},
        {"fractional kind", Doc(R"({"kind": 1.5, "point": 1, "delay": 5})"), 13,
         f + "level 13, entry 1: field 'kind': expected an integer, got 1.5"},
        {"negative delay", Doc(ok + R"(,{"kind": 1, "point": 1, "delay": -0.5})"), 13,
         f + "level 13, entry 2: delay -0.5 is negative"},
        {"delay as text", Doc(R"({"kind": 1, "point": 1, "delay": "2"})"), 13,
         f + "level 13, entry 1: field 'delay': expected a number, got \"2\""},
        {"missing point", Doc(ok + R"(,{"kind": 1, "delay": 2})"), 13,
         f + "level 13, entry 2: field 'point': missing"},
        {"misspelt field", Doc(R"({"kind": 1, "point": 1, "delay": 2, "dealy": 3})"), 13,
         f + "level 13, entry 1: unknown field 'dealy'"},
        {"entry not an object", Doc("[1, 1, 2]"), 13,
         f + "level 13, entry 1: must be an object with kind, point and delay"},
        {"repeat before any template",
         Doc(R"({"kind": 1, "point": 1, "delay": 9}, {"kind": 39, "point": 1, "delay": 4})"), 13,
         f + "level 13, entry 2: repeat kind 39 fires before any zombie kind, so it has nothing to repeat"},
        {"not JSON", "{\"version\": 1, \"level\": 13, \"entries\": [", 13, f + "not valid JSON: "},
        {"number beyond a double", Doc(R"({"kind": 1, "point": 1, "delay": 1e999})"), 13,
         f + "not valid JSON: number overflow"},
        {"not an object", "[]", 13, f + "level 13: the file must hold a JSON object"},
        {"missing version", Doc(ok, 13, R"("name": "x")"), 13, f + "level 13: missing integer 'version'"},
        {"version 2", Doc(ok, 13, R"("version": 2)"), 13, f + "level 13: unsupported version 2 (expected 1)"},
        {"wrong level", Doc(ok, 12), 13, f + "level 13: the file says level 12"},
        {"no entries", Doc(""), 13, f + "level 13: no entries"},
        {"too many entries", Doc(tooMany), 13, f + "level 13: 87 entries, more than the spawner's 86"},
        {"negative start delay", Doc(ok, 13, R"("version": 1, "startDelay": -1)"), 13,
         f + "level 13: startDelay -1 is negative"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            ParseSchedule(c.text, "assets/data/schedules/level_13.json", c.level);
            // Reached only if the bad text was parsed without an exception.
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& e) {
            const std::string what = e.what();
            // Compares just the prefix, because the text after "not valid JSON: " is detail that
            // the cases do not all spell out.
            EXPECT_EQ(what.substr(0, c.message.size()), c.message) << what;
            EXPECT_EQ(what.find('\n'), std::string::npos) << "one line";
        }
    }
}

TEST(Schedule, AssetDirCanBeMovedAndMissingFilesAreNamed) {
    const auto dir = std::filesystem::temp_directory_path() / "ls_schedule_test";
    std::filesystem::create_directories(dir / "data" / "schedules");
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // on disk before it is loaded below.
    std::ofstream(dir / "data" / "schedules" / "level_2.json")
        << R"({"version": 1, "level": 2, "entries": [{"kind": 2, "point": 1, "delay": 3.5}]})";
    // The directory is shared by the whole process, so it is saved here and restored before the
    // test ends.
    const std::string before = ScheduleAssetDir();
    SetScheduleAssetDir(dir.string());
    EXPECT_EQ(FormatSchedule(LoadSchedule(2)), "2:1:3.5");
    EXPECT_EQ(LoadSchedule(2).file, (dir / "data" / "schedules" / "level_2.json").string());
    try {
        LoadSchedule(3);
        ADD_FAILURE() << "a missing file loaded";
    } catch (const ContentError& e) {
        EXPECT_EQ(std::string(e.what()), (dir / "data" / "schedules" / "level_3.json").string() +
                                             ": cannot open the schedule of level 3");
    }
    // The folder holds only level 2, and loading a full set requires every level's file.
    EXPECT_THROW(LoadSchedules((dir / "data" / "schedules").string()), ContentError);
    SetScheduleAssetDir(before);
    std::filesystem::remove_all(dir);

    // Numbers outside 1 to 60 are refused, with the normal directory back in place.
    for (const int level : {0, 61, -3}) EXPECT_THROW(LoadSchedule(level), ContentError) << level;
    try {
        // Checks the wording alone; that level 61 throws at all is established by the loop above.
        LoadSchedule(61);
    } catch (const ContentError& e) {
        EXPECT_EQ(std::string(e.what()), "no schedule for level 61 (levels are 1..60)");
    }
}

}  // namespace
}  // namespace ls
