// The JSON reader: typed reads with ranges, places in messages, limits on nesting and excerpts.
#include "platform/core/json_reader.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"

using namespace ls;

namespace {

// "(no error)" contains none of the texts the cases look for, so a read that wrongly succeeds
// fails the comparison. Exceptions of other types pass through and fail the test.
std::string ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const ContentError& e) {
        return e.what();
    }
    return "(no error)";
}

}  // namespace

TEST(JsonReader, TypedReadsNameTheEntryAndRefuseWhatDoesNotFit) {
    // The second entry holds what the reads must refuse: 4294967297 exceeds a 32-bit int, 1e39 is
    // a valid double but lies beyond float's largest value of about 3.4e38, and 1 is not a
    // boolean.
    const std::string text = R"({"version": 1, "things": [
        {"name": "a", "count": 3, "speed": 2.5, "on": true},
        {"name": "b", "count": 4294967297, "speed": 1e39, "on": 1, "extra": 0}]})";
    JsonIn doc = JsonIn::Text(text, "things.json");
    doc.Version(1);
    JsonIn a = doc["things"][size_t{0}];
    EXPECT_EQ(a["name"].String(), "a");
    EXPECT_EQ(a["count"].Int(0, 10), 3);
    EXPECT_FLOAT_EQ(a.FloatOr("speed", 1, 0, 50), 2.5f);
    EXPECT_FLOAT_EQ(a.FloatOr("absent", 7, 0, 50), 7.0f);
    EXPECT_TRUE(a.BoolOr("on", false));
    EXPECT_EQ(a.IntOr("absent", 9), 9);
    EXPECT_FALSE(a.Find("absent").has_value());

    JsonIn b = doc["things"].Elements()[1];
    // Reads are stored as functions and run in the loop below, where each message must contain the
    // expected part. 1e400 fails while parsing because no double can hold it, unlike 1e39, which
    // parses and fails in Float. With 64 levels allowed, the 65th bracket is the first refused,
    // hence column 65. "/tmp" is a directory and must be reported like a file that cannot be
    // opened.
    struct Case {
        std::function<void()> read;
        const char* expect;
    } cases[] = {
        {[&] { b["count"].Int(); }, "things.json: things[1] > count: expected an integer from"},
        {[&] { b["speed"].Float(); }, "things.json: things[1] > speed: expected a number from"},
        {[&] { b["on"].Bool(); }, "things[1] > on: expected true or false, got 1"},
        {[&] { b["name"].Int(); }, "things[1] > name: expected an integer from"},
        {[&] { b["missing"]; }, "things[1]: missing 'missing'"},
        {[&] {
             // "extra" is the one key of this entry left out of the list.
             b.OnlyKeys({"name", "count", "speed", "on"});
         },
         "things[1]: unknown key 'extra'"},
        {[&] { doc["things"][size_t{5}]; }, "things: missing element [5]"},
        {[&] { doc["version"].Elements(); }, "version: expected an array, got 1"},
        {[&] { a["count"].Int(5, 10); }, "count: expected an integer from 5 to 10, got 3"},
        {[&] { JsonIn::Text(R"({"version": 2})", "v.json").Version(1); }, "v.json: unsupported version 2"},
        {[&] { JsonIn::Text(R"({"version": 4294967297})", "v.json").Version(1); }, "unsupported version"},
        {[&] { JsonIn::Text("[1e400]", "n.json"); }, "n.json: not valid JSON: number overflow"},
        {[&] { JsonIn::Text("{\"a\": ", "t.json"); }, "t.json: not valid JSON: "},
        {[&] { JsonIn::Text(std::string(100000, '[') + std::string(100000, ']'), "d.json"); },
         "d.json: not valid JSON: nested deeper than 64 levels at line 1, column 65"},
        {[&] { JsonIn::File("/nonexistent/x.json"); }, "/nonexistent/x.json: cannot open file"},
        {[&] { JsonIn::File("/tmp"); }, "/tmp: cannot open file"},
        {[&] { JsonIn::File(""); }, "cannot open file"},
    };
    for (auto& c : cases) {
        std::string m = ErrorOf(c.read);
        EXPECT_NE(m.find(c.expect), std::string::npos) << m;
        EXPECT_EQ(m.find('\n'), std::string::npos) << m;
    }
}

TEST(JsonReader, ExcerptsStayShortForAnyValue) {
    Json deep = Json::array();
    Json* cur = &deep;
    // Each new array goes into the innermost one so far, and cur moves into it. An array gets no
    // second element, so the pointer stays valid while the nesting grows.
    for (int i = 0; i < 100000; ++i) {
        cur->push_back(Json::array());
        cur = &cur->back();
    }
    Json wide = Json::object();
    for (int i = 0; i < 1000; ++i) wide["key" + std::to_string(i)] = std::string(100, 'v');
    // One value is too deep and the other too wide. The limit of 40 characters includes the
    // closing dots.
    for (const Json* j : {&deep, &wide}) {
        std::string e = JsonExcerpt(*j);
        EXPECT_LE(e.size(), 40u) << e;
        EXPECT_EQ(e.substr(e.size() - 3), "...") << e;
    }
    // A value that fits is shown whole, without dots.
    EXPECT_EQ(JsonExcerpt(Json::parse(R"({"a": [1, 2]})")), R"({"a": [1, 2]})");
    std::string m = ErrorOf([&] { JsonInt(deep, JsonPath("f.json", {"x"})); });
    EXPECT_NE(m.find("f.json: x: expected an integer"), std::string::npos) << m;
    // Written out in full, deep would take more than 200,000 brackets, so the bound shows that the
    // message carries an excerpt.
    EXPECT_LT(m.size(), 200u);
}
