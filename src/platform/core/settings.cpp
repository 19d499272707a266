/*
 * Keeps typed key/value settings in memory and stores them as one JSON file in a settings folder.
 * Open loads the file, setters change only the map, and Save writes it back if something changed;
 * Close and the destructor save too. A file that can't be parsed is renamed and kept, and one that
 * can't be read or moved blocks saving until the store is closed, so it isn't overwritten. Saving
 * goes through a temporary file and a rename, which leaves either the old content or the new under
 * the real name.
 */
#include "platform/core/settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "platform/core/json_reader.h"
#include "platform/core/log.h"
#include "platform/core/user_folder.h"

namespace ls {
namespace fs = std::filesystem;

namespace {
constexpr const char* kTag = "SETTINGS";
// Shared by WriteFile, which creates such files, and Load, which deletes leftovers by this prefix,
// so both must keep using the same one.
constexpr const char* kTempPrefix = "settings.json.tmp-";
// Works once: the next WriteFile that gets as far as the rename clears it and stops there.
bool g_crashBeforeRename = false;

std::string ErrnoText(int err) {
    return std::strerror(err);
}

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

// Renames without replacing an existing file, so an earlier kept copy is never lost.
bool RenameNoReplace(const std::string& from, const std::string& to, int& err) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    err = errno;
    // Any other error goes to the caller in `err`, EEXIST among them, which SetAside takes as a
    // cue to try another name.
    if (err != EINVAL && err != ENOSYS) return false;
    // Filesystem without RENAME_NOREPLACE: check first (only this program writes here).
    if (::access(to.c_str(), F_OK) == 0) {
        err = EEXIST;
        return false;
    }
    if (std::rename(from.c_str(), to.c_str()) == 0) return true;
    err = errno;
    return false;
}

// write may take only part of the data: if 60 of 100 bytes go out, the next round starts at byte
// 60 with 40 left. A call interrupted by a signal is repeated.
bool WriteAll(int fd, const std::string& text, int& err) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Reads the whole of `path` when it is a regular file. A missing file gives false with `problem`
// empty; a folder, FIFO or device is refused without reading (opening does not block on a FIFO).
bool ReadRegularFile(const std::string& path, std::string& text, std::string& problem) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) problem = ErrnoText(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        problem = ErrnoText(errno);
    else if (S_ISDIR(st.st_mode))
        problem = "it is a folder";
    else if (!S_ISREG(st.st_mode))
        problem = "it is not a regular file";
    char buf[65536];
    // Skipped when the checks above already found a problem. End of file gives n == 0 and leaves
    // `problem` empty, which counts as success.
    while (problem.empty()) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) problem = ErrnoText(errno);
        if (n <= 0) break;
        text.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return problem.empty();
}

// Reads one typed entry {"int": 3} / {"float": 0.5} / {"string": "x"}; a bad one fails through `at`.
std::variant<int, float, std::string> ReadEntry(const Json& entry, const JsonPath& at) {
    JsonObject(entry, at);
    // With exactly one key, that key is the type and there is no doubt which value counts.
    if (entry.size() != 1) at.Fail("expected one typed value, got " + JsonExcerpt(entry));
    const auto first = entry.begin();
    const std::string& type = first.key();
    JsonPath inner{at.file, at.path};
    inner.path.push_back(type);
    if (type == "int") return JsonInt(first.value(), inner);
    // The limits refuse numbers a float can't hold, such as 1e39.
    if (type == "float") return JsonFloat(first.value(), inner, -FLT_MAX, FLT_MAX);
    if (type == "string") return JsonString(first.value(), inner);
    at.Fail("unknown type '" + type + "'");
}
}  // namespace

Settings& Settings::Get() {
    // The log sink is a function-local static too; touching it first makes it outlive this store,
    // whose destructor may still log while saving at exit.
    static bool sinkFirst = (SetLogSink(SetLogSink(nullptr)), true);
    (void)sinkFirst;
    // Function-local statics are destroyed in reverse order of construction, so this one, built
    // after the sink, goes before it.
    static Settings instance;
    return instance;
}

Settings::Settings() = default;

Settings::~Settings() {
    Close();
}

// Falls back to a folder below the working directory when no user folder is found.
std::string Settings::DefaultDir() {
    const std::string dir = UserFolder("XDG_DATA_HOME", ".local/share");
    return dir.empty() ? (fs::path(".") / ".local" / "share" / "laststorey").string() : dir;
}

std::string Settings::FilePath() const {
    return m_dir.empty() ? std::string() : (fs::path(m_dir) / kFileName).string();
}

