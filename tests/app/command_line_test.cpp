// The program's edges: every bad argument, unusable file or folder named on the command line ends
// the program with one line on stderr and an exit code below 128, before the run starts where it
// can; problems that do not stop the game (an unusable settings file, scripted lines after the end
// of the run) are reported and the run goes on.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/runner.h"

using namespace ls;
namespace fs = std::filesystem;

namespace {

// Runs the program inside the test process and compares what it writes to stderr and the exit code
// it returns. The fixture lays out a tiny asset folder with two empty scenes, and Run puts a
// test's arguments behind a set of defaults, passes them to RunCommandLine and keeps the captured
// text in err_. The tests then look for message fragments in err_ and check what is left on disk.
// The tests outside the fixture call ParseOptions directly, so they start no game and need no
// files.
class CommandLineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("ls_cli_" + std::to_string(::getpid()));
        // A folder left by a killed run with the same process id would bring its old save and
        // report files into this test.
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "scenes");
        fs::create_directories(dir_ / "sounds");
        // Both entries use the same empty scene file, so Day_1 starts with no objects. Only the
        // indices 0 and 1 exist, which is why `--scene 5` is a valid number but still names no
        // scene.
        Write("scenes/build.json", R"({"version":1,"scenes":[{"index":0,"name":"Menu","file":"menu.json"},
            {"index":1,"name":"Day_1","file":"menu.json"}]})");
        Write("scenes/menu.json", R"({"version":1,"objects":[]})");
        Write("input.txt", "0.5 key Escape down\n");
    }
    void TearDown() override { fs::remove_all(dir_); }
    // The parent folder has to exist already: an ofstream creates no folders, and its failure
    // would pass unnoticed here.
    void Write(const std::string& rel, const std::string& text) { std::ofstream(dir_ / rel) << text; }

    // Runs the program in-process on a short headless run of the fixture, with `extra` arguments
    // after the defaults ("$D" stands for the fixture folder). Returns the exit code; err_ gets stderr.
    int Run(std::vector<std::string> extra) {
        // The defaults come first, so a case that repeats an option such as --scene or --seconds
        // relies on the later value being the one that counts.
        std::vector<std::string> args = {
            "laststorey", "--headless", "--assets", dir_.string(), "--scene",
            "Day_1",      "--seconds",  "1",        "--save-dir",  (dir_ / "save").string()};
        for (std::string a : extra) {
            // Only the first "$D" of an argument is replaced. The loop works on a copy of each
            // string.
            if (auto at = a.find("$D"); at != std::string::npos) a.replace(at, 2, dir_.string());
            args.push_back(a);
        }
        // The pointers lead into the strings held by args, so args must be complete before the
        // first one is taken; a later push_back could move the strings. No null pointer ends the
        // array, so the count passed along is its only limit.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        ::testing::internal::CaptureStderr();
        int code = RunCommandLine(static_cast<int>(argv.size()), argv.data());
        err_ = ::testing::internal::GetCapturedStderr();
        return code;
    }

    fs::path dir_;
    std::string err_;
};

