// Fuzzes the saved-settings file: opening it, the game's records read from it, and a save and
// reopen. Findings beyond crashes: an accepted file whose values do not survive a save and reopen,
// and a refused file that is not kept aside byte for byte (saved progress must never be lost).
#include "platform/core/settings.h"

#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "economy/balance_save.h"
#include "economy/saved_record.h"
#include "fuzz/fuzz_util.h"

namespace {

struct Held {
    std::string key;
    int i;
    float f;
    std::string s;
    bool operator==(const Held&) const = default;
};

std::vector<Held> Snapshot(const std::vector<std::string>& keys) {
    ls::Settings& st = ls::Settings::Get();
    std::vector<Held> out;
    for (const auto& k : keys)
        out.push_back({k, st.GetInt(k, -7), st.GetFloat(k, -7.5f), st.GetString(k, "-")});
    return out;
}

constexpr const char* kProbeKey = "fuzz.saved";

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "settings fuzz: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    lsfuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = lsfuzz::fs;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    fs::path dir = lsfuzz::Scratch() / "save";
    fs::remove_all(dir);
    fs::create_directories(dir);
    lsfuzz::WriteFile(dir / ls::Settings::kFileName, text);

    ls::Settings& st = ls::Settings::Get();
    if (!st.Open(dir.string())) {
        if (st.LastOpenMessage().empty()) Fail("a refused file gave no message");
        st.Close();
        bool kept = false;
        for (const auto& e : fs::directory_iterator(dir)) {
            std::ifstream in(e.path(), std::ios::binary);
            std::string held((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            kept = kept || held == text;
        }
        if (!kept) Fail("a refused settings file was not kept");
        return 0;
    }
    // The game's own readers of the file's values.
    int v = 0;
    ls::economy::ReadIntRecord(ls::CoinsSave::kKey, ls::CoinsSave::kMember, v);
    ls::economy::ReadIntRecord(ls::ShardsSave::kKey, ls::ShardsSave::kMember, v);

    std::vector<std::string> keys;
    auto root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_object() && root.contains("keys") && root["keys"].is_object())
        for (const auto& [k, e] : root["keys"].items()) keys.push_back(k);
    for (const auto& k : keys) ls::economy::ReadIntRecord(k, "coinsObject", v);
    const size_t count = st.KeyCount();
    const std::vector<Held> before = Snapshot(keys);

    // A change makes the store write the file again; a key the file already holds is left alone.
    const bool added = !st.HasKey(kProbeKey);
    if (added) st.SetInt(kProbeKey, 1);
    if (!st.Save()) Fail("an accepted file could not be saved again");
    st.Close();
    if (!st.Open(dir.string())) Fail("a file the store wrote was refused when read back");
    if (st.KeyCount() != count + (added ? 1 : 0)) Fail("keys were lost or added by a save");
    if (Snapshot(keys) != before) Fail("a value changed across a save and reopen");
    st.Close();
    return 0;
}
