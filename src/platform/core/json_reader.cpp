/*
 * Reads JSON and hands out checked values, turning bad input into a ContentError that names the
 * file and the place inside it. Text first passes a nesting check, then the library's parser. The
 * free functions test the type and range of one value and report through a JsonPlace. JsonIn ties
 * a value to its shared document, file name and chain of parent nodes, so each step down by key or
 * index gives a new JsonIn that knows its own place. A failed check throws, so the code after it
 * can rely on the value.
 */
#include "platform/core/json_reader.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/log.h"

namespace ls {

namespace {

// The longest excerpt of a value shown in a message, in bytes.
constexpr size_t kExcerptMax = 40;

// Line and column of a byte offset, for nesting errors (the parser reports its own).
std::string LineColumn(std::string_view text, size_t at) {
    size_t line = 1, col = 1;
    for (size_t i = 0; i < at && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            col = 1;
        } else {
            ++col;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(col);
}

// Refuses nesting deeper than the limit before the parser builds anything: no later walk over
// the value (merging, building, printing) can then run out of stack.
void CheckDepth(std::string_view text, const std::string& file) {
    // Only depth is tracked; whether brackets pair up is left to the parser. Brackets inside
    // strings do not count, and a backslash skips the next character so that an escaped quote does
    // not end the string.
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Exactly kJsonMaxDepth levels are still accepted.
            if (++depth > kJsonMaxDepth)
                throw ContentError(file + ": not valid JSON: nested deeper than " +
                                   std::to_string(kJsonMaxDepth) + " levels at " + LineColumn(text, i));
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
}

// Writes the value in compact form but stops descending once out has passed kExcerptMax, so a huge
// document costs little. The result may run over the limit, as closing brackets are still added;
// JsonExcerpt trims it.
void AppendExcerpt(const Json& j, std::string& out) {
    if (out.size() > kExcerptMax) return;
    auto dumpString = [](const std::string& s) {
        // Keeps one byte more than the limit, so that a long string still overruns it and gets its
        // dots. The cut may split a UTF-8 character; the replace handler substitutes it where the
        // default would throw.
        return Json(s.substr(0, kExcerptMax + 1)).dump(-1, ' ', false, Json::error_handler_t::replace);
    };
    if (j.is_object()) {
        out += '{';
        bool first = true;
        for (auto it = j.begin(); it != j.end() && out.size() <= kExcerptMax; ++it) {
            if (!first) out += ", ";
            first = false;
            out += dumpString(it.key()) + ": ";
            AppendExcerpt(it.value(), out);
        }
        out += '}';
    } else if (j.is_array()) {
        out += '[';
        bool first = true;
        for (auto it = j.begin(); it != j.end() && out.size() <= kExcerptMax; ++it) {
            if (!first) out += ", ";
            first = false;
            AppendExcerpt(*it, out);
        }
        out += ']';
    } else if (j.is_string()) {
        out += dumpString(j.get_ref<const std::string&>());
    } else {
        out += j.dump();
    }
}

// A stream prints 0 and 1 as such, where std::to_string would give 0.000000 and 1.000000.
std::string RangeText(double lo, double hi) {
    std::ostringstream s;
    s << lo << " to " << hi;
    return s.str();
}

}  // namespace

std::string JoinPlace(const std::string& file, const std::vector<std::string>& entries) {
    // A deep place keeps its first and last entries: "file: a > b > ... > y > z".
    constexpr size_t kHead = 3, kTail = 4;
    std::string w = file;
    for (size_t i = 0; i < entries.size(); ++i) {
        // Shortens from nine entries on: a to i becomes "a > b > c > ... > f > g > h > i". With
        // eight, the dots would stand for a single entry, so all are shown.
        if (entries.size() > kHead + kTail + 1 && i >= kHead && i < entries.size() - kTail) {
            if (i == kHead) w += " > ...";
            continue;
        }
        w += (i == 0 ? ": " : " > ") + entries[i];
    }
    return w;
}

Json ParseJson(std::string_view text, const std::string& file) {
    CheckDepth(text, file);
    try {
        return Json::parse(text);
    } catch (const Json::exception& e) {  // syntax errors, and numbers too big for a double
        // The library's message starts with its own exception tag; keep only the description.
        std::string what = e.what();
        if (auto pos = what.find("] "); pos != std::string::npos) what = what.substr(pos + 2);
        // 157 characters and three dots make 160.
        if (what.size() > 160) what = what.substr(0, 157) + "...";
        throw ContentError(file + ": not valid JSON: " + what);
    }
}

std::string ReadTextFile(const std::string& path) {
    std::error_code ec;
    // Opening a directory as a stream succeeds on some platforms and fails only on reading, so the
    // kind is checked first. With ec the check returns false on an error instead of throwing a
    // filesystem exception, and the caller sees just ContentError.
    if (path.empty() || !std::filesystem::is_regular_file(path, ec))
        throw ContentError((path.empty() ? std::string("(empty file name)") : path) + ": cannot open file");
    // Binary mode keeps the bytes as they are, with no conversion of line ends.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError(path + ": cannot open file");
    std::ostringstream s;
    s << in.rdbuf();
    // Tests the input stream only. An empty file sets the fail bit of s, not of in, and is
    // returned as empty text.
    if (in.bad()) throw ContentError(path + ": cannot read file");
    return s.str();
}

Json ReadJsonFile(const std::string& path) {
    return ParseJson(ReadTextFile(path), path);
}

std::string JsonExcerpt(const Json& j) {
    std::string out;
    AppendExcerpt(j, out);
    // Cuts to 37 bytes plus three dots, 40 in all.
    if (out.size() > kExcerptMax) out = out.substr(0, kExcerptMax - 3) + "...";
    return out;
}

std::string JsonTypeWord(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::boolean:
            return "a bool";
        case Json::value_t::binary:
            return "binary data";
        case Json::value_t::discarded:
            return "nothing";
        // Signed, unsigned and floating values share this word.
        default:
            return "a number";
    }
}

// Does not return. The checks below count on that: they go on to read the value with no else
// branch.
void JsonPlace::Fail(const std::string& message) const {
    throw ContentError(Where() + ": " + message);
}

std::string JsonPath::Where() const {
    return JoinPlace(file, path);
}

// Bounds are inclusive. Floating values pass when they are whole: 3e2 gives 300, 2.5 is refused.
long long JsonInteger(const Json& j, const JsonPlace& at, long long lo, long long hi) {
    auto refuse = [&] {
        at.Fail("expected an integer from " + std::to_string(lo) + " to " + std::to_string(hi) + ", got " +
                JsonExcerpt(j));
    };
    long long v = 0;
    // Tested before is_number_integer, which is true for unsigned values as well.
    if (j.is_number_unsigned()) {
        auto u = j.get<unsigned long long>();
        // A larger value would not survive the cast to long long and could slip past the range
        // check below as another number.
        if (u > static_cast<unsigned long long>(LLONG_MAX)) refuse();
        v = static_cast<long long>(u);
    } else if (j.is_number_integer()) {
        v = j.get<long long>();
    } else if (j.is_number_float()) {
        // The checks must come before the cast, which is undefined for a double outside the
        // target's range. 9.2e18 lies a little below 2^63, about 9.223e18.
        double d = j.get<double>();
        // 2^63 is the first double beyond long long.
        if (!std::isfinite(d) || d != std::floor(d) || d < -9.2e18 || d > 9.2e18) refuse();
        v = static_cast<long long>(d);
    } else {
        refuse();
    }
    if (v < lo || v > hi) refuse();
    return v;
}

int JsonInt(const Json& j, const JsonPlace& at, int lo, int hi) {
    // The narrowing loses nothing, as the result lies between two ints.
    return static_cast<int>(JsonInteger(j, at, lo, hi));
}

double JsonNumber(const Json& j, const JsonPlace& at, double lo, double hi) {
    if (!j.is_number()) at.Fail("expected a number, got " + JsonExcerpt(j));
    double d = j.get<double>();
    if (!std::isfinite(d) || d < lo || d > hi)
        at.Fail("expected a number from " + RangeText(lo, hi) + ", got " + JsonExcerpt(j));
    return d;
}

float JsonFloat(const Json& j, const JsonPlace& at, double lo, double hi) {
    // The range is checked on the double; rounding to float comes afterwards.
    return static_cast<float>(JsonNumber(j, at, lo, hi));
}

bool JsonBool(const Json& j, const JsonPlace& at) {
    if (!j.is_boolean()) at.Fail("expected true or false, got " + JsonExcerpt(j));
    return j.get<bool>();
}

std::string JsonString(const Json& j, const JsonPlace& at) {
    if (!j.is_string()) at.Fail("expected a string, got " + JsonExcerpt(j));
    return j.get<std::string>();
}

// Returns the very value it was given, so the reference lives only as long as j does.
const Json& JsonArray(const Json& j, const JsonPlace& at) {
    if (!j.is_array()) at.Fail("expected an array, got " + JsonExcerpt(j));
    return j;
}

const Json& JsonObject(const Json& j, const JsonPlace& at) {
    if (!j.is_object()) at.Fail("expected an object, got " + JsonExcerpt(j));
    return j;
}

void JsonOnlyKeys(const Json& j, const JsonPlace& at, std::initializer_list<std::string_view> known) {
    JsonObject(j, at);
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        // Allowed in every object checked here, so that data files can carry remarks.
        if (key == "comment") continue;
        bool ok = false;
        for (auto k : known) ok = ok || k == key;
        if (!ok)
            at.Fail("unknown key '" + (key.size() > kExcerptMax ? key.substr(0, kExcerptMax) + "..." : key) +
                    "'");
    }
}

