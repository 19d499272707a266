#include "economy/saved_record.h"

#include <nlohmann/json.hpp>

#include "platform/core/json_reader.h"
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
    try {
        JsonIn record = JsonIn::Text(text, "saved record '" + key + "'");
        out = record[member].Int();
        return true;
    } catch (const ContentError& e) {
        LogError("SAVE", std::string(e.what()) + " (expected {\"" + member + "\":<integer>}); it reads as 0");
    }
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
