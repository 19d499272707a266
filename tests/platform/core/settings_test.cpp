/*
 * Checks the settings store against real files, using a new temporary folder for every fixture
 * test. The fixture also swaps the log sink, so error lines land in a vector that tests can count.
 * The usual path is to open a store, change keys, save or let the scope end, then open a second
 * store on the same folder and compare. The failure tests damage the file, block writing or put
 * something else at its path, then look at the return value, the message, the logged errors and
 * the folder listing.
 */
#include "platform/core/settings.h"

#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/core/log.h"

namespace ls {
namespace {
namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are, so before and after comparisons are exact. A file that
// cannot be opened gives an empty string, not an error.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces what the file held. The stream closes on return, so a following Open sees all the
// bytes; the parent folder must already exist.
void WriteFile(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
}

// Directory order is unspecified, so the names are sorted to compare equal to a fixed list.
// Subfolders are listed too, and a missing folder throws.
std::vector<std::string> FilesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Root ignores folder permissions; lowering CAP_DAC_OVERRIDE for a while lets a read-only folder
// really refuse writes. Restored on destruction. Does nothing for ordinary users.
class NoDacOverride {
  public:
    // Clears the bit only in the effective set. The permitted set keeps it, which is what allows
    // the destructor to raise it again. If either call fails, m_changed stays false and nothing is
    // restored.
    NoDacOverride() {
        if (syscall(SYS_capget, &m_header, m_saved) != 0) return;
        // Version 3 of the capability interface uses two 32-bit words per set, and capset writes
        // both, so both are copied. CAP_DAC_OVERRIDE is bit 1, which puts it in word 0.
        __user_cap_data_struct lowered[2] = {m_saved[0], m_saved[1]};
        lowered[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
        m_changed = syscall(SYS_capset, &m_header, lowered) == 0;
    }
    ~NoDacOverride() {
        if (m_changed) syscall(SYS_capset, &m_header, m_saved);
    }

  private:
    // A pid of 0 means the calling thread.
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2]{};
    bool m_changed = false;
};

class SettingsTest : public ::testing::Test {
  protected:
    // mkdtemp overwrites the XXXXXX in place, so the template has to be a writable string and dir
    // is taken from it only afterwards. The sink captures this, so it must be removed before the
    // fixture is destroyed.
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "ls_settings_XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        oldSink = SetLogSink([this](LogLevel level, const std::string& tag, const std::string& m) {
            // Stored as "TAG: message", the form the tests compare with, such as "SETTINGS: cannot
            // save settings".
            if (level == LogLevel::Error) errors.push_back(tag + ": " + m);
        });
    }
    // The mode is put back before the delete because a test may return early with the folder still
    // at 0555, and an ordinary user could not then remove the files in it.
    void TearDown() override {
        SetLogSink(oldSink);
        chmod(dir.c_str(), 0755);
        fs::remove_all(dir);
    }
    fs::path file() const { return dir / Settings::kFileName; }

    fs::path dir;
    std::vector<std::string> errors;
    LogSink oldSink;
};

// The tutorial: values set in one run are there in the next, whether saved explicitly or on close.
TEST_F(SettingsTest, RoundTripsEveryTypeAcrossReopen) {
    {
        // The inner scope destroys this store before the file is read, so the second store can get
        // its values only from disk.
        Settings s;
        EXPECT_TRUE(s.Open(dir.string()));
        EXPECT_EQ(s.LastOpenMessage(), "");
        s.SetInt("Level", 12);
        s.SetInt("Min", INT_MIN);
        // 0.1 has no exact binary form. The exact comparison after reopening passes only if the
        // file carries enough digits to give back the same float.
        s.SetFloat("Volume", 0.1f);
        s.SetFloat("Big", -3.25e30f);
        s.SetString("CoinsSaveObject", R"({"coinsObject":500})");
        // Quotes, a line break and non-ASCII letters must all come through the JSON text
        // unchanged.
        s.SetString("Name", "Пётр \"q\"\n");
        s.SetString("Empty", "");
        EXPECT_TRUE(s.Save());
        EXPECT_FALSE(s.HasUnsavedChanges());
        s.SetInt("AfterSave", 7);  // only reaches the file through Close
    }
    const std::string text = ReadFile(file());
    EXPECT_NE(text.find("\"version\""), std::string::npos);

    Settings s;
    EXPECT_TRUE(s.Open(dir.string()));
    EXPECT_EQ(s.GetInt("Level"), 12);
    EXPECT_EQ(s.GetInt("Min"), INT_MIN);
    EXPECT_EQ(s.GetFloat("Volume"), 0.1f);
    EXPECT_EQ(s.GetFloat("Big"), -3.25e30f);
    EXPECT_EQ(s.GetString("CoinsSaveObject"), R"({"coinsObject":500})");
    EXPECT_EQ(s.GetString("Name"), "Пётр \"q\"\n");
    EXPECT_TRUE(s.HasKey("Empty"));
    EXPECT_EQ(s.GetInt("AfterSave"), 7);
    EXPECT_EQ(s.GetInt("Missing", -4), -4);
    // Seven keys set before Save plus AfterSave make 8. Reading "Missing" with a default must not
    // create a key.
    EXPECT_EQ(s.KeyCount(), 8u);
    EXPECT_TRUE(errors.empty());
}