void JsonVersion(const Json& j, const JsonPlace& at, int expected) {
    if (!j.is_object()) at.Fail("the file must hold a JSON object");
    auto it = j.find("version");
    // A version written as 1.0 is refused, unlike in JsonInteger, because it is stored as a
    // floating value.
    if (it == j.end() || !it->is_number_integer()) at.Fail("missing integer 'version'");
    // Compared at full width: read as an int, 4294967297 could wrap to 1 and pass for version 1.
    if (!(it->is_number_unsigned()
              ? it->get<unsigned long long>() == static_cast<unsigned long long>(expected)
              : it->get<long long>() == expected))
        at.Fail("unsupported version " + JsonExcerpt(*it) + " (expected " + std::to_string(expected) + ")");
}

// --- JsonIn --------------------------------------------------------------------------------------

JsonIn JsonIn::File(const std::string& path) {
    auto doc = std::make_shared<const Json>(ReadJsonFile(path));
    // Taken before doc is moved from, which leaves it null. The Json itself stays where it is on
    // the heap, so the pointer holds.
    const Json* v = doc.get();
    return JsonIn(std::move(doc), v, std::make_shared<const std::string>(path), nullptr);
}

// Like File, but from memory; the file name serves for messages only.
JsonIn JsonIn::Text(std::string_view text, const std::string& file) {
    auto doc = std::make_shared<const Json>(ParseJson(text, file));
    const Json* v = doc.get();
    return JsonIn(std::move(doc), v, std::make_shared<const std::string>(file), nullptr);
}