// Closing first saves pending changes to the old folder before m_dir changes. After a false result
// the store still works in memory, starting empty, and m_openMessage holds the reason.
bool Settings::Open(const std::string& dir) {
    Close();
    m_openMessage.clear();
    m_dir = dir.empty() ? DefaultDir() : dir;
    std::error_code ec;
    fs::create_directories(m_dir, ec);
    if (ec || !fs::is_directory(m_dir)) {
        m_openMessage = "cannot use settings folder " + m_dir + ": " +
                        (ec ? ec.message() : std::string("not a folder")) + "; settings will not be saved";
        LogError(kTag, m_openMessage);
        return false;
    }
    return Load();
}

// A missing file counts as success with no settings. Whenever this returns false, the map is
// empty.
bool Settings::Load() {
    // A temporary file is only ever complete after the rename; one still lying here is a save that
    // was cut short, and the real file next to it is the one to trust.
    std::error_code ec;
    // The error_code forms end the loop on a failure instead of throwing, and the separate rmEc
    // keeps a failed removal from ending it early.
    for (fs::directory_iterator it(m_dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(kTempPrefix, 0) == 0) {
            std::error_code rmEc;
            fs::remove(it->path(), rmEc);
        }
    }

    const std::string path = FilePath();
    std::string text, problem;
    if (!ReadRegularFile(path, text, problem)) {
        if (problem.empty()) return true;  // no file yet
        // Left exactly as it is: something that is not our file is never moved or written over.
        m_saveBlocked = true;
        m_openMessage = "cannot read settings file " + path + " (" + problem +
                        "); starting with empty settings and not saving";
        LogError(kTag, m_openMessage);
        return false;
    }

    // Caught before parsing to give a plain reason; Save always writes at least a version and a
    // 'keys' object.
    if (text.empty()) return SetAside("empty file");
    // Filled on the side and moved in at the end, so a bad entry halfway through leaves no partly
    // loaded settings.
    std::map<std::string, Value> loaded;
    try {
        Json root = ParseJson(text, path);
        JsonPath at{path};
        JsonObject(root, at);
        JsonVersion(root, at, kVersion);
        auto keys = root.find("keys");
        if (keys == root.end()) at.Fail("missing 'keys'");
        at.path = {"keys"};
        JsonObject(*keys, at);
        for (const auto& [key, entry] : keys->items())
            loaded[key] = ReadEntry(entry, JsonPath{path, {"keys", key}});
    } catch (const ContentError& e) {
        // The reader's message starts with the file, which the set-aside message names already.
        std::string why = e.what();
        // Cuts the path and the two characters ": " after it.
        if (why.rfind(path + ": ", 0) == 0) why.erase(0, path.size() + 2);
        return SetAside(why);
    }
    m_values = std::move(loaded);
    return true;
}

// Always returns false, so Load can pass the result on as its own.
bool Settings::SetAside(const std::string& reason) {
    const std::string path = FilePath();
    const std::string base = std::string(kFileName) + ".damaged-" + Timestamp();
    std::string kept;
    int err = 0;
    for (int n = 1; n < 1000; ++n) {
        // The time stamp counts whole seconds, so names can clash: the first try is the bare name,
        // the second ends in "-2", and so on up to "-999". Only a name already taken leads to
        // another try.
        std::string name = n == 1 ? base : base + "-" + std::to_string(n);
        if (RenameNoReplace(path, (fs::path(m_dir) / name).string(), err)) {
            kept = name;
            break;
        }
        if (err != EEXIST) break;
    }
    m_values.clear();
    // The damaged file has left its place here, so saving stays allowed and the next Save creates
    // a new one.
    if (!kept.empty()) {
        m_openMessage = "settings file " + path + " was damaged (" + reason + "); kept it as " + kept +
                        " and started with empty settings";
    } else {
        // The damaged file still lies at the real path, and a save would replace it.
        m_saveBlocked = true;
        m_openMessage = "settings file " + path + " is damaged (" + reason +
                        ") and could not be kept aside (" + ErrnoText(err) +
                        "); starting with empty settings and not saving over it";
    }
    LogError(kTag, m_openMessage);
    return false;
}

// Saving has to come first, since it needs the folder and the values. They are dropped whatever
// Save returns, and clearing m_saveBlocked gives the next Open a fresh start.
void Settings::Close() {
    if (IsOpen()) Save();
    m_values.clear();
    m_dir.clear();
    m_dirty = false;
    m_saveBlocked = false;
}

void Settings::SetInt(const std::string& key, int value) {
    auto it = m_values.find(key);
    // The comparison covers the type as well: an int 1 over a stored float 1 is a change and
    // replaces it.
    if (it != m_values.end() && it->second == Value(value)) return;
    m_values[key] = value;
    Changed();
}

// Doesn't convert: a key stored as a float or string gives `def`, just like a missing one.
int Settings::GetInt(const std::string& key, int def) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return def;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : def;
}

