/*
 * Checks the text format of input scripts and the player that replays them. The parser turns text
 * into events sorted by time, each keeping its source line, and throws ContentError at a bad line
 * with the script's name and the line in the message. The player takes such a list and, asked with
 * a rising time, hands over the events that have come due and forgets them.
 */
#include "platform/input/input_script.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"

namespace ls {
namespace {

TEST(InputScript, ParsesEveryVerbWithCommentsAndBlankLines) {
    // Twelve lines give nine events: the comment, the empty line and the line of spaces and a tab
    // drop out. Quotes let a name contain a space, and the "\r" of a Windows line ending must not
    // become part of "down".
    const std::string text =
        "# a whole-line comment\n"
        "\n"
        "0.5 tap ReadyButton   # trailing comment\n"
        "1   tap \"Rewarded Ad\"\n"
        "2   point 0.25 1\n"
        "   \t\n"
        "3   key Escape down\r\n"
        "3   key Escape up\n"
        "4   stick -1 0.5\n"
        "5   fire down\n"
        "5.5 fire up#no space before the comment\n"
        "6   wheel 0.7 0.5 -3\n";
    std::vector<ScriptEvent> ev = ParseInputScript(text, "input.txt");
    ASSERT_EQ(ev.size(), 9u);

    EXPECT_EQ(ev[0].time, 0.5);
    EXPECT_EQ(ev[0].verb, ScriptVerb::Tap);
    EXPECT_EQ(ev[0].name, "ReadyButton");
    EXPECT_EQ(ev[0].line, 3);
    EXPECT_EQ(ev[1].name, "Rewarded Ad");
    EXPECT_EQ(ev[2].verb, ScriptVerb::Point);
    EXPECT_EQ(ev[2].x, 0.25f);
    EXPECT_EQ(ev[2].y, 1.0f);
    EXPECT_EQ(ev[3].verb, ScriptVerb::Key);
    EXPECT_EQ(ev[3].name, "Escape");
    EXPECT_TRUE(ev[3].down);
    EXPECT_FALSE(ev[4].down);
    EXPECT_EQ(ev[5].verb, ScriptVerb::Stick);
    EXPECT_EQ(ev[5].x, -1.0f);
    EXPECT_EQ(ev[5].y, 0.5f);
    EXPECT_EQ(ev[6].verb, ScriptVerb::Fire);
    EXPECT_TRUE(ev[6].down);
    EXPECT_EQ(ev[7].time, 5.5);
    EXPECT_FALSE(ev[7].down);
    EXPECT_EQ(ev[7].line, 11);
    EXPECT_EQ(ev[8].verb, ScriptVerb::Wheel);
    EXPECT_EQ(ev[8].x, 0.7f);
    EXPECT_EQ(ev[8].y, 0.5f);
    EXPECT_EQ(ev[8].steps, -3.0f);
}

TEST(InputScript, OutOfOrderTimesAreSortedStably) {
    std::vector<ScriptEvent> ev = ParseInputScript(
        "2 key A down\n"
        "1 tap First\n"
        "2 key A up\n"
        "1 tap Second\n"
        "0 fire down\n",
        "s.txt");
    ASSERT_EQ(ev.size(), 5u);
    std::vector<int> lines;
    for (const ScriptEvent& e : ev) lines.push_back(e.line);
    EXPECT_EQ(lines, (std::vector<int>{5, 2, 4, 1, 3}));
}

TEST(InputScript, BadLinesNameFileLineAndProblem) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"1 tap A\n\n0 tapp X\n", "input.txt:3: unknown verb 'tapp'"},
        {"abc tap X", "input.txt:1: time 'abc' is not a number"},
        {"-1 tap X", "input.txt:1: time '-1' is negative"},
        {"nan tap X", "input.txt:1: time 'nan' is not a number"},
        {"1.5s tap X", "input.txt:1: time '1.5s' is not a number"},
        {"1", "input.txt:1: missing verb after the time"},
        {"1 # only a time", "input.txt:1: missing verb after the time"},
        {"1 tap", "input.txt:1: 'tap' takes 1 argument (NAME), got 0"},
        {"1 tap A B", "input.txt:1: 'tap' takes 1 argument (NAME), got 2"},
        {"1 tap \"\"", "input.txt:1: 'tap' needs a non-empty name"},
        {"1 tap \"Rewarded Ad", "input.txt:1: unterminated quote"},
        {"1 tap \"A\"B", "input.txt:1: text right after a closing quote"},
        {"1 point 0.5", "input.txt:1: 'point' takes 2 arguments (X Y), got 1"},
        {"1 wheel 0.5 0.5", "input.txt:1: 'wheel' takes 3 arguments (X Y STEPS), got 2"},
        {"1 wheel 0.5 2 1", "input.txt:1: wheel Y '2' is out of range 0..1"},
        {"1 point 0.5 0.5 0.5", "input.txt:1: 'point' takes 2 arguments (X Y), got 3"},
        {"1 point 1.5 0.5", "input.txt:1: point X '1.5' is out of range 0..1"},
        {"1 point 0.5 -0.1", "input.txt:1: point Y '-0.1' is out of range 0..1"},
        {"1 point x 0.5", "input.txt:1: point X 'x' is not a number"},
        {"1 key Esc down", "input.txt:1: unknown key name 'Esc'"},
        {"1 key escape down", "input.txt:1: unknown key name 'escape'"},
        {"1 key E press", "input.txt:1: 'key' state 'press' must be 'down' or 'up'"},
        {"1 key E", "input.txt:1: 'key' takes 2 arguments (NAME down|up), got 1"},
        {"1 stick 0 2", "input.txt:1: stick V '2' is out of range -1..1"},
        {"1 stick -1.01 0", "input.txt:1: stick H '-1.01' is out of range -1..1"},
        {"1 stick 0", "input.txt:1: 'stick' takes 2 arguments (H V), got 1"},
        {"1 fire", "input.txt:1: 'fire' takes 1 argument (down|up), got 0"},
        {"1 fire on", "input.txt:1: 'fire' state 'on' must be 'down' or 'up'"},
        {"1 TAP X", "input.txt:1: unknown verb 'TAP'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            ParseInputScript(c.text, "input.txt");
            // Reached only if the parser accepted the line. The failure is not fatal, so the
            // remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const ContentError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(InputScript, MissingFileIsAContentError) {
    // An unreadable path raises the same type as bad content, so one handler covers both.
    EXPECT_THROW(LoadInputScript("/nonexistent/input.txt"), ContentError);
}

TEST(ScriptPlayer, HandsOutEachEventOnceWhenDue) {
    // Four events at times 0, 1, 1 and 2.5. The calls below use rising times, as a game loop
    // would.
    ScriptPlayer player(ParseInputScript("0 fire down\n1 fire up\n1 tap A\n2.5 key E down\n", "p.txt"));
    EXPECT_EQ(player.Remaining(), 4u);
    EXPECT_EQ(player.Due(0.0).size(), 1u);
    EXPECT_TRUE(player.Due(0.5).empty());

    // Frame times summed in floating point land just short of 1.0; the event is still due.
    double t = 0;
    // Ten additions of 0.1 give 0.9999999999999999, so a plain comparison of 1.0 <= t would hold
    // both events back for a frame.
    for (int i = 0; i < 10; ++i) t += 0.1;
    // Guards the premise: if the sum reached 1.0, the next call would no longer test the
    // tolerance.
    ASSERT_LT(t, 1.0);
    std::vector<ScriptEvent> due = player.Due(t);
    ASSERT_EQ(due.size(), 2u);
    EXPECT_EQ(due[0].verb, ScriptVerb::Fire);
    EXPECT_EQ(due[1].name, "A");
    // The events given out slightly early must not come again when their exact time arrives.
    EXPECT_TRUE(player.Due(1.0).empty());

    due = player.Due(10.0);  // a long frame hands out everything it passed
    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(due[0].name, "E");
    EXPECT_TRUE(player.Finished());
    EXPECT_TRUE(player.Due(11.0).empty());
}

}  // namespace
}  // namespace ls