TEST_F(SettingsTest, OpenCreatesNestedFolderAndMemoryOnlyStoreWritesNothing) {
    // This store is never opened, so it has no folder, yet Save still reports success and the
    // values stay readable.
    Settings memory;
    memory.SetInt("A", 1);
    EXPECT_TRUE(memory.Save());
    EXPECT_EQ(memory.GetInt("A"), 1);

    // Neither "a" nor "b" exists yet, so two levels have to be created.
    fs::path nested = dir / "a" / "b";
    Settings s;
    EXPECT_TRUE(s.Open(nested.string()));
    s.SetInt("A", 1);
    EXPECT_TRUE(s.Save());
    EXPECT_TRUE(fs::exists(nested / Settings::kFileName));
    EXPECT_EQ(FilesIn(nested), std::vector<std::string>{"settings.json"});  // no temporary left
}

TEST_F(SettingsTest, KeyHasOneTypeAndWrongTypeGetsDefault) {
    {
        Settings s;
        s.Open(dir.string());
        s.SetInt("K", 3);
        // Reading with the wrong type gives the caller's default and never converts: the integer 3
        // does not come back as "3", nor as 3.0f below.
        EXPECT_EQ(s.GetString("K", "d"), "d");
        EXPECT_EQ(s.GetFloat("K", 1.5f), 1.5f);
        // Setting a key with another type replaces the old value, so K is a string from here on
        // and four sets leave only two keys.
        s.SetString("K", "text");
        EXPECT_EQ(s.GetInt("K", -1), -1);
        EXPECT_EQ(s.GetString("K"), "text");
        s.SetFloat("F", 2.0f);
        s.SetInt("F", 9);
        EXPECT_EQ(s.GetFloat("F", -1.0f), -1.0f);
        EXPECT_EQ(s.KeyCount(), 2u);
    }
    // The type has to be stored along with the value: after reopening, K is still a string and
    // still refuses to be read as an integer.
    Settings s;
    s.Open(dir.string());
    EXPECT_EQ(s.GetString("K"), "text");
    EXPECT_EQ(s.GetInt("K", -1), -1);
    EXPECT_EQ(s.GetInt("F"), 9);
}

TEST_F(SettingsTest, DeleteKeyAndDeleteAllPersist) {
    {
        // There is no Save in this scope, so the deletion reaches the file only when the store is
        // destroyed.
        Settings s;
        s.Open(dir.string());
        s.SetInt("Level", 5);
        s.SetInt("Sound", 1);
        s.SetString("Radio", "x");
        s.DeleteKey("Level");
        // Deleting an absent key is allowed and leaves the others alone.
        s.DeleteKey("NotThere");
        EXPECT_FALSE(s.HasKey("Level"));
    }
    {
        Settings s;
        s.Open(dir.string());
        EXPECT_FALSE(s.HasKey("Level"));
        EXPECT_EQ(s.GetInt("Sound"), 1);
        // Saving an empty store must overwrite the old file. If the save were skipped for lack of
        // keys, Sound and Radio would be back on the next open.
        s.DeleteAll();
        EXPECT_EQ(s.KeyCount(), 0u);
        EXPECT_TRUE(s.Save());
    }
    Settings s;
    s.Open(dir.string());
    EXPECT_EQ(s.KeyCount(), 0u);
}

