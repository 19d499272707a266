#pragma once
// The platform's store page, behind a small interface so a phone build can open the real one.
// The desktop stand-in does not leave the game: it logs the address and remembers it, so tests
// and the player's log can see that the page was asked for.
#include <string>

namespace ls {

class StorePage {
  public:
    /// The settings key that holds the page address.
    static constexpr const char* kUrlKey = "StorePageUrl";
    /// The address used while the settings hold none.
    static constexpr const char* kDefaultUrl = "https://laststorey.example/store";

    /// The address of the game's page: the setting, or the default.
    static std::string Url();
    /// Opens the game's page.
    static void Open();
    /// The address of the last Open() ("" before any); tests read it.
    static const std::string& LastOpened() { return lastOpened_; }
    static void ResetForTesting() { lastOpened_.clear(); }

  private:
    static inline std::string lastOpened_;
};

}  // namespace ls
