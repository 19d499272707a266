#pragma once
// The saved-settings store: typed int / float / string keys kept in one JSON file in the player's
// data folder. Writes are atomic (temporary file, fsync, rename, fsync of the folder), so a crash
// or power loss leaves either the old or the new file, never a torn one. A damaged file is kept
// aside under another name and reported, never silently thrown away.
//
// Changes live in memory until Save() or Close(); the game calls Save() at its save points and the
// program closes the store on quit (the singleton also closes itself at normal exit).
// Single game thread; no locking.
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace ls {

class Settings {
  public:
    /// The program's store. Memory-only until Open() is called on it.
    static Settings& Get();

    /// A separate, memory-only store (tests make their own).
    Settings();
    /// Closes the store, saving unsaved changes.
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    /// The default data folder: $XDG_DATA_HOME/laststorey, else ~/.local/share/laststorey.
    static std::string DefaultDir();

    /// Uses `dir` as the data folder (created if needed) and loads `dir`/settings.json, replacing
    /// whatever the store held. An open store is closed (saved) first. Leftover temporary files of
    /// an interrupted save are removed. Returns false, with LastOpenMessage() set and the store
    /// empty, when the folder cannot be made or the file is damaged (then it is kept aside as
    /// settings.json.damaged-YYYYMMDD-HHMMSS) or unreadable. A settings path that is not a regular
    /// file (a folder, a FIFO) is reported and left untouched, and the store then does not save.
    bool Open(const std::string& dir);
    /// Saves unsaved changes, then empties the store and detaches it from its folder.
    void Close();
    /// True between Open() and Close().
    bool IsOpen() const { return !m_dir.empty(); }
    /// The data folder ("" when memory-only).
    const std::string& Dir() const { return m_dir; }
    /// Full path of the settings file ("" when memory-only).
    std::string FilePath() const;
    /// One-line message of the last Open() that found a problem ("" when it went well); the game
    /// shows it to the player.
    const std::string& LastOpenMessage() const { return m_openMessage; }

    /// Sets an int key; a key of another type is replaced.
    void SetInt(const std::string& key, int value);
    /// The int value of `key`, or `def` when missing or of another type.
    int GetInt(const std::string& key, int def = 0) const;
    /// Sets a float key; a key of another type is replaced. NaN and infinities are refused
    /// (a warning is logged and the store is unchanged), as the file could not hold them.
    void SetFloat(const std::string& key, float value);
    /// The float value of `key`, or `def` when missing or of another type.
    float GetFloat(const std::string& key, float def = 0.0f) const;
    /// Sets a string key (UTF-8 text; JSON records are stored this way); replaces another type.
    void SetString(const std::string& key, const std::string& value);
    /// The string value of `key`, or `def` when missing or of another type.
    std::string GetString(const std::string& key, const std::string& def = "") const;
    /// True when `key` exists, whatever its type.
    bool HasKey(const std::string& key) const;
    /// Removes `key`; nothing happens when it is missing.
    void DeleteKey(const std::string& key);
    /// Removes every key.
    void DeleteAll();
    /// Number of keys held.
    size_t KeyCount() const { return m_values.size(); }
    /// The keys held, in sorted order.
    std::vector<std::string> Keys() const;
    /// True when there are changes not yet written to the file.
    bool HasUnsavedChanges() const { return m_dirty; }

    /// Writes the store to its file atomically when it has unsaved changes. Returns false (and logs
    /// an error) when the file cannot be written; the previous file is then left untouched and the
    /// changes stay pending for the next Save(). A memory-only store has nothing to write: true.
    bool Save();

    /// Test hook: the next Save() stops after the temporary file is written and synced, just
    /// before the rename, as if the process were killed there: it leaves the temporary file behind,
    /// returns false and detaches the store (memory-only, empty). Cleared once used.
    static void SimulateCrashBeforeRenameForTesting();

    /// Name of the settings file inside the data folder.
    static constexpr const char* kFileName = "settings.json";
    /// Format version written to the file.
    static constexpr int kVersion = 1;

  private:
    using Value = std::variant<int, float, std::string>;

    bool Load();
    bool SetAside(const std::string& reason);
    bool WriteFile(const std::string& text);
    void Changed() { m_dirty = true; }

    std::map<std::string, Value> m_values;
    std::string m_dir;
    std::string m_openMessage;
    bool m_dirty = false;
    // Set when a damaged or unreadable file could not be moved aside: saving would overwrite it.
    bool m_saveBlocked = false;
};

}  // namespace ls