TEST_F(SettingsTest, NonFiniteFloatIsRefused) {
    Settings s;
    s.Open(dir.string());
    s.SetFloat("F", 1.0f);
    // A refused value leaves the key as it was: F keeps 1.0f, and G below is never created. JSON
    // has no way to write NaN or infinity, so the last Open also checks that the file still
    // parses.
    s.SetFloat("F", NAN);
    s.SetFloat("G", INFINITY);
    EXPECT_EQ(s.GetFloat("F"), 1.0f);
    EXPECT_FALSE(s.HasKey("G"));
    EXPECT_TRUE(s.Save());
    Settings again;
    EXPECT_TRUE(again.Open(dir.string()));
}

TEST_F(SettingsTest, CrashBeforeRenameKeepsOldFileAndLeftoverIsRemoved) {
    {
        Settings s;
        s.Open(dir.string());
        s.SetInt("Coins", 100);
        ASSERT_TRUE(s.Save());
        s.SetInt("Coins", 999);
        // Makes the following Save stop once its temporary file is written but not yet renamed.
        // The end of this scope must not write 999 either, or the check for 100 below would fail.
        Settings::SimulateCrashBeforeRenameForTesting();
        EXPECT_FALSE(s.Save());
    }
    // The interrupted save left its complete temporary file; a hand-made torn one sits beside it.
    WriteFile(dir / "settings.json.tmp-torn", "{\"version\":1,\"ke");
    int temps = 0;
    // rfind with position 0 is a starts-with test, and its result adds 0 or 1. The two matches are
    // the interrupted save's file and the torn one.
    for (const auto& name : FilesIn(dir)) temps += name.rfind("settings.json.tmp-", 0) == 0;
    EXPECT_EQ(temps, 2);

    Settings s;
    EXPECT_TRUE(s.Open(dir.string()));
    EXPECT_EQ(s.GetInt("Coins"), 100);
    // Open removes both leftovers, whether complete or torn, and never takes values from them.
    EXPECT_EQ(FilesIn(dir), std::vector<std::string>{"settings.json"});
    EXPECT_TRUE(errors.empty());
}

TEST_F(SettingsTest, DamagedFileIsKeptAsideAndStoreStartsEmpty) {
    struct Case {
        std::string content;
        // The text expected right after the opening parenthesis of the message. A closing
        // parenthesis at its end also pins where the message's detail stops; without one, only the
        // beginning is compared.
        const char* reason;
    };
    // Some cases sit at a limit. The torn text is 33 characters long, so the error is at column
    // 34. 4294967297 is 2^32 + 1 and would become the valid version 1 if cut to 32 bits. 1e39 fits
    // a double but not a float, while 1e400 fits neither and already fails in the parser. The
    // 100000 nested brackets must hit a depth limit instead of using up the stack.
    const Case cases[] = {
        {"\x01\x02 garbage", "not valid JSON: parse error at line 1, column 1:"},
        {"", "empty file)"},
        {"{\"version\":1,\"keys\":{\"Level\":{\"in",
         "not valid JSON: parse error at line 1, column 34:"},  // torn
        {"[1,2]", "expected an object, got [1, 2])"},
        {"{\"keys\":{}}", "missing integer 'version')"},
        {"{\"version\":99,\"keys\":{}}", "unsupported version 99 (expected 1))"},
        {"{\"version\":4294967297,\"keys\":{}}", "unsupported version 4294967297"},
        {"{\"version\":1}", "missing 'keys')"},
        {"{\"version\":1,\"keys\":[]}", "keys: expected an object, got [])"},
        {"{\"version\":1,\"keys\":{\"Level\":{\"int\":\"3\"}}}",
         "keys > Level > int: expected an integer from -2147483648 to 2147483647, got \"3\")"},
        {"{\"version\":1,\"keys\":{\"Level\":{\"int\":3000000000}}}",
         "keys > Level > int: expected an integer"},
        {"{\"version\":1,\"keys\":{\"V\":{\"float\":\"x\"}}}",
         "keys > V > float: expected a number, got \"x\")"},
        {"{\"version\":1,\"keys\":{\"V\":{\"float\":1e39}}}", "keys > V > float: expected a number from"},
        {"{\"version\":1,\"keys\":{\"V\":{\"float\":1e400}}}", "not valid JSON: "},
        {"{\"version\":1,\"keys\":{\"S\":{\"string\":5}}}", "keys > S > string: expected a string, got 5)"},
        {"{\"version\":1,\"keys\":{\"S\":{\"bool\":true}}}", "keys > S: unknown type 'bool')"},
        {"{\"version\":1,\"keys\":{\"S\":{\"int\":1,\"float\":2}}}", "keys > S: expected one typed value"},
        {"{\"version\":1,\"keys\":{\"S\":5}}", "keys > S: expected an object, got 5)"},
        {"{\"version\":1,\"keys\":{\"S\":" + std::string(100000, '[') + std::string(100000, ']') + "}}",
         "not valid JSON: nested deeper than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        // The whole folder goes, not just the settings file, because the copy kept from the
        // previous case would break the one-file check. The errors are cleared for the same
        // reason.
        fs::remove_all(dir);
        fs::create_directories(dir);
        errors.clear();
        WriteFile(file(), c.content);

        Settings s;
        EXPECT_FALSE(s.Open(dir.string()));
        EXPECT_EQ(s.KeyCount(), 0u);
        const std::string& msg = s.LastOpenMessage();
        EXPECT_NE(msg.find(std::string("(") + c.reason), std::string::npos) << msg;
        // The parser's own text or the file's content must not break the log entry into several
        // lines.
        EXPECT_EQ(msg.find('\n'), std::string::npos);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0], "SETTINGS: " + msg);

        std::vector<std::string> files = FilesIn(dir);
        // One file means the damaged one was moved, not copied. Its name must appear in the
        // message, and its bytes must be unchanged so that the content can still be recovered.
        ASSERT_EQ(files.size(), 1u);
        EXPECT_EQ(files[0].rfind("settings.json.damaged-", 0), 0u) << files[0];
        EXPECT_NE(msg.find(files[0]), std::string::npos);
        EXPECT_EQ(ReadFile(dir / files[0]), c.content);

        // The store works normally afterwards.
        s.SetInt("Level", 2);
        EXPECT_TRUE(s.Save());
        Settings again;
        EXPECT_TRUE(again.Open(dir.string()));
        EXPECT_EQ(again.GetInt("Level"), 2);
    }
}

