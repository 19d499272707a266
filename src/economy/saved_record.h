#pragma once
// One-number records kept in the saved-settings store as JSON text of their single member,
// written without spaces: {"coinsObject":500}.
#include <string>

namespace ls::economy {

/// Writes {"<member>":value} under key (in memory; the caller saves the store).
void WriteIntRecord(const std::string& key, const std::string& member, int value);
/// Reads the member of the record under key. False when the key is missing; a damaged record
/// logs one error naming the key and also gives false (out is then left alone).
bool ReadIntRecord(const std::string& key, const std::string& member, int& out);
/// WriteIntRecord, then saves the store to its file.
void SaveIntRecord(const std::string& key, const std::string& member, int value);
/// The member of the record under key; 0 when the key is missing or the record damaged.
int LoadIntRecord(const std::string& key, const std::string& member);

}  // namespace ls::economy