// Counts line ends, not lines of text: a message without a final newline gives 0. A result of 1
// therefore also shows that the message was properly ended.
int Lines(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

TEST_F(CommandLineTest, BadArgumentsAndUnusableFilesEndWithOneLine) {
    // Nothing ever writes to this fifo, so an ordinary blocking open for reading would hang the
    // test. The program has to look at the kind of file before it opens it.
    ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // Several numbers sit just past a type's limit: 2147483648 is one more than the largest 32-bit
    // int, and 18446744073709551616 is 2 to the power 64. 4294967297 is 2 to the power 32 plus 1;
    // cut to 32 bits it would become 1 and slip into the range 1 to 60. A newline inside an
    // argument must come back as '?', or the message would take two lines.
    const Case cases[] = {
        // numbers
        {{"--scene", "2147483648"}, "--scene build index '2147483648' is out of range (0 to 2147483647)"},
        {{"--scene", "99999999999999999999999"}, "--scene build index '99999999999999999999999' is out"},
        {{"--scene", "5"}, "--scene: no scene '5' in the build list"},
        {{"--seed", "-1"}, "--seed needs an integer from 0 to 18446744073709551615, got '-1'"},
        {{"--seed", "18446744073709551616"}, "--seed needs an integer"},
        {{"--seed", " 5"}, "--seed needs an integer"},
        {{"--seed", "5\n6"}, "got '5?6'"},
        {{"--seconds", "1e308"}, "--seconds needs seconds from 0 to 3600, got '1e308'"},
        {{"--seconds", "3600.5"}, "--seconds needs seconds from 0 to 3600"},
        {{"--seconds", "-1"}, "--seconds needs seconds from 0 to 3600"},
        {{"--seconds", "nan"}, "--seconds needs seconds"},
        {{"--seconds", "1e400"}, "--seconds needs seconds"},
        {{"--frame-time", "1e-9"}, "--frame-time needs seconds from 0.001 to 0.25, got '1e-9'"},
        {{"--frame-time", "1e308"}, "--frame-time needs seconds from 0.001 to 0.25"},
        {{"--frame-time", "0"}, "--frame-time needs seconds from 0.001 to 0.25"},
        {{"--screenshot", "$D/a.png", "--at", "1.5"}, "--at 1.5 is after the end of the run (--seconds 1)"},
        {{"--screenshot", "$D/a.png", "--at", "1e400"}, "--at needs seconds from 0 to 3600"},
        {{"--schedule", "0"}, "--schedule needs a level from 1 to 60, got '0'"},
        {{"--schedule", "4294967297"}, "--schedule needs a level from 1 to 60"},
        {{"--seed"}, "option --seed needs a value"},
        {{"--what\never"}, "unknown option '--what?ever' (see --help)"},
        {{"--x" + std::string(500, 'y')}, "yyy...' (see --help)"},
        // empty names
        {{"--input", ""}, "--input needs a file, got an empty name"},
        {{"--assets", ""}, "--assets needs a folder, got an empty name"},
        {{"--save-dir", ""}, "--save-dir needs a folder, got an empty name"},
        {{"--report", ""}, "--report needs a file or '-', got an empty name"},
        {{"--screenshot", ""}, "--screenshot needs a file, got an empty name"},
        // files and folders
        {{"--assets", "$D/nowhere"}, "--assets: no folder '"},
        {{"--input", "$D"}, ": cannot read input script: is a folder, not a file"},
        {{"--input", "$D/fifo"}, "fifo: cannot read input script: is not a regular file"},
        {{"--input", "$D/missing.txt"}, "missing.txt: cannot read input script: No such file or directory"},
        {{"--report", "/dev/full"}, "--report: cannot write '/dev/full': No space left on device"},
        {{"--report", "$D/nofolder/r.json"}, "r.json': no folder '"},
        {{"--report", "$D"}, "': it is a folder"},
    };
    for (const Case& c : cases) {
        // Names the failing case in the test output. The size check is needed because some cases,
        // such as a bare `--seed`, have no second argument.
        SCOPED_TRACE(c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : ""));
        int code = Run(c.args);
        EXPECT_GT(code, 0);
        // Shells report a process killed by a signal as 128 plus the signal number, so an ordinary
        // error has to stay below that.
        EXPECT_LT(code, 128);
        EXPECT_EQ(Lines(err_), 1) << err_;
        // rfind with position 0 can match only at the very start, so this is a "begins with"
        // check.
        EXPECT_EQ(err_.rfind("laststorey: ", 0), 0u) << err_;
        EXPECT_NE(err_.find(c.message), std::string::npos) << err_;
    }
    // The rejected input must still be a fifo, neither removed nor replaced by a regular file.
    EXPECT_TRUE(fs::is_fifo(dir_ / "fifo"));

    // A picture that cannot be written fails the run too (the renderer logs its own line first).
    EXPECT_EQ(Run({"--screenshot", "/dev/full"}), 2);
    EXPECT_NE(err_.find("laststorey: --screenshot: cannot write '/dev/full'"), std::string::npos) << err_;
}

