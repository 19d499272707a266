#pragma once
// Designer tables: JSON files in assets/data read as ordered rows, found by name, with typed getters
// that take their defaults at the point of reading, and rows read straight into registered records.
//
//   const DataTable items = DataTable::Load(DataPath("items.json"));   // {"version": 1, "rows": [...]}
//   for (const DataRow& row : items) {
//       int price = row.Int("price", 0);         // absent: 0; present but not an integer: an error
//       std::string icon = row.String("icon");   // required
//   }
//   const DataRow& bat = items.Get("Byta");      // by name; an unknown name is an error naming it
//   ItemRow r = bat.Record<ItemRow>();           // an LS_RECORD type; fields it lacks are refused
//
// Every error is one ContentError line naming the file, the row and the field:
//   "assets/data/items.json: row 12 'Revolver': field 'price': expected an integer, got "15""
// Fields named "comment" or starting with '_' are designers' notes and are never read.
//
// Rows are an array of objects (each named by its key field, "name" unless the shape says
// otherwise), or an object whose members are the rows, named by the member names. A table's other
// top-level fields are read through Head().
#include <climits>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/core/json_reader.h"
#include "platform/core/registry.h"

namespace ls {

/// The folder of the designer tables (default: the source tree's assets/data).
void SetDataDirectory(const std::string& dir);
const std::string& DataDirectory();
/// DataDirectory() + "/" + file.
std::string DataPath(const std::string& file);

/// How a file holds its rows and how messages name them.
struct TableShape {
    std::string rows = "rows";  ///< the field holding the rows
    std::string key = "name";   ///< the field naming an array row; empty: array rows have no names
    std::string noun = "row";   ///< what messages call a row ("entry")
    std::string context;        ///< said before the row in messages ("level 13")
    int version = 1;            ///< the "version" the file must have; 0: none asked
    bool allowEmpty = false;    ///< whether a table without rows is accepted
};

class DataTable;

/// One row (or any value inside a table), with the place it came from.
class DataRow {
  public:
    /// The row's name: its key field, or its member name in an object of rows; "" when unnamed.
    const std::string& Name() const { return name_; }
    /// Position in the file, counted from 1 (0 for the head and for values inside a row).
    int Position() const { return position_; }
    /// "file: row 12 'Revolver'" (or just "file" for the head of a table without context).
    std::string Where() const;
    const Json& value() const { return *value_; }

    // --- fields of an object row ----------------------------------------------------------------
    bool Has(const std::string& field) const;
    /// The field's value, or nullptr when absent.
    const Json* Find(const std::string& field) const;

    /// Without a fallback a field is required ("field 'x': missing"); with one, an absent field
    /// gives it. A present field of the wrong type or outside the range always fails.
    int Int(const std::string& field, std::optional<int> fallback = {}) const;
    int IntIn(const std::string& field, int lo, int hi, std::optional<int> fallback = {}) const;
    float Float(const std::string& field, std::optional<float> fallback = {}) const;
    float FloatIn(const std::string& field, double lo, double hi, std::optional<float> fallback = {}) const;
    double Number(const std::string& field, std::optional<double> fallback = {}) const;
    bool Bool(const std::string& field, std::optional<bool> fallback = {}) const;
    std::string String(const std::string& field, std::optional<std::string> fallback = {}) const;
    /// A list of integers / texts; absent: the fallback.
    std::vector<int> Ints(const std::string& field, const std::vector<int>& fallback = {}) const;
    std::vector<std::string> Strings(const std::string& field,
                                     const std::vector<std::string>& fallback = {}) const;
    /// A field holding an object or an array, as a row of its own ("...: field 'x'").
    DataRow Sub(const std::string& field) const;

    /// Fails on any field not named in `known` (notes are always allowed).
    void OnlyFields(std::initializer_list<std::string_view> known) const;
    /// The value itself when it is a text (for rows and items that are plain texts).
    std::string Text() const;
    /// The elements of an array row, each a row of its own ("...: item 2").
    std::vector<DataRow> Items() const;

    /// Reads the row into a registered record (LS_RECORD): members it does not set keep their
    /// initial values; a field the record lacks is an error (the table's key field is skipped when
    /// the record has no field of that name); `required` fields must be present.
    template <class R>
    R Record(std::initializer_list<std::string_view> required = {}) const {
        R out{};
        ReadInto(typeid(R), &out, required);
        return out;
    }

    /// "Where(): message".
    [[noreturn]] void Fail(const std::string& message) const;
    /// "Where(): field 'x': message".
    [[noreturn]] void FailField(const std::string& field, const std::string& message) const;

  private:
    friend class DataTable;
    class FieldPlace;
    const Json& Required(const std::string& field) const;
    /// The field, or nullptr when it is absent and has a fallback.
    const Json* Value(const std::string& field, bool hasFallback) const;
    void ReadInto(const std::type_info& type, void* target,
                  std::initializer_list<std::string_view> required) const;

    std::shared_ptr<const Json> doc_;
    const Json* value_ = nullptr;
    std::string file_;
    std::string label_;  // "row 12 'Revolver'", "level 13, entry 4", "" for a bare head
    std::string name_;
    std::string key_;  // the table's key field, skipped by Record
    int position_ = 0;
};

/// A designer table: the rows of one file in their order, by name when they have names.
class DataTable {
  public:
    DataTable() = default;
    /// Reads a file: "path: cannot open file", "path: not valid JSON: ...", and the row errors.
    static DataTable Load(const std::string& path, const TableShape& shape = {});
    /// Reads a JSON text; `file` names it in messages.
    static DataTable Parse(std::string_view text, const std::string& file, const TableShape& shape = {});
    /// Another table of the same file (its rows under another field).
    DataTable Table(const TableShape& shape) const;

    const std::string& File() const { return file_; }
    /// The file's top-level object, for fields beside the rows.
    const DataRow& Head() const { return head_; }

    size_t size() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }
    const DataRow& operator[](size_t i) const { return rows_[i]; }
    std::vector<DataRow>::const_iterator begin() const { return rows_.begin(); }
    std::vector<DataRow>::const_iterator end() const { return rows_.end(); }

    /// The row of that name, or nullptr.
    const DataRow* Find(const std::string& name) const;
    /// The row of that name; fails "file: no row 'name'" when there is none.
    const DataRow& Get(const std::string& name) const;

    /// Every row read into a record (see DataRow::Record).
    template <class R>
    std::vector<R> Records(std::initializer_list<std::string_view> required = {}) const {
        std::vector<R> out;
        out.reserve(rows_.size());
        for (const DataRow& r : rows_) out.push_back(r.Record<R>(required));
        return out;
    }

  private:
    static DataTable FromDocument(std::shared_ptr<const Json> doc, const std::string& file,
                                  const TableShape& shape);
    std::shared_ptr<const Json> doc_;
    std::string file_;
    TableShape shape_;
    DataRow head_;
    std::vector<DataRow> rows_;
    std::map<std::string, size_t> byName_;
};

}  // namespace ls
