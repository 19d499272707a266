#pragma once
// The one way the game reads JSON. Every parse, type and range error becomes a ContentError
// whose one-line message names the file and the entry ("file: entries[3] > count: expected an
// integer from 0 to 100, got 250"), quoting at most a short excerpt of the bad value. Nothing
// of the JSON library's own exceptions leaves this file.
//
// Whole files, with a place carried along (the usual way):
//
//   JsonIn doc = JsonIn::File(assetDir + "/data/things.json");
//   doc.Version(1);                                 // "version": 1 required
//   doc.OnlyKeys({"version", "things"});            // "comment" is always allowed
//   for (const JsonIn& e : doc["things"].Elements()) {   // "missing 'things'", "expected an array"
//       std::string name = e["name"].String();       // required member
//       int count = e.IntOr("count", 1, 0, 100);     // optional member with its default and range
//       float speed = e.FloatOr("speed", 2.5f, 0, 50);
//       if (auto tint = e.Find("tint")) ReadTint(*tint);   // optional member, no default
//   }
//
// Values held elsewhere (a parsed document, a registry field) use the free functions with a
// JsonPlace that says where the value sits (LoadContext is one; JsonPath is a plain one):
//
//   JsonPath at{file, {"voices[2]", "gain"}};
//   float g = JsonFloat(value, at, 0, 4);
//
// Limits: nesting deeper than kJsonMaxDepth is refused at parse time (so no later recursion can
// run out of stack); numbers beyond the range of a double (1e400) are parse errors; floats must
// be finite and, unless a field gives its own range, within +-kJsonFloatLimit; integers must fit
// their range exactly (4294967297 is not an int, 2.0 is 2, 2.5 is refused).
#include <climits>
#include <initializer_list>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ls {

using Json = nlohmann::json;

/// Deepest nesting of arrays and objects any file may have.
inline constexpr int kJsonMaxDepth = 64;
/// Default bound of a float's magnitude (positions, sizes, masses, speeds, times).
inline constexpr double kJsonFloatLimit = 1e6;
/// Default bound of a double's magnitude (long game times).
inline constexpr double kJsonDoubleLimit = 1e12;

/// Parses a JSON text. file only names it in messages: "file: not valid JSON: <what, where>".
Json ParseJson(std::string_view text, const std::string& file);
/// Reads a whole file as text: "path: cannot open file" for a missing, unreadable or non-regular
/// file (a folder, a FIFO is not waited on).
std::string ReadTextFile(const std::string& path);
/// ReadTextFile and ParseJson.
Json ReadJsonFile(const std::string& path);

/// A one-line excerpt of a value, at most about 40 characters, safe for values of any depth.
std::string JsonExcerpt(const Json& j);
/// A value's JSON type in words: "a string", "an array", "null" ...
std::string JsonTypeWord(const Json& j);

/// Where a value is read from, for messages.
class JsonPlace {
  public:
    virtual ~JsonPlace() = default;
    /// "file" or "file: entry > entry"
    virtual std::string Where() const = 0;
    /// Throws ContentError("<Where()>: <message>").
    [[noreturn]] void Fail(const std::string& message) const;
};

/// "file: a > b > c"; a long list keeps its first and last entries around "...".
std::string JoinPlace(const std::string& file, const std::vector<std::string>& entries);

/// A place as a file name and a list of entries (pushed and popped while walking).
class JsonPath : public JsonPlace {
  public:
    JsonPath() = default;
    explicit JsonPath(std::string f, std::vector<std::string> p = {})
        : file(std::move(f)), path(std::move(p)) {}
    std::string file;
    std::vector<std::string> path;
    std::string Where() const override;
};

// --- typed reads of one value (each fails through the place) -----------------------------------

/// An integer within [lo, hi]; a float with an integral value is accepted.
long long JsonInteger(const Json& j, const JsonPlace& at, long long lo = LLONG_MIN, long long hi = LLONG_MAX);
int JsonInt(const Json& j, const JsonPlace& at, int lo = INT_MIN, int hi = INT_MAX);
/// A finite number within [lo, hi].
double JsonNumber(const Json& j, const JsonPlace& at, double lo = -kJsonDoubleLimit,
                  double hi = kJsonDoubleLimit);
float JsonFloat(const Json& j, const JsonPlace& at, double lo = -kJsonFloatLimit,
                double hi = kJsonFloatLimit);