TEST_F(SettingsTest, SecondDamagedFileDoesNotOverwriteFirstKeptCopy) {
    WriteFile(file(), "first");
    Settings a;
    EXPECT_FALSE(a.Open(dir.string()));
    // Closing the first store, which has no changes, ends its use of the folder before the second
    // bad file is written.
    a.Close();
    WriteFile(file(), "second");
    Settings b;
    EXPECT_FALSE(b.Open(dir.string()));
    std::vector<std::string> contents;
    // The names of the kept copies are not fixed, so the contents are compared instead. Two copies
    // made in quick succession must still get different names.
    for (const auto& name : FilesIn(dir)) contents.push_back(ReadFile(dir / name));
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first", "second"}));
}

TEST_F(SettingsTest, ReadOnlyFolderFailsSaveAndKeepsOldFile) {
    Settings s;
    s.Open(dir.string());
    s.SetInt("Level", 1);
    ASSERT_TRUE(s.Save());
    const std::string before = ReadFile(file());

    // Without write permission on the folder no file can be created or renamed in it, while the
    // existing one stays readable.
    chmod(dir.c_str(), 0555);
    // Starts as true, so only a Save that really returned false can pass the check below.
    bool saved = true;
    {
        NoDacOverride asUser;
        std::error_code probeEc;
        // A direct attempt shows whether permissions apply at all. If the folder can be created, a
        // successful Save would prove nothing, so the test is skipped.
        if (fs::create_directory(dir / "probe", probeEc))
            GTEST_SKIP() << "folder permissions are not enforced here";
        s.SetInt("Level", 2);
        saved = s.Save();
    }
    EXPECT_FALSE(saved);
    EXPECT_TRUE(s.HasUnsavedChanges());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("SETTINGS: cannot save settings", 0), 0u) << errors[0];
    EXPECT_EQ(ReadFile(file()), before);

    chmod(dir.c_str(), 0755);
    EXPECT_TRUE(s.Save());  // the pending change goes out once writing works again
}

// A failing write (here: a file-size limit, which applies even to root, standing in for a full
// disk) is reported, leaves the old file and no temporary behind, and keeps the changes pending.
TEST_F(SettingsTest, FailedWriteKeepsOldFileAndReportsError) {
    Settings s;
    s.Open(dir.string());
    s.SetString("Record", "small");
    ASSERT_TRUE(s.Save());
    const std::string before = ReadFile(file());

    s.SetString("Record", std::string(64 * 1024, 'x'));
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default SIGXFSZ ends the process. Once ignored, the write that passes the limit fails
    // with an error the store can handle.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit drops, since raising it back to the unchanged hard limit needs no
    // privilege. At 1024 bytes the 64 KB record cannot fit.
    small.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool saved = s.Save();
    // The limit covers the whole process, so it is lifted before any check that may write output
    // or files.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved);
    EXPECT_TRUE(s.HasUnsavedChanges());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("(write)"), std::string::npos) << errors[0];
    EXPECT_EQ(ReadFile(file()), before);
    EXPECT_EQ(FilesIn(dir), std::vector<std::string>{"settings.json"});

    // The same store, with nothing set again, now writes the pending record, and the reopened one
    // reads all 65536 characters.
    EXPECT_TRUE(s.Save());
    Settings again;
    again.Open(dir.string());
    EXPECT_EQ(again.GetString("Record").size(), 64u * 1024u);
}

