#include "economy/saved_record.h"

#include <climits>
#include <nlohmann/json.hpp>

#include "platform/core/json_reader.h"
#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "shared/saved_keys.h"

namespace ls::economy {

namespace {
// Marks a key that holds an int or a float instead of the record's text.
constexpr const char* kNotText = "\x01not text\x01";
}  // namespace

void WriteIntRecord(const std::string& key, const std::string& member, int value) {
    nlohmann::json j = nlohmann::json::object();
    j[member] = value;
    Settings::Get().SetString(key, j.dump());
}

void SaveIntRecord(const std::string& key, const std::string& member, int value) {
    WriteIntRecord(key, member, value);
    Settings::Get().Save();
}

RecordRead ReadIntRecord(const std::string& key, const std::string& member, const std::string& what,
                         int& out) {
    Settings& s = Settings::Get();
    if (!s.HasKey(key)) return RecordRead::Missing;
    std::string text = s.GetString(key, kNotText);
    std::string fault;
    if (text == kNotText) {
        // A number where the record's text belongs: keep it as text in the copy.
        const bool isInt = s.GetInt(key, 1) == s.GetInt(key, 2);
        text = isInt ? std::to_string(s.GetInt(key)) : nlohmann::json(s.GetFloat(key)).dump();
        fault = "saved record '" + key + "': a number instead of the record's text";
    } else {
        try {
            JsonIn record = JsonIn::Text(text, "saved record '" + key + "'");
            out = record[member].Int();
            return RecordRead::Read;
        } catch (const ContentError& e) {
            fault = e.what();
        }
    }
    const std::string aside = keys::Damaged(key);
    s.SetString(aside, text);
    WriteIntRecord(key, member, 0);
    s.Save();
    LogError("SAVE", fault + " (expected {\"" + member + "\":<integer>}); kept as '" + aside + "', " + what +
                         " start at 0");
    out = 0;
    return RecordRead::Damaged;
}

int LoadIntRecord(const std::string& key, const std::string& member, const std::string& what) {
    int v = 0;
    ReadIntRecord(key, member, what, v);
    return v;
}

int AddClamped(int a, int b) {
    long long sum = static_cast<long long>(a) + b;
    if (sum > INT_MAX) return INT_MAX;
    if (sum < INT_MIN) return INT_MIN;
    return static_cast<int>(sum);
}

}  // namespace ls::economy