bool JsonBool(const Json& j, const JsonPlace& at);
std::string JsonString(const Json& j, const JsonPlace& at);
/// The value itself, checked to be an array / an object.
const Json& JsonArray(const Json& j, const JsonPlace& at);
const Json& JsonObject(const Json& j, const JsonPlace& at);
/// Fails on any key of the object not in known ("comment" is always allowed).
void JsonOnlyKeys(const Json& j, const JsonPlace& at, std::initializer_list<std::string_view> known);
/// Requires an object with an integer "version" equal to expected.
void JsonVersion(const Json& j, const JsonPlace& at, int expected = 1);

/// A JSON value together with its place; cheap to copy, keeps the parsed document alive.
class JsonIn : public JsonPlace {
  public:
    /// Parses a file; the place is the path.
    static JsonIn File(const std::string& path);
    /// Parses a text; the place is file.
    static JsonIn Text(std::string_view text, const std::string& file);
    /// Wraps a value held by the caller (it must outlive the reader); the place is file, entries.
    static JsonIn View(const Json& value, const std::string& file, const std::vector<std::string>& path = {});

    std::string Where() const override;
    const Json& raw() const { return *value_; }

    bool IsNull() const { return value_->is_null(); }
    bool IsObject() const { return value_->is_object(); }
    bool IsArray() const { return value_->is_array(); }
    bool IsString() const { return value_->is_string(); }
    bool IsNumber() const { return value_->is_number(); }
    bool IsBool() const { return value_->is_boolean(); }

    // Members of an object (each fails "expected an object" on anything else).
    bool Has(const std::string& key) const;
    /// A required member: fails "missing 'key'".
    JsonIn operator[](const std::string& key) const;
    /// An optional member: empty when absent.
    std::optional<JsonIn> Find(const std::string& key) const;
    /// Members in key order.
    std::vector<std::pair<std::string, JsonIn>> Members() const;
    void OnlyKeys(std::initializer_list<std::string_view> known) const {
        JsonOnlyKeys(*value_, *this, known);
    }
    void Version(int expected = 1) const { JsonVersion(*value_, *this, expected); }

    // Elements of an array (each fails "expected an array" on anything else).
    size_t Size() const;
    JsonIn operator[](size_t index) const;
    std::vector<JsonIn> Elements() const;

    // This value, typed.
    long long Integer(long long lo = LLONG_MIN, long long hi = LLONG_MAX) const {
        return JsonInteger(*value_, *this, lo, hi);
    }
    int Int(int lo = INT_MIN, int hi = INT_MAX) const { return JsonInt(*value_, *this, lo, hi); }
    double Number(double lo = -kJsonDoubleLimit, double hi = kJsonDoubleLimit) const {
        return JsonNumber(*value_, *this, lo, hi);
    }
    float Float(double lo = -kJsonFloatLimit, double hi = kJsonFloatLimit) const {
        return JsonFloat(*value_, *this, lo, hi);
    }
    bool Bool() const { return JsonBool(*value_, *this); }
    std::string String() const { return JsonString(*value_, *this); }

    // Optional members with their defaults (the default is used when the key is absent).
    int IntOr(const std::string& key, int fallback, int lo = INT_MIN, int hi = INT_MAX) const;
    double NumberOr(const std::string& key, double fallback, double lo = -kJsonDoubleLimit,
                    double hi = kJsonDoubleLimit) const;
    float FloatOr(const std::string& key, float fallback, double lo = -kJsonFloatLimit,
                  double hi = kJsonFloatLimit) const;
    bool BoolOr(const std::string& key, bool fallback) const;
    std::string StringOr(const std::string& key, const std::string& fallback) const;

  private:
    struct Node {
        std::shared_ptr<const Node> parent;
        std::string entry;
        bool element = false;  // "[3]" joins its parent entry without a separator
    };
    JsonIn(std::shared_ptr<const Json> doc, const Json* value, std::shared_ptr<const std::string> file,
           std::shared_ptr<const Node> node)
        : doc_(std::move(doc)), value_(value), file_(std::move(file)), node_(std::move(node)) {}
    JsonIn Child(const Json& value, std::string entry, bool element) const;

    std::shared_ptr<const Json> doc_;  // null for a view
    const Json* value_;
    std::shared_ptr<const std::string> file_;
    std::shared_ptr<const Node> node_;
};

}  // namespace ls
