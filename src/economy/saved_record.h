#pragma once
// One-number records kept in the saved-settings store as JSON text of their single member,
// written without spaces: {"coinsObject":500}.
//
// A record that cannot be read (not JSON, no such member, not an integer, a value of another type
// under the key) is set aside, never thrown away: its text is copied under "<key>.damaged", one
// error names the key, and the record is written again holding 0, as a missing one would be. The
// copy keeps what the player had for inspection; the next start reads the fresh record.
#include <string>

namespace ls::economy {

enum class RecordRead { Missing, Read, Damaged };

/// Writes {"<member>":value} under key (in memory; the caller saves the store).
void WriteIntRecord(const std::string& key, const std::string& member, int value);
/// WriteIntRecord, then saves the store to its file.
void SaveIntRecord(const std::string& key, const std::string& member, int value);
/// Reads the member of the record under key into out, changing nothing else. Missing or damaged:
/// out is left alone; a damaged record's fault goes to *fault when given.
RecordRead ReadIntRecord(const std::string& key, const std::string& member, int& out,
                         std::string* fault = nullptr);
/// The member of the record under key; 0 when it is missing. A damaged record is set aside and
/// written again with 0 (saved), and one error names it; `what` names the balance ("coins").
int LoadIntRecord(const std::string& key, const std::string& member, const std::string& what);

/// a + b, held within the 32-bit range instead of wrapping.
int AddClamped(int a, int b);

}  // namespace ls::economy
