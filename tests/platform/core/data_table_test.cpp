// Designer tables: rows in file order and by name, defaults at the point of reading, rows read into
// records, and one-line errors naming file, row and field.
#include "platform/core/data_table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace ls {
namespace {

// The initial values of price and weight are not zero, so a member that kept its own value can be
// told from one that was zeroed.
struct ShopRow {
    std::string name;
    int price = 5;
    float weight = 1;
    bool single = false;
    std::vector<int> slots;
};

LS_RECORD(ShopRow) {
    t.Field("name", &ShopRow::name);
    t.Field("price", &ShopRow::price);
    t.Field("weight", &ShopRow::weight);
    t.Field("single", &ShopRow::single);
    t.Field("slots", &ShopRow::slots);
}

struct PriceOnly {
    int price = 0;
};

LS_RECORD(PriceOnly) {
    t.Field("price", &PriceOnly::price);
}

// "_note" has no member in ShopRow, yet Revolver is read as a record below without an unknown
// field error. "tip" has none either, and Granata is read field by field.
const char* const kShop = R"({"version": 1, "comment": "three rows",
    "rows": [
      {"name": "Revolver", "price": 15, "slots": [1, 2], "_note": "the first gun"},
      {"name": "Byta", "weight": 2.5, "single": true},
      {"name": "Granata", "price": 40, "tip": "throw it"}]})";

TEST(DataTable, RowsInOrderByNameWithDefaultsAndRecords) {
    const DataTable t = DataTable::Parse(kShop, "assets/data/shop.json");
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].Name(), "Revolver");
    // Positions count from 1 while the index counts from 0, so t[2] is row 3. Error messages use
    // the same count.
    EXPECT_EQ(t[2].Position(), 3);
    EXPECT_EQ(t.Get("Byta").Position(), 2);
    // Find answers null for a name that no row has; Get throws instead, as the bad tables below
    // show.
    EXPECT_EQ(t.Find("Pistol"), nullptr);

    const DataRow& bat = t.Get("Byta");
    // 30 differs from ShopRow's 5 on purpose: the same absent price reads as 30 here and as 5
    // through the record further down.
    EXPECT_EQ(bat.Int("price", 30), 30);  // absent: the default given here
    EXPECT_FLOAT_EQ(bat.Float("weight", 1), 2.5f);
    EXPECT_TRUE(bat.Bool("single", false));
    EXPECT_EQ(bat.String("tip", "none"), "none");
    EXPECT_EQ(t.Get("Revolver").Ints("slots"), (std::vector<int>{1, 2}));
    EXPECT_EQ(t.Get("Granata").String("tip"), "throw it");

    // Records: members the row leaves out keep their initial values.
    const ShopRow r = t.Get("Revolver").Record<ShopRow>();
    EXPECT_EQ(r.name, "Revolver");
    EXPECT_EQ(r.price, 15);
    EXPECT_FLOAT_EQ(r.weight, 1);
    EXPECT_EQ(r.slots, (std::vector<int>{1, 2}));
    EXPECT_EQ(bat.Record<ShopRow>().price, 5);
    // The key field is the table's: a record without a "name" member still reads the row.
    const DataTable prices =
        DataTable::Parse(R"({"version": 1, "rows": [{"name": "A", "price": 3}]})", "p.json");
    EXPECT_EQ(prices.Get("A").Record<PriceOnly>().price, 3);
}