void Settings::SetFloat(const std::string& key, float value) {
    // JSON has no NaN or infinity; the library would write null, which can't be read back as a
    // float.
    if (!std::isfinite(value)) {
        LogWarning(kTag, "refused to store a non-finite float under '" + key + "'");
        return;
    }
    auto it = m_values.find(key);
    if (it != m_values.end() && it->second == Value(value)) return;
    m_values[key] = value;
    Changed();
}

float Settings::GetFloat(const std::string& key, float def) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return def;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : def;
}

void Settings::SetString(const std::string& key, const std::string& value) {
    auto it = m_values.find(key);
    if (it != m_values.end() && it->second == Value(value)) return;
    m_values[key] = value;
    Changed();
}

std::string Settings::GetString(const std::string& key, const std::string& def) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return def;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : def;
}

// True for a value of any type, so a typed getter may still return its default for this key.
bool Settings::HasKey(const std::string& key) const {
    return m_values.count(key) != 0;
}

void Settings::DeleteKey(const std::string& key) {
    if (m_values.erase(key)) Changed();
}

// Copies of the keys, in the map's sorted order.
std::vector<std::string> Settings::Keys() const {
    std::vector<std::string> out;
    out.reserve(m_values.size());
    for (const auto& [key, value] : m_values) out.push_back(key);
    return out;
}

void Settings::DeleteAll() {
    if (m_values.empty()) return;
    m_values.clear();
    Changed();
}

// True means nothing is left to write, which includes a store that isn't open. After a failure
// m_dirty stays set, so a later Save or Close tries again.
bool Settings::Save() {
    if (!IsOpen() || !m_dirty) return true;
    if (m_saveBlocked) {
        LogError(kTag, "not saving settings: " + FilePath() + " could not be read or kept aside");
        return false;
    }

    nlohmann::json keys = nlohmann::json::object();
    // The type is stored beside each value, so 1 and 1.0 come back as what they were. Widening a
    // float to double is exact: 0.1f is written as 0.10000000149011612 and narrows back to the
    // same float.
    for (const auto& [key, v] : m_values) {
        if (const int* i = std::get_if<int>(&v))
            keys[key] = {{"int", *i}};
        else if (const float* f = std::get_if<float>(&v))
            keys[key] = {{"float", *f}};
        else
            keys[key] = {{"string", std::get<std::string>(v)}};
    }
    nlohmann::json root = {{"version", kVersion}, {"keys", std::move(keys)}};
    // Invalid UTF-8 in a string must not abort the save; it is written as U+FFFD.
    std::string text = root.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    if (!WriteFile(text)) return false;
    m_dirty = false;
    return true;
}

// The order matters: the data is synced before the rename, so the real name can't come to point at
// content that never reached the disk. A failure before the rename leaves the old file untouched.
bool Settings::WriteFile(const std::string& text) {
    const std::string path = FilePath();
    // In the same folder because rename can't cross filesystems. mkstemp needs the six X's and
    // replaces them in place, so `tmp` then holds the real name.
    std::string tmp = (fs::path(m_dir) / (std::string(kTempPrefix) + "XXXXXX")).string();
    int fd = ::mkstemp(tmp.data());
    if (fd < 0) {
        LogError(kTag, "cannot save settings in " + m_dir + ": " + ErrnoText(errno));
        return false;
    }
    // Takes the error as a value because unlink may change errno before the message is built.
    auto fail = [&](const char* step, int err) {
        ::unlink(tmp.c_str());
        LogError(kTag, std::string("cannot save settings to ") + path + " (" + step + "): " + ErrnoText(err));
        return false;
    };
    int err = 0;
    if (!WriteAll(fd, text, err)) {
        ::close(fd);
        return fail("write", err);
    }
    if (::fsync(fd) != 0) {
        // Saved now, as close may overwrite errno.
        err = errno;
        ::close(fd);
        return fail("sync", err);
    }
    // A delayed write error may show up only here, so the file isn't put in place unless close
    // succeeds.
    if (::close(fd) != 0) return fail("close", errno);

    if (g_crashBeforeRename) {
        // The "killed" process does nothing more: no retry on Close, no cleanup.
        g_crashBeforeRename = false;
        // With the folder and values gone, a later Close or the destructor finds nothing to save,
        // and the temporary file stays behind for the next Load to remove.
        m_values.clear();
        m_dir.clear();
        m_dirty = false;
        return false;
    }

    if (std::rename(tmp.c_str(), path.c_str()) != 0) return fail("rename", errno);

    // Make the rename itself durable; the new file is already in place for this run either way.
    int dirFd = ::open(m_dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0 || ::fsync(dirFd) != 0)
        LogWarning(kTag, "could not sync settings folder " + m_dir + ": " + ErrnoText(errno));
    if (dirFd >= 0) ::close(dirFd);
    return true;
}

void Settings::SimulateCrashBeforeRenameForTesting() {
    g_crashBeforeRename = true;
}

}  // namespace ls
