/*
 * Turns a parsed JSON document into rows that check their own fields and can say where they came
 * from. Load, Parse and Table all end in FromDocument, which checks the head, then labels and
 * indexes the rows. Rows hold plain pointers into one shared, constant document, and each keeps a
 * shared_ptr to it, so a copied row stays valid after its table is gone. The scalar getters go
 * through Value, which settles absent fields, and then hand the value to a JSON reader along with
 * a place that words the error.
 */
#include "platform/core/data_table.h"

#include <cmath>

#include "platform/core/log.h"

namespace ls {
namespace {

// A local static is built on first use, so code running during static initialization of other
// units can already ask for the folder.
std::string& DataDir() {
    static std::string dir = std::string(LS_SOURCE_ASSET_DIR) + "/data";
    return dir;
}

// An empty name is not a note, so an empty field is still reported as unknown by OnlyFields.
bool IsNote(const std::string& field) {
    return field == "comment" || (!field.empty() && field[0] == '_');
}

// A place given as a finished text.
class TextPlace : public JsonPlace {
  public:
    explicit TextPlace(std::string where) : where_(std::move(where)) {}
    std::string Where() const override { return where_; }

  private:
    std::string where_;
};

// Keeps error lines short: a name of 40 bytes is shown whole, one of 45 as its first 40 and "...".
std::string Quoted(const std::string& name) {
    return "'" + (name.size() > 40 ? name.substr(0, 40) + "..." : name) + "'";
}

// "entry" becomes "entries" and "row" becomes "rows"; an empty noun gives just "s".
std::string Plural(const std::string& noun) {
    return !noun.empty() && noun.back() == 'y' ? noun.substr(0, noun.size() - 1) + "ies" : noun + "s";
}

// No stray comma when a part is empty: "level 13" and "row 2" give "level 13, row 2", but "" and
// "row 2" give "row 2".
std::string Join(const std::string& a, const std::string& b) {
    return a.empty() ? b : b.empty() ? a : a + ", " + b;
}

}  // namespace

// Affects paths built from now on; strings already returned by DataPath and tables already loaded
// stay as they were.
void SetDataDirectory(const std::string& dir) {
    DataDir() = dir;
}

const std::string& DataDirectory() {
    return DataDir();
}

std::string DataPath(const std::string& file) {
    return DataDir() + "/" + file;
}

// --- DataRow -------------------------------------------------------------------------------------

class DataRow::FieldPlace : public JsonPlace {
  public:
    FieldPlace(const DataRow& row, const std::string& field) : row_(row), field_(field) {}
    std::string Where() const override { return row_.Where() + ": field " + Quoted(field_); }