TEST(DataTable, ObjectRowsAndUnnamedRowsAndFilesOnDisk) {
    // Here the rows are an object, so each key serves as the row's name. The noun replaces "row"
    // in messages, which gives "font 'Default'" below.
    const DataTable fonts = DataTable::Parse(
        R"({"version": 1, "fonts": {"Mono": ["m.ttf"], "Default": ["a.ttf", {"file": "b.ttc", "index": 2}]}})",
        "fonts.json", {.rows = "fonts", .noun = "font"});
    const DataRow& def = fonts.Get("Default");
    // Items splits a row that is an array into one row per element. The first is a bare string,
    // read with Text, and the second an object, read by field.
    const std::vector<DataRow> files = def.Items();
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].Text(), "a.ttf");
    EXPECT_EQ(files[1].Int("index", 0), 2);
    try {
        files[1].Text();
        // Reached only when Text did not throw. A recorded failure raises no ContentError, so the
        // handler below is not entered by mistake.
        ADD_FAILURE();
    } catch (const ContentError& e) {
        EXPECT_STREQ(
            e.what(),
            "fonts.json: font 'Default': item 2: expected a string, got {\"file\": \"b.ttc\", \"index\": 2}");
    }

    // With an empty key the rows need no name, so two identical entries load without a missing or
    // duplicate name error. Such a row is told apart in messages by its position, after the
    // context: "level 4, entry 2".
    const DataTable entries = DataTable::Parse(
        R"({"version": 1, "level": 4, "entries": [{"kind": 2}, {"kind": 2}]})", "level_4.json",
        {.rows = "entries", .key = "", .noun = "entry", .context = "level 4"});
    EXPECT_EQ(entries.size(), 2u);
    // Head reads the fields that stand beside the rows, here "level" at the top of the file.
    EXPECT_EQ(entries.Head().Int("level"), 4);
    EXPECT_EQ(entries[1].Where(), "level_4.json: level 4, entry 2");

    const auto dir = std::filesystem::temp_directory_path() / "ls_data_table_test";
    std::filesystem::create_directories(dir);
    // The stream is a temporary and closes at the end of the statement, so the whole text is on
    // disk before Load opens the file.
    std::ofstream(dir / "shop.json") << kShop;
    // The data directory is shared by the whole process, so it is put back afterwards; otherwise
    // later tests would look in a folder that has been removed.
    const std::string before = DataDirectory();
    SetDataDirectory(dir.string());
    EXPECT_EQ(DataTable::Load(DataPath("shop.json")).Get("Granata").Int("price"), 40);
    SetDataDirectory(before);
    std::filesystem::remove_all(dir);
}

