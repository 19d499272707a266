/*
 * Stores an int as a small JSON object and reads it back, sorting the result into missing, read or
 * damaged. ReadIntRecord only classifies; LoadIntRecord builds on it and replaces a damaged
 * record, so its callers need no branch for that case. Both use TextOf, which turns a value of
 * another type into text.
 */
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

namespace {
// The key's value as text: the record itself, or a number found where the record belongs.
std::string TextOf(const Settings& s, const std::string& key, bool& isText) {
    // Falls back to the marker when the key holds no string, which tells that case from a stored
    // empty string.
    std::string text = s.GetString(key, kNotText);
    isText = text != kNotText;
    if (isText) return text;
    // A stored int comes back the same whatever the default; for a float the two defaults 1 and 2
    // come back and differ.
    const bool isInt = s.GetInt(key, 1) == s.GetInt(key, 2);
    return isInt ? std::to_string(s.GetInt(key)) : nlohmann::json(s.GetFloat(key)).dump();
}
}  // namespace

RecordRead ReadIntRecord(const std::string& key, const std::string& member, int& out, std::string* fault) {
    const Settings& s = Settings::Get();
    if (!s.HasKey(key)) return RecordRead::Missing;
    bool isText = false;
    const std::string text = TextOf(s, key, isText);
    std::string why = "saved record '" + key + "': a number instead of the record's text";
    if (isText) {
        try {
            JsonIn record = JsonIn::Text(text, "saved record '" + key + "'");
            const int v = record[member].Int();
            out = v;
            return RecordRead::Read;
        } catch (const ContentError& e) {
            why = e.what();
        }
    }
    if (fault) *fault = why;
    return RecordRead::Damaged;
}

int LoadIntRecord(const std::string& key, const std::string& member, const std::string& what) {
    int v = 0;
    std::string fault;
    // A missing record leaves v at 0, so it shares this return with a good one.
    if (ReadIntRecord(key, member, v, &fault) != RecordRead::Damaged) return v;
    Settings& s = Settings::Get();
    bool isText = false;
    const std::string aside = keys::Damaged(key);
    // The copy must be taken before WriteIntRecord replaces the value; one save then writes both
    // keys.
    s.SetString(aside, TextOf(s, key, isText));
    WriteIntRecord(key, member, 0);
    s.Save();
    LogError("SAVE", fault + " (expected {\"" + member + "\":<integer>}); kept as '" + aside + "', " + what +
                         " start at 0");
    return 0;
}

int AddClamped(int a, int b) {
    // Summed in 64 bits, where two ints cannot overflow: 2147483647 + 1 gives 2147483648 and
    // returns 2147483647.
    long long sum = static_cast<long long>(a) + b;
    if (sum > INT_MAX) return INT_MAX;
    if (sum < INT_MIN) return INT_MIN;
    return static_cast<int>(sum);
}

}  // namespace ls::economy