  private:
    // References, not copies: the place must not outlive the row or the field name. In return, a
    // successful read builds no message text, since Where() puts it together on demand.
    const DataRow& row_;
    const std::string& field_;
};

std::string DataRow::Where() const {
    return label_.empty() ? file_ : file_ + ": " + label_;
}

void DataRow::Fail(const std::string& message) const {
    throw ContentError(Where() + ": " + message);
}

void DataRow::FailField(const std::string& field, const std::string& message) const {
    FieldPlace(*this, field).Fail(message);
}

bool DataRow::Has(const std::string& field) const {
    return Find(field) != nullptr;
}

// Has and Find throw on a row that is not an object, rather than calling the field absent. An
// explicit null counts as present. The pointer leads into the shared document.
const Json* DataRow::Find(const std::string& field) const {
    if (!value_->is_object()) Fail("expected an object of fields, got " + JsonExcerpt(*value_));
    auto it = value_->find(field);
    return it == value_->end() ? nullptr : &*it;
}

const Json& DataRow::Required(const std::string& field) const {
    const Json* v = Find(field);
    if (!v) FailField(field, "missing");
    return *v;
}

namespace {

// 3.5 and "3" fail here as no integers, while 3.0 passes this check and goes on to JsonInt, which
// applies lo and hi.
int ReadInt(const Json& j, const JsonPlace& at, int lo, int hi) {
    // The plain message for a value that is no whole number at all; the reader's range message
    // for one that is too big.
    if (!j.is_number() || (j.is_number_float() && j.get<double>() != std::floor(j.get<double>())))
        at.Fail("expected an integer, got " + JsonExcerpt(j));
    return JsonInt(j, at, lo, hi);
}

}  // namespace

// Returns nullptr only when a fallback exists, because Required throws otherwise. The getters
// depend on this when they dereference the fallback without testing it.
const Json* DataRow::Value(const std::string& field, bool hasFallback) const {
    return hasFallback ? Find(field) : &Required(field);
}

int DataRow::Int(const std::string& field, std::optional<int> fallback) const {
    return IntIn(field, INT_MIN, INT_MAX, fallback);
}

// The range covers values from the file, not the fallback: with lo 1, hi 10 and fallback 0, an
// absent field gives 0.
int DataRow::IntIn(const std::string& field, int lo, int hi, std::optional<int> fallback) const {
    const Json* v = Value(field, fallback.has_value());
    return v ? ReadInt(*v, FieldPlace(*this, field), lo, hi) : *fallback;
}

float DataRow::Float(const std::string& field, std::optional<float> fallback) const {
    return FloatIn(field, -kJsonFloatLimit, kJsonFloatLimit, fallback);
}

float DataRow::FloatIn(const std::string& field, double lo, double hi, std::optional<float> fallback) const {
    const Json* v = Value(field, fallback.has_value());
    return v ? JsonFloat(*v, FieldPlace(*this, field), lo, hi) : *fallback;
}

double DataRow::Number(const std::string& field, std::optional<double> fallback) const {
    const Json* v = Value(field, fallback.has_value());
    return v ? JsonNumber(*v, FieldPlace(*this, field)) : *fallback;
}

bool DataRow::Bool(const std::string& field, std::optional<bool> fallback) const {
    const Json* v = Value(field, fallback.has_value());
    return v ? JsonBool(*v, FieldPlace(*this, field)) : *fallback;
}

std::string DataRow::String(const std::string& field, std::optional<std::string> fallback) const {
    const Json* v = Value(field, fallback.has_value());
    return v ? JsonString(*v, FieldPlace(*this, field)) : *fallback;
}

// An absent list is never an error, as the fallback is empty by default. A present but empty array
// gives an empty list, not the fallback.
std::vector<int> DataRow::Ints(const std::string& field, const std::vector<int>& fallback) const {
    const Json* v = Find(field);
    if (!v) return fallback;
    FieldPlace at(*this, field);
    JsonArray(*v, at);
    std::vector<int> out;
    out.reserve(v->size());
    for (size_t i = 0; i < v->size(); ++i) {
        // Items count from 1 in messages, so index 0 reads as "field 'x': item 1".
        TextPlace item(at.Where() + ": item " + std::to_string(i + 1));
        out.push_back(ReadInt((*v)[i], item, INT_MIN, INT_MAX));
    }
    return out;
}

std::vector<std::string> DataRow::Strings(const std::string& field,
                                          const std::vector<std::string>& fallback) const {
    const Json* v = Find(field);
    if (!v) return fallback;
    FieldPlace at(*this, field);
    JsonArray(*v, at);
    std::vector<std::string> out;
    out.reserve(v->size());
    for (size_t i = 0; i < v->size(); ++i)
        out.push_back(JsonString((*v)[i], TextPlace(at.Where() + ": item " + std::to_string(i + 1))));
    return out;
}

// Copying the row carries over the document and file name; the rest is replaced. Labels grow with
// depth, as in "row 3 'Bat': field 'drops'", and the head, having no label, gives "field 'drops'".
DataRow DataRow::Sub(const std::string& field) const {
    const Json& v = Required(field);
    if (!v.is_object() && !v.is_array())
        FailField(field, "expected an object or an array, got " + JsonExcerpt(v));
    DataRow sub = *this;
    sub.value_ = &v;
    sub.label_ = label_.empty() ? "field " + Quoted(field) : label_ + ": field " + Quoted(field);
    sub.name_ = field;
    // The key belongs to the table's rows. Left in place, it would let ReadInto silently skip a
    // field of that name inside this nested value.
    sub.key_.clear();
    sub.position_ = 0;
    return sub;
}

// The table's key field gets no exemption here: a caller must list "name" too if rows carry it.
void DataRow::OnlyFields(std::initializer_list<std::string_view> known) const {
    if (!value_->is_object()) Fail("expected an object of fields, got " + JsonExcerpt(*value_));
    for (auto it = value_->begin(); it != value_->end(); ++it) {
        if (IsNote(it.key())) continue;
        bool ok = false;
        for (std::string_view k : known) ok = ok || k == it.key();
        if (!ok) Fail("unknown field " + Quoted(it.key()));
    }
}

std::string DataRow::Text() const {
    return JsonString(*value_, TextPlace(Where()));
}

// Elements can be of any type, so a list of plain texts is read with Text() on each item. Labels
// nest the same way as in Sub.
std::vector<DataRow> DataRow::Items() const {
    JsonArray(*value_, TextPlace(Where()));
    std::vector<DataRow> out;
    out.reserve(value_->size());
    for (size_t i = 0; i < value_->size(); ++i) {
        DataRow item = *this;
        item.value_ = &(*value_)[i];
        item.label_ = (label_.empty() ? "" : label_ + ": ") + "item " + std::to_string(i + 1);
        item.name_.clear();
        item.key_.clear();
        item.position_ = 0;
        out.push_back(std::move(item));
    }
    return out;
}

// Works on a type-erased target: the registered type supplies a reader for each field name. A
// failure can leave the target partly filled, which Record hides by filling a local that the
// exception discards.
void DataRow::ReadInto(const std::type_info& type, void* target,
                       std::initializer_list<std::string_view> required) const {
    auto rec = RecordTypes().find(std::type_index(type));
    if (rec == RecordTypes().end()) Fail("this table's record type is not registered");
    const RecordInfo& info = rec->second;
    if (!value_->is_object()) Fail("expected an object of fields, got " + JsonExcerpt(*value_));
    // Checked before anything is written; a required field holding null counts as present here.
    for (std::string_view r : required)
        if (!value_->contains(r)) FailField(std::string(r), "missing");
    for (auto it = value_->begin(); it != value_->end(); ++it) {
        const std::string& field = it.key();
        if (IsNote(field)) continue;
        auto f = info.fields.find(field);
        if (f == info.fields.end()) {
            // Reached only when the record has no such field. A record that does declare the key
            // field has it read like the others.
            if (field == key_) continue;
            Fail("unknown field " + Quoted(field));
        }
        // A fresh context per field, so leftover deferred references can be blamed on the field
        // that made them. The row's full place stands in for the file name, so errors raised by
        // the reader name the row.
        LoadContext ctx;
        ctx.file = Where();
        ctx.path = {"field " + Quoted(field)};
        f->second.read(target, it.value(), ctx);
        if (!ctx.deferred.empty()) FailField(field, "a table cannot refer to scene objects");
    }
}

// --- DataTable -----------------------------------------------------------------------------------

DataTable DataTable::Load(const std::string& path, const TableShape& shape) {
    return FromDocument(std::make_shared<const Json>(ReadJsonFile(path)), path, shape);
}

DataTable DataTable::Parse(std::string_view text, const std::string& file, const TableShape& shape) {
    return FromDocument(std::make_shared<const Json>(ParseJson(text, file)), file, shape);
}

// Shares the parsed document instead of reading the file again, but repeats the version and row
// checks under the new shape. Needs a table that was loaded or parsed, since a default one has no
// document.
DataTable DataTable::Table(const TableShape& shape) const {
    return FromDocument(doc_, file_, shape);
}

DataTable DataTable::FromDocument(std::shared_ptr<const Json> doc, const std::string& file,
                                  const TableShape& shape) {
    DataTable t;
    t.doc_ = std::move(doc);
    t.file_ = file;
    t.shape_ = shape;
    // The head is set up before any check so that failures can already name the file and context.
    t.head_.doc_ = t.doc_;
    t.head_.value_ = t.doc_.get();
    t.head_.file_ = file;
    t.head_.label_ = shape.context;
    const TextPlace headPlace(t.head_.Where());
    if (!t.doc_->is_object()) headPlace.Fail("the file must hold a JSON object");
    // Checked before the rows, so a file of another version is reported as such and not as a
    // malformed table.
    if (shape.version != 0) JsonVersion(*t.doc_, headPlace, shape.version);

    const Json& rows = t.head_.Required(shape.rows);
    if (!rows.is_array() && !rows.is_object())
        t.head_.FailField(shape.rows, "expected an array or an object of " + Plural(shape.noun) + ", got " +
                                          JsonExcerpt(rows));
    if (rows.empty() && !shape.allowEmpty) t.head_.FailField(shape.rows, "no " + Plural(shape.noun));

    // Position 0 leaves the number out of the label: an array row reads "row 12 'Revolver'", an
    // object member "row 'Revolver'".
    auto add = [&t, &shape](const Json& value, int position, std::string name, bool named) {
        DataRow row;
        row.doc_ = t.doc_;
        row.value_ = &value;
        row.file_ = t.file_;
        row.key_ = shape.key;
        row.position_ = position;
        row.name_ = std::move(name);
        std::string label = shape.noun;
        if (position > 0) label += " " + std::to_string(position);
        if (named) label += " " + Quoted(row.name_);
        row.label_ = Join(shape.context, label);
        if (named) {
            // Stores the index the row is about to get, so this must come before push_back.
            // Indices, unlike pointers, stay right when the table is copied or moved.
            auto [it, fresh] = t.byName_.emplace(row.name_, t.rows_.size());
            if (!fresh)
                row.Fail("the name " + Quoted(row.name_) + " is already used by " + shape.noun + " " +
                         std::to_string(t.rows_[it->second].position_));
        }
        t.rows_.push_back(std::move(row));
    };
    t.rows_.reserve(rows.size());
    // Positions are given after the loop because notes are skipped: members "_info", "bat" and
    // "rat" give bat 1 and rat 2.
    if (rows.is_object()) {
        for (auto it = rows.begin(); it != rows.end(); ++it)
            if (!IsNote(it.key())) add(it.value(), 0, it.key(), true);
        // Members of an object come in name order; their position is that order.
        for (size_t i = 0; i < t.rows_.size(); ++i) t.rows_[i].position_ = int(i) + 1;
    } else {
        for (size_t i = 0; i < rows.size(); ++i) {
            const Json& r = rows[i];
            const int position = int(i) + 1;
            // Without a key field the elements may be any JSON value, and Find cannot reach them
            // by name.
            if (shape.key.empty()) {
                add(r, position, "", false);
                continue;
            }
            const std::string label = Join(shape.context, shape.noun + " " + std::to_string(position));
            // The name is not known yet, so these errors place the row by number alone, as in
            // "level 13, row 4".
            const TextPlace rowPlace(file + ": " + label);
            JsonObject(r, rowPlace);
            auto k = r.find(shape.key);
            if (k == r.end()) rowPlace.Fail("field " + Quoted(shape.key) + ": missing");
            // An integer key becomes its decimal text: 7 is found by Get("7") and clashes with a
            // row named "7". A fraction or a bool is refused.
            std::string name;
            if (k->is_string())
                name = k->get<std::string>();
            else if (k->is_number_integer())
                name = std::to_string(
                    JsonInteger(*k, TextPlace(rowPlace.Where() + ": field " + Quoted(shape.key))));
            else
                rowPlace.Fail("field " + Quoted(shape.key) + ": expected a name, got " + JsonExcerpt(*k));
            if (name.empty()) rowPlace.Fail("field " + Quoted(shape.key) + ": empty name");
            add(r, position, std::move(name), true);
        }
    }
    return t;
}

// The pointer leads into this table's own rows, so it is valid only as long as the table is.
const DataRow* DataTable::Find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &rows_[it->second];
}

const DataRow& DataTable::Get(const std::string& name) const {
    const DataRow* r = Find(name);
    // Reported through the head, so the message carries the shape's context: "file: level 13: no
    // row 'Bat'".
    if (!r) head_.Fail("no " + shape_.noun + " " + Quoted(name));
    return *r;
}

}  // namespace ls
