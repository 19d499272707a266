#pragma once
// Results worth keeping between starts (synthesized music, for one), filed in the user's cache
// folder under a hash of everything they were computed from. An entry is only a shortcut: one
// that is missing, cut short, damaged or made from other inputs reads as absent, and the caller
// computes the value again and files it anew. Writes go to a temporary file renamed into place,
// so a reader never sees half an entry, and a folder that cannot be written only costs the time.
//
//   DiskCache cache(DiskCache::DefaultDir() + "/sounds");
//   uint64_t key = Hash64(inputs);
//   if (auto bytes = cache.Read(key)) ... else cache.Write(key, Compute());
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ls {

/// 64-bit FNV-1a over `bytes`, continuing from `seed` (chain calls to hash several pieces).
uint64_t Hash64(std::string_view bytes, uint64_t seed = 0xcbf29ce484222325ull);

class DiskCache {
  public:
    /// $XDG_CACHE_HOME/laststorey, else ~/.cache/laststorey.
    static std::string DefaultDir();

    /// A cache in `dir` (made when the first entry is written); an empty dir keeps nothing.
    explicit DiskCache(std::string dir) : dir_(std::move(dir)) {}
    const std::string& Dir() const { return dir_; }

    /// The bytes filed under `key`, or nothing when there is no sound entry for it.
    std::optional<std::string> Read(uint64_t key) const;
    /// Files `bytes` under `key`, replacing what was there; false when it could not be written.
    bool Write(uint64_t key, std::string_view bytes) const;
    /// The file an entry lives in (tests damage it).
    std::string PathOf(uint64_t key) const;

  private:
    std::string dir_;
};

}  // namespace ls