// One loop serves two kinds of case. Without a read function Parse itself must throw; with one the
// table must load and the read must throw. To add a case, choose between them by where the error
// should arise.
TEST(DataTable, BadTablesNameFileRowAndField) {
    struct Case {
        const char* name;
        std::string text;
        std::function<void(const DataTable&)> read;  // what the game reads; null: loading fails
        std::string message;
    };
    const std::string f = "assets/data/shop.json: ";
    auto rows = [](const std::string& r) { return R"({"version": 1, "rows": [)" + r + "]}"; };
    // Item1 to Item11 come first, which makes Revolver row 12. The expected message then proves
    // that the position is counted across the table and given together with the name.
    const std::string twelve = [] {
        std::string r;
        for (int i = 1; i < 12; ++i) r += R"({"name": "Item)" + std::to_string(i) + R"("},)";
        return r + R"({"name": "Revolver", "price": "15"})";
    }();
    // 4294967297 is 2^32 + 1 and would become 1 if cut to 32 bits, so the range has to be checked
    // before the value is narrowed. The price of -3 fits an int and fails only against the 0 to
    // 999 that the caller passes.
    const Case cases[] = {
        {"a text for an integer", rows(twelve), [](const DataTable& t) { t.Get("Revolver").Int("price", 0); },
         f + "row 12 'Revolver': field 'price': expected an integer, got \"15\""},
        {"a fraction for an integer", rows(R"({"name": "A", "price": 1.5})"),
         [](const DataTable& t) { t[0].Int("price"); },
         f + "row 1 'A': field 'price': expected an integer, got 1.5"},
        {"an integer beyond int", rows(R"({"name": "A", "price": 4294967297})"),
         [](const DataTable& t) { t[0].Int("price"); },
         f + "row 1 'A': field 'price': expected an integer from -2147483648 to 2147483647, got 4294967297"},
        {"outside its range", rows(R"({"name": "A", "price": -3})"),
         [](const DataTable& t) { t[0].IntIn("price", 0, 999, 0); },
         f + "row 1 'A': field 'price': expected an integer from 0 to 999, got -3"},
        {"a required field missing", rows(R"({"name": "A"})"),
         [](const DataTable& t) { t[0].String("icon"); }, f + "row 1 'A': field 'icon': missing"},
        {"an item of a list", rows(R"({"name": "A", "slots": [1, "two"]})"),
         [](const DataTable& t) { t[0].Ints("slots"); },
         f + "row 1 'A': field 'slots': item 2: expected an integer, got \"two\""},
        {"a field the record lacks", rows(R"({"name": "A", "prise": 3})"),
         [](const DataTable& t) { t.Records<ShopRow>(); }, f + "row 1 'A': unknown field 'prise'"},
        {"a bad value in a record", rows(R"({"name": "A", "single": 1})"),
         [](const DataTable& t) { t.Records<ShopRow>(); },
         f + "row 1 'A': field 'single': expected true or false"},
        {"a field a record needs", rows(R"({"name": "A"})"),
         [](const DataTable& t) { t[0].Record<ShopRow>({"price"}); },
         f + "row 1 'A': field 'price': missing"},
        {"a field not in the list", rows(R"({"name": "A", "cost": 3})"),
         [](const DataTable& t) {
             // OnlyFields checks a row that is read by hand against a list of names, as Records
             // does against the fields a record declares.
             t[0].OnlyFields({"name", "price"});
         },
         f + "row 1 'A': unknown field 'cost'"},
        {"a name asked for that no row has", rows(R"({"name": "A"})"),
         [](const DataTable& t) { t.Get("Pistol"); }, f + "no row 'Pistol'"},
        {"a duplicate name", rows(R"({"name": "A"}, {"name": "B"}, {"name": "A"})"), nullptr,
         f + "row 3 'A': the name 'A' is already used by row 1"},
        {"a row without its name", rows(R"({"name": "A"}, {"price": 3})"), nullptr,
         f + "row 2: field 'name': missing"},
        {"an empty name", rows(R"({"name": ""})"), nullptr, f + "row 1: field 'name': empty name"},
        {"a row that is no object", rows(R"({"name": "A"}, 7)"), nullptr,
         f + "row 2: expected an object, got 7"},
        {"no rows", rows(""), nullptr, f + "field 'rows': no rows"},
        {"rows missing", R"({"version": 1, "items": []})", nullptr, f + "field 'rows': missing"},
        {"rows not a list", R"({"version": 1, "rows": 3})", nullptr,
         f + "field 'rows': expected an array or an object of rows, got 3"},
        {"no version", R"({"rows": [{"name": "A"}]})", nullptr, f + "missing integer 'version'"},
        {"another version", R"({"version": 2, "rows": [{"name": "A"}]})", nullptr,
         f + "unsupported version 2 (expected 1)"},
        {"not an object", "[1, 2]", nullptr, f + "the file must hold a JSON object"},
        {"not JSON", R"({"version": 1, "rows": [)", nullptr, f + "not valid JSON: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            const DataTable t = DataTable::Parse(c.text, "assets/data/shop.json");
            // Getting here without a read function means a bad table was loaded. The assertion
            // leaves the whole test at that point, since an empty std::function must not be
            // called.
            ASSERT_TRUE(c.read) << "loaded";
            c.read(t);
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& e) {
            const std::string what = e.what();
            // Only the beginning is compared, because the "not valid JSON: " case leaves the
            // parser's own words open. A message shorter than expected still fails, as substr then
            // returns less text.
            EXPECT_EQ(what.substr(0, c.message.size()), c.message) << what;
            // The parser's text is passed on in some messages, so the absence of line breaks is
            // checked for the full message and not just the compared part.
            EXPECT_EQ(what.find('\n'), std::string::npos) << "one line";
        }
    }
    // Load takes a path instead of text, so this error stands outside the table of cases. The
    // message has no row or field, since nothing was read.
    try {
        DataTable::Load("/nonexistent/shop.json");
        ADD_FAILURE();
    } catch (const ContentError& e) {
        EXPECT_STREQ(e.what(), "/nonexistent/shop.json: cannot open file");
    }
}

}  // namespace
}  // namespace ls