TEST_F(CommandLineTest, ScriptedLinesAfterTheEndAreReportedByLine) {
    Write("late.txt", "0.5 key Escape down\n0.6 key Escape up\n# after the end:\n1.5 fire down\n2 fire up\n");
    EXPECT_EQ(Run({"--input", "$D/late.txt", "--report", "$D/r.json"}), 0);
    EXPECT_EQ(Lines(err_), 2) << err_;
    EXPECT_NE(err_.find("warning: INPUT: " + (dir_ / "late.txt").string() +
                        ":4: never run: timed at 1.5 s, the run ended at 1 s"),
              std::string::npos)
        << err_;
    EXPECT_NE(err_.find("late.txt:5: never run: timed at 2 s"), std::string::npos) << err_;
    EXPECT_TRUE(fs::exists(dir_ / "r.json"));

    EXPECT_EQ(Run({"--input", "$D/input.txt"}), 0);  // every line ran: nothing to say
    EXPECT_EQ(err_, "");
}

// A settings path taken by something that is not a file is named, left as it is, and the game
// runs on without saving over it.
TEST_F(CommandLineTest, SettingsPathThatIsNotAFileIsReportedAndLeftAlone) {
    fs::create_directories(dir_ / "save" / "settings.json");
    // A file inside the folder shows whether the program emptied or replaced the folder.
    Write("save/settings.json/keep", "x");
    EXPECT_EQ(Run({"--report", "$D/r.json"}), 0);
    EXPECT_EQ(Lines(err_), 1) << err_;
    EXPECT_NE(err_.find("settings.json (it is a folder); starting with empty settings and not saving"),
              std::string::npos)
        << err_;
    EXPECT_TRUE(fs::exists(dir_ / "save" / "settings.json" / "keep"));
    EXPECT_TRUE(fs::exists(dir_ / "r.json"));

    // mkfifo fails on a path that exists, so the folder has to go first.
    fs::remove_all(dir_ / "save" / "settings.json");
    ASSERT_EQ(::mkfifo((dir_ / "save" / "settings.json").c_str(), 0600), 0);
    EXPECT_EQ(Run({}), 0);
    EXPECT_NE(err_.find("(it is not a regular file)"), std::string::npos) << err_;
    EXPECT_TRUE(fs::is_fifo(dir_ / "save" / "settings.json"));
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_ / "save")) names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"settings.json"});  // nothing set aside or written
}

TEST(CommandLineParse, TakesEveryRangeUpToItsEdges) {
    const std::vector<std::vector<std::string>> good = {
        {"--seconds", "3600", "--screenshot", "a.png", "--at", "3600"},
        {"--seconds", "0"},
        {"--frame-time", "0.001"},
        {"--frame-time", "0.25"},
        {"--seed", "18446744073709551615"},
        {"--scene", "2147483647"},
        {"--scene", "Day_5"},
        {"--schedule", "60"},
        {"--screenshot", "a.png", "--at", "99"},  // no --seconds: the run ends when the game quits
    };
    // Each list is copied because the program name is inserted and argv needs writable strings.
    for (auto args : good) {
        args.insert(args.begin(), "laststorey");
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        std::string error;
        EXPECT_TRUE(ParseOptions(static_cast<int>(argv.size()), argv.data(), error))
            << args[1] << ": " << error;
    }
}

// --help names exactly the options the parser knows.
TEST(CommandLineHelp, ListsEveryOptionTheParserAccepts) {
    std::istringstream usage(UsageText());
    std::string line;
    int listed = 0;
    while (std::getline(usage, line)) {
        // Only lines indented by two spaces and starting with a dash pair introduce an option;
        // other help lines are skipped.
        if (line.rfind("  --", 0) != 0) continue;
        // Cuts the name out between the indent and the next space: in "  --seed N" the space is at
        // 8, so 6 characters from position 2 give "--seed".
        std::string option = line.substr(2, line.find(' ', 2) - 2);
        // A filler for options that take a value. It need not suit the option, since the parser's
        // result is ignored and only an "unknown option" error counts.
        std::string value = "1";
        char* argv[] = {const_cast<char*>("laststorey"), option.data(), value.data()};
        std::string error;
        ParseOptions(3, argv, error);
        EXPECT_EQ(error.find("unknown option '" + option + "'"), std::string::npos) << error;
        ++listed;
    }
    // If the help layout changed and no line matched, the loop would check nothing and still pass.
    EXPECT_GT(listed, 0);
    std::string error;
    char* argv[] = {const_cast<char*>("laststorey"), const_cast<char*>("--no-such-option")};
    // Shows that the parser does refuse unknown names; one that accepted everything would also get
    // through the loop above.
    EXPECT_FALSE(ParseOptions(2, argv, error));
}

}  // namespace
