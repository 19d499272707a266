// Saved settings survive the game being killed in the middle of saving: a child process saves a
// large settings file over and over and is killed with SIGKILL at random moments; after every kill
// the file must be whole, holding either the content it had before that child started or a later
// complete save. The next child checks what the last one left.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "platform/core/settings.h"

namespace ls {
namespace {
namespace fs = std::filesystem;

constexpr int kKills = 250;
constexpr int kSmallKeys = 100;

// The record of generation g: about 64 KB that differs from one generation to the next.
std::string Record(int g) {
    std::string unit = "generation " + std::to_string(g) + ";";
    std::string r;
    while (r.size() < 64 * 1024) r += unit;
    return r;
}

void Fill(Settings& s, int g) {
    s.SetInt("Generation", g);
    s.SetString("Record", Record(g));
    for (int i = 0; i < kSmallKeys; ++i) s.SetInt("Key" + std::to_string(i), g + i);
}

// True when the store holds one whole generation, or nothing at all (no file yet).
bool Whole(const Settings& s) {
    int g = s.GetInt("Generation", -1);
    if (g < 0) return s.KeyCount() == 0;
    if (s.KeyCount() != kSmallKeys + 2u || s.GetString("Record") != Record(g)) return false;
    for (int i = 0; i < kSmallKeys; ++i)
        if (s.GetInt("Key" + std::to_string(i), -1) != g + i) return false;
    return true;
}

// What a child found in the file when it started.
struct Found {
    int generation = -1;
    bool opened = false, whole = false;
};

// The child: checks the file the last one left (the parent's memory stays small, so forking stays
// cheap), tells the parent, then saves new generations until it is killed.
[[noreturn]] void CheckThenSaveForever(const std::string& dir, int reportFd) {
    Settings s;
    Found found;
    found.opened = s.Open(dir) && s.LastOpenMessage().empty();
    found.whole = Whole(s);
    found.generation = s.GetInt("Generation", -1);
    if (write(reportFd, &found, sizeof found) != sizeof found || !found.opened || !found.whole) _exit(3);
    for (int g = found.generation + 1;; ++g) {
        Fill(s, g);
        if (!s.Save()) _exit(4);
    }
}

TEST(SettingsKill, FileIsWholeAfterEveryKill) {
    // A kill leaves the page cache alone, so memory-backed files show tearing just as a disk would,
    // without the wait for each save's sync.
    std::error_code ec;
    fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string tmpl = (base / "ls_settings_kill_XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    const std::string dir = tmpl;

    // Kills land anywhere within about two saves of a child's start.
    auto start = std::chrono::steady_clock::now();
    {
        Settings s;
        ASSERT_TRUE(s.Open(dir + "/probe"));
        for (int g = 0; g < 3; ++g) {
            Fill(s, g);
            ASSERT_TRUE(s.Save());
        }
    }
    fs::remove_all(dir + "/probe");
    auto oneSave =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start) / 3;
    const long maxDelayUs = std::max<long>(200, 2 * oneSave.count());

    std::mt19937 rng(2024);
    int last = -1, killedMidSave = 0;
    for (int k = 0; k <= kKills; ++k) {
        for (const auto& e : fs::directory_iterator(dir)) {
            std::string name = e.path().filename().string();
            if (name.rfind("settings.json.tmp-", 0) == 0) {
                ++killedMidSave;
                break;
            }
            ASSERT_EQ(name, Settings::kFileName) << "after kill " << k;
        }
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            CheckThenSaveForever(dir, fds[1]);
        }
        close(fds[1]);
        Found found;
        bool reported = read(fds[0], &found, sizeof found) == sizeof found;
        close(fds[0]);
        if (reported && found.opened && found.whole && k < kKills)
            usleep(static_cast<useconds_t>(std::uniform_int_distribution<long>(0, maxDelayUs)(rng)));
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(reported && found.opened) << "after kill " << k << ": the file did not open cleanly";
        ASSERT_TRUE(found.whole) << "after kill " << k << ": generation " << found.generation << " is torn";
        ASSERT_GE(found.generation, last) << "after kill " << k << " the file went back to an older save";
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child stopped, status " << status;
        last = found.generation;
    }
    std::printf("%d kills: %d during a save, %d complete saves, none torn\n", kKills, killedMidSave,
                last + 1);
    // How many kills fell between the temporary file and the rename depends on the machine's speed;
    // it is printed, not asserted.

    Settings s;  // and the store of this process reads the last one too
    EXPECT_TRUE(s.Open(dir));
    EXPECT_GE(s.GetInt("Generation", -1), last);
    EXPECT_TRUE(Whole(s));
    s.Close();
    fs::remove_all(dir);
}

}  // namespace
}  // namespace ls