// Something other than a file at the settings path is read without blocking, reported, and never
// moved aside or written over; the store works in memory.
TEST_F(SettingsTest, SettingsPathThatIsNotAFileIsLeftAlone) {
    // make puts the object at the settings path and still tells afterwards whether it is there
    // untouched. The lambdas capture nothing, so they convert to plain function pointers.
    struct Case {
        const char* what;
        void (*make)(const fs::path&);
        const char* reason;
        bool (*still)(const fs::path&);
    };
    const Case cases[] = {
        {"folder", [](const fs::path& p) { fs::create_directories(p / "inside"); }, "(it is a folder)",
         [](const fs::path& p) { return fs::exists(p / "inside"); }},
        {"fifo", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
         "(it is not a regular file)", [](const fs::path& p) { return fs::is_fifo(p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        fs::create_directories(dir);
        errors.clear();
        c.make(file());

        Settings s;
        // Opening a FIFO for reading normally waits for a writer. None exists here, so a blocking
        // open would hang the test.
        EXPECT_FALSE(s.Open(dir.string()));
        const std::string& msg = s.LastOpenMessage();
        EXPECT_NE(msg.find(file().string() + " " + c.reason), std::string::npos) << msg;
        EXPECT_EQ(msg.find('\n'), std::string::npos);
        s.SetInt("Level", 3);
        EXPECT_EQ(s.GetInt("Level"), 3);
        EXPECT_FALSE(s.Save());
        s.Close();
        EXPECT_TRUE(c.still(file()));
        EXPECT_EQ(FilesIn(dir), std::vector<std::string>{"settings.json"});
        EXPECT_EQ(errors.size(), 3u);  // the open, the refused save and the one on close
        errors.clear();
        Settings clean;  // nothing changed: nothing to refuse
        clean.Open(dir.string());
        clean.Close();
        // Only its own failed open is logged; closing without changes adds no second error.
        EXPECT_EQ(errors.size(), 1u);
    }
}

TEST_F(SettingsTest, UnusableFolderIsReportedNotFatal) {
    // A path below a regular file can never become a folder, not even for root, so this failure
    // needs no permission tricks.
    WriteFile(dir / "plainfile", "x");
    Settings s;
    EXPECT_FALSE(s.Open((dir / "plainfile" / "sub").string()));
    EXPECT_NE(s.LastOpenMessage().find("cannot use settings folder"), std::string::npos);
    s.SetInt("A", 1);
    EXPECT_EQ(s.GetInt("A"), 1);
    EXPECT_FALSE(s.Save());
}

// A normal quit (exit from main or std::exit) writes what the game set but never saved.
TEST_F(SettingsTest, ProgramStoreSavesPendingChangesAtExit) {
    // The statement runs in a child process. The program-wide store of this process is left alone,
    // and the value can come back only through the file.
    EXPECT_EXIT(
        {
            Settings::Get().Open(dir.string());
            Settings::Get().SetInt("Sound", 0);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    Settings s;
    EXPECT_TRUE(s.Open(dir.string()));
    // The default of 1 differs from the stored 0, so a lost key would show.
    EXPECT_EQ(s.GetInt("Sound", 1), 0);
}

TEST(SettingsDefaultDir, FollowsXdgDataHome) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // Copied because the setenv calls below may invalidate the pointer that getenv returned. The
    // variable belongs to the whole process and is restored at the end, or removed if it was not
    // set.
    std::string saved = oldXdg ? oldXdg : "";
    setenv("XDG_DATA_HOME", "/data/home", 1);
    EXPECT_EQ(Settings::DefaultDir(), "/data/home/laststorey");
    setenv("XDG_DATA_HOME", "relative", 1);  // not absolute: ignored
    EXPECT_NE(Settings::DefaultDir().find("/.local/share/laststorey"), std::string::npos);
    if (oldXdg)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace ls
