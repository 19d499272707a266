#include "economy/saved_record.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/core/settings.h"

namespace ls::economy {

void WriteIntRecord(const std::string& key, const std::string& member, int value) {
    nlohmann::json j = nlohmann::json::object();
    j[member] = value;
    Settings::Get().SetString(key, j.dump());
}

bool ReadIntRecord(const std::string& key, const std::string& member, int& out) {
    Settings& s = Settings::Get();
    if (!s.HasKey(key)) return false;
    std::string text = s.GetString(key);
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_object() && j.contains(member) && j[member].is_number_integer()) {
        long long v = j[member].get<long long>();
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
            out = static_cast<int>(v);
            return true;
        }
    }
    LogError("SAVE", "saved record '" + key + "' is damaged (expected {\"" + member + "\":<integer>}, got '" +
                         text + "'); it reads as 0");
    return false;
}

void SaveIntRecord(const std::string& key, const std::string& member, int value) {
    WriteIntRecord(key, member, value);
    Settings::Get().Save();
}

int LoadIntRecord(const std::string& key, const std::string& member) {
    int v = 0;
    ReadIntRecord(key, member, v);
    return v;
}

}  // namespace ls::economy