// Owns no document: the caller must keep value alive for as long as this JsonIn or one taken from
// it is in use.
JsonIn JsonIn::View(const Json& value, const std::string& file, const std::vector<std::string>& path) {
    std::shared_ptr<const Node> node;
    // Each node holds its parent, so after the loop node is the innermost entry and keeps the
    // whole chain alive.
    for (auto& p : path) node = std::make_shared<const Node>(Node{node, p, false});
    return JsonIn(nullptr, &value, std::make_shared<const std::string>(file), std::move(node));
}

// Nodes point upwards, so the chain is collected from the inside out and read backwards. An
// element joins the entry before it: "items", "[2]" and "name" become "items[2] > name". An
// element of a top-level array has no entry to join and stands alone.
std::string JsonIn::Where() const {
    std::vector<const Node*> chain;
    for (const Node* n = node_.get(); n; n = n->parent.get()) chain.push_back(n);
    std::vector<std::string> entries;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if ((*it)->element && !entries.empty())
            entries.back() += (*it)->entry;
        else
            entries.push_back((*it)->entry);
    }
    return JoinPlace(*file_, entries);
}

// The child shares the document and file name, so one read from File or Text stays usable after
// its parent JsonIn is gone.
JsonIn JsonIn::Child(const Json& value, std::string entry, bool element) const {
    return JsonIn(doc_, &value, file_, std::make_shared<const Node>(Node{node_, std::move(entry), element}));
}

bool JsonIn::Has(const std::string& key) const {
    // A value that is not an object is an error here, not a plain false.
    JsonObject(*value_, *this);
    return value_->contains(key);
}

JsonIn JsonIn::operator[](const std::string& key) const {
    JsonObject(*value_, *this);
    auto it = value_->find(key);
    // Reported at the place of this object, since the missing member has none of its own.
    if (it == value_->end()) Fail("missing '" + key + "'");
    return Child(*it, key, false);
}

// Empty only when the key is absent. A key that holds null is found, and it is up to the caller's
// next check to accept or refuse it.
std::optional<JsonIn> JsonIn::Find(const std::string& key) const {
    JsonObject(*value_, *this);
    auto it = value_->find(key);
    if (it == value_->end()) return std::nullopt;
    return Child(*it, key, false);
}

// Lists every key, including "comment", which JsonOnlyKeys lets through; callers that treat keys
// as data have to skip it themselves.
std::vector<std::pair<std::string, JsonIn>> JsonIn::Members() const {
    JsonObject(*value_, *this);
    std::vector<std::pair<std::string, JsonIn>> out;
    for (auto it = value_->begin(); it != value_->end(); ++it)
        out.emplace_back(it.key(), Child(*it, it.key(), false));
    return out;
}

size_t JsonIn::Size() const {
    // The library would also give a size for objects and single values; here only arrays have one.
    JsonArray(*value_, *this);
    return value_->size();
}

JsonIn JsonIn::operator[](size_t index) const {
    JsonArray(*value_, *this);
    // Must precede the access: on a const array the library does not check the index, and one past
    // the end is undefined.
    if (index >= value_->size()) Fail("missing element [" + std::to_string(index) + "]");
    return Child((*value_)[index], "[" + std::to_string(index) + "]", true);
}

std::vector<JsonIn> JsonIn::Elements() const {
    JsonArray(*value_, *this);
    std::vector<JsonIn> out;
    out.reserve(value_->size());
    for (size_t i = 0; i < value_->size(); ++i)
        out.push_back(Child((*value_)[i], "[" + std::to_string(i) + "]", true));
    return out;
}

// The fallback covers an absent key only and is returned without a range check, so it may lie
// outside lo to hi as a marker. A value that is present goes through Int with the bounds. The
// other Or methods follow the same pattern.
int JsonIn::IntOr(const std::string& key, int fallback, int lo, int hi) const {
    auto m = Find(key);
    return m ? m->Int(lo, hi) : fallback;
}

double JsonIn::NumberOr(const std::string& key, double fallback, double lo, double hi) const {
    auto m = Find(key);
    return m ? m->Number(lo, hi) : fallback;
}

float JsonIn::FloatOr(const std::string& key, float fallback, double lo, double hi) const {
    auto m = Find(key);
    return m ? m->Float(lo, hi) : fallback;
}

bool JsonIn::BoolOr(const std::string& key, bool fallback) const {
    auto m = Find(key);
    return m ? m->Bool() : fallback;
}

// An empty string in the file counts as present and is returned instead of the fallback.
std::string JsonIn::StringOr(const std::string& key, const std::string& fallback) const {
    auto m = Find(key);
    return m ? m->String() : fallback;
}

}  // namespace ls
