// Scene files: fields, references, extension of a base scene, templates and load errors.
#include "core_fixture.h"

using namespace ls;
using lstest::CoreTest;

namespace {

// Has a field of each kind that these tests load from JSON, and two operations to call by name.
// The defaults show whether a value really came from the file.
struct Holder : Component {
    int count = 0;
    float speed = 0;
    bool flag = false;
    std::string text;
    Vec2 where;
    Color tint;
    Handle<GameObject> target;
    Handle<Holder> peer;
    TemplateRef spawn;
    std::vector<int> numbers;
    std::vector<Handle<GameObject>> points;
    // Not registered below, so a scene can't set it. Only Ping writes it, which proves that the
    // call by name arrived.
    std::string lastCall;
    void Ping() { lastCall = "Ping"; }
    void SetCount(int c) { count = c; }
};
// The quoted names are the keys a scene file must use. A key that isn't registered here is a load
// error, as the 'cout' case below shows.
LS_COMPONENT(Holder) {
    t.Field("count", &Holder::count);
    t.Field("speed", &Holder::speed);
    t.Field("flag", &Holder::flag);
    t.Field("text", &Holder::text);
    t.Field("where", &Holder::where);
    t.Field("tint", &Holder::tint);
    t.Field("target", &Holder::target);
    t.Field("peer", &Holder::peer);
    t.Field("spawn", &Holder::spawn);
    t.Field("numbers", &Holder::numbers);
    t.Field("points", &Holder::points);
    // Operations are registered apart from fields and reached through CallOperation, with an
    // argument where the method takes one.
    t.Op("Ping", &Holder::Ping);
    t.Op("SetCount", &Holder::SetCount);
}

}  // namespace

TEST_F(CoreTest, FieldsOfEveryKindAreSetFromTheFile) {
    Write("templates/zombie1.json", R"({"version":1,"object":{"name":"Z"}})");
    // H is written first but refers to P/Q and Other further down, so a reference must also
    // resolve to objects that come later in the file. A leading "@" marks a reference, and "@?"
    // one that may be absent.
    LoadScene(R"({"version":1,"objects":[
        {"name":"H","components":[{"type":"Holder","count":3,"speed":2.5,"flag":true,"text":"Day 1",
          "where":[1,2],"tint":"#ff000080","target":"@P/Q","peer":"@Other","spawn":"zombie1",
          "numbers":[1,2,3],"points":["@P","@?Missing"]}]},
        {"name":"P","children":[{"name":"Q"}]},
        {"name":"Other","components":[{"type":"Holder"}]}]})");
    auto* h = Engine::Get().Find("H")->GetComponent<Holder>();
    EXPECT_EQ(h->count, 3);
    EXPECT_FLOAT_EQ(h->speed, 2.5f);
    EXPECT_TRUE(h->flag);
    EXPECT_EQ(h->text, "Day 1");
    EXPECT_EQ(h->where, Vec2(1, 2));
    // The last two hex digits are alpha: 80 hex is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(h->tint.a, 128 / 255.0, 1e-6);
    EXPECT_EQ(h->target.Get(), Engine::Get().Find("P/Q"));
    // The file names only the object. The handle's type picks the Holder component on it.
    EXPECT_EQ(h->peer.Get(), Engine::Get().Find("Other")->GetComponent<Holder>());
    EXPECT_EQ(h->spawn.name, "zombie1");
    EXPECT_EQ(h->numbers, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(h->points.size(), 2u);
    EXPECT_TRUE(h->points[0]);
    EXPECT_FALSE(h->points[1]);  // optional and absent: empty
    // Ping takes no argument, so nullptr is passed. SetCount gets its 7 converted to int.
    CallOperation(*h, "Ping", nullptr);
    CallOperation(*h, "SetCount", 7);
    EXPECT_EQ(h->lastCall, "Ping");
    EXPECT_EQ(h->count, 7);
}

TEST_F(CoreTest, ExtendedSceneOverridesAndAddsToItsBase) {
    Write("scenes/base.json", R"({"version":1,"settings":{"dark":false,"camera":{"size":5}},"objects":[
        {"name":"GameManager","components":[{"type":"Holder","count":1,"text":"base"}]},
        {"name":"House","children":[{"name":"Door","tag":"Door"},{"name":"Window"}]},
        {"name":"Old"}]})");
    // Entries are matched to the base by name, and components within them by type. Only what is
    // written here changes: count becomes 8 while text keeps "base", and dark becomes true while
    // the camera settings stay.
    LoadScene(R"({"version":1,"extends":"base.json","settings":{"dark":true},"objects":[
        {"name":"GameManager","components":[{"type":"Holder","count":8}]},
        {"name":"House","children":[{"name":"Cellar"},{"name":"Door","tag":"Broken"},{"name":"Porch"},
                                    {"name":"Window","remove":true},{"name":"Roof"}]},
        {"name":"Old","remove":true},
        {"name":"New"}]})");
    auto* h = Engine::Get().Find("GameManager")->GetComponent<Holder>();
    EXPECT_EQ(h->count, 8);
    EXPECT_EQ(h->text, "base");
    EXPECT_EQ(Engine::Get().Find("House/Door")->tag, "Broken");
    EXPECT_EQ(Engine::Get().Find("House/Window"), nullptr);
    // An addition follows the entry written before it; one written first goes to the end.
    std::vector<std::string> rooms;
    for (GameObject* c : Engine::Get().Find("House")->children()) rooms.push_back(c->name);
    // From Door, Window: Cellar has no entry before it and goes to the end. Porch follows Door.
    // Roof follows Window and keeps that place although Window is removed. This leaves Door,
    // Porch, Roof, Cellar.
    EXPECT_EQ(rooms, (std::vector<std::string>{"Door", "Porch", "Roof", "Cellar"}));
    EXPECT_EQ(Engine::Get().Find("Old"), nullptr);
    EXPECT_NE(Engine::Get().Find("New"), nullptr);
    EXPECT_EQ(Engine::Get().sceneSettings()["dark"], true);
    EXPECT_EQ(Engine::Get().sceneSettings()["camera"]["size"], 5);
}

TEST_F(CoreTest, LoadErrorsNameFileAndEntry) {
    // The fault lies in the template, so the error only shows when a scene uses it. The case with
    // "template":"bad" does that.
    Write("templates/bad.json", R"({"version":1,"object":{"name":"B","components":[{"type":"Nope"}]}})");
    // The expected text is searched for anywhere in the message, so the file and place around it
    // may vary.
    struct Case {
        const char* scene;
        const char* expect;
    } cases[] = {
        {R"({"version":1,"objects":[{"name":"A","components":[{"type":"Nope"}]}]})",
         "unknown component type 'Nope'"},
        {R"({"version":1,"objects":[{"name":"A","components":[{"type":"Holder","cout":1}]}]})",
         "unknown field 'cout' of Holder"},
        {R"({"version":1,"objects":[{"name":"A","components":[{"type":"Holder","target":"@Ghost"}]}]})",
         "no object 'Ghost'"},
        {R"({"version":1,"objects":[{"name":"A","components":[{"type":"Holder","count":"three"}]}]})",
         "expected an integer"},
        {R"({"version":1,"objects":[{"name":"A","components":[{"type":"Holder","peer":"@A2"}]},{"name":"A2"}]})",
         "has no Holder component"},
        {R"({"version":1,"objects":[{"name":"A","template":"bad"}]})", "unknown component type 'Nope'"},
        {R"({"version":1,"objects":[{"name":"A","template":"absent"}]})", "template 'absent' not found"},
        {R"({"objects":[]})", "missing integer 'version'"},
        {R"({"version":1,"objects":[{"nam":"A"}]})", "every object needs a 'name'"},
        {R"({"version":1,"extends":"nothere.json"})", "cannot open file"},
        {R"({"version":1,"objects":[)", "not valid JSON"},
        {R"({"version":1,"objects":[{"name":"A","colour":1}]})", "unknown object key 'colour'"},
    };
    // Loaded once, before the loop. The check for Keep at the end of a round therefore also covers
    // the failed loads of earlier rounds.
    LoadScene(R"({"version":1,"objects":[{"name":"Keep"}]})");
    for (auto& c : cases) {
        SCOPED_TRACE(c.scene);
        try {
            LoadScene(c.scene);
            // Reached only when the load did not throw. It records a failure without leaving the
            // test, so the remaining cases still run.
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& e) {
            std::string m = e.what();
            EXPECT_NE(m.find(c.expect), std::string::npos) << m;
            EXPECT_NE(m.find(".json"), std::string::npos) << m;  // names the file
            EXPECT_EQ(m.find('\n'), std::string::npos) << m;     // one line
        }
        // A failed load leaves the running scene alone.
        EXPECT_NE(Engine::Get().Find("Keep"), nullptr);
    }
}

// Damaged values: each gives the one-line error naming file and entry, with a short excerpt.
TEST_F(CoreTest, DamagedValuesAreRefusedWithTheirPlace) {
    // Repeats open and close n times around inner: "[", "" and "]" with n = 3 give "[[[]]]".
    // Building the text in loops lets the input be very deep without the test recursing itself.
    auto nested = [](const std::string& open, const std::string& inner, const std::string& close, int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += open;
        s += inner;
        for (int i = 0; i < n; ++i) s += close;
        return s;
    };
    Write("templates/ext5.json", R"({"version":1,"extends":5,"object":{"name":"Z"}})");
    // The template holds itself as a child, so expanding it would never end. The depth limit on
    // objects is what stops it.
    Write("templates/self.json",
          R"({"version":1,"object":{"name":"S","children":[{"name":"C","template":"self"}]}})");
    // The numbers sit just past a type's range. 4294967297 is 2^32 + 1 and would become a valid 1
    // if cut to 32 bits, so the range must be checked before narrowing. 1e39 fits a double but not
    // a float, whose limit is about 3.4e38. 1e400 doesn't even fit a double and fails in the JSON
    // parser.
    struct Case {
        // Strings that own their text, because some scenes are joined at run time. A const char*
        // into such a temporary would dangle once the table is built.
        std::string scene;
        std::string expect;
    } cases[] = {
        {R"({"version":4294967297,"objects":[]})", "unsupported version 4294967297"},
        {R"({"version":1,"objects":[{"name":5}]})", "'name' must be a string, got 5"},
        {R"({"version":1,"objects":[{"name":"A","components":[5]}]})",
         "a component must be an object, got 5"},
        {R"({"version":1,"objects":[{"name":"A","components":[{"type":7}]}]})", "'type' must be a string"},
        {R"({"version":1,"objects":[{"name":"A","position":[1e400,0]}]})", "not valid JSON: number overflow"},
        {R"({"version":1,"objects":[{"name":"A","position":[1e39,0]}]})", "position: expected a number from"},
        {R"({"version":1,"objects":[{"name":"A","scale":[1,1e308]}]})", "scale: expected a number from"},
        {R"({"version":1,"objects":[{"name":"A","rotation":1e39}]})", "rotation: expected a number from"},
        {R"({"version":1,"objects":[{"name":"A","layer":4294967297}]})",
         "layer: expected an integer from 0 to 31"},
        {R"({"version":1,"objects":[{"name":"A","components":[{"type":"Holder","count":4294967297}]}]})",
         "count: expected an integer from"},
        {R"({"version":1,"objects":[{"name":"A","components":[{"type":"Holder","count":2.5}]}]})",
         "count: expected an integer from"},
        {R"({"version":1,"objects":[{"name":"A","components":[{"type":"Holder","speed":1e39}]}]})",
         "speed: expected a number from"},
        {R"({"version":1,"extends":"."})", "'extends': cannot open file \".\""},
        {R"({"version":1,"extends":7})", "'extends' must be a file name"},
        {R"({"version":1,"objects":[{"name":"A","template":"ext5"}]})",
         "'extends' must be a template name, got 5"},
        {R"({"version":1,"objects":[{"name":"A","template":"self"}]})", "objects nested deeper than"},
        {R"({"version":1,"objects":[{"name":"A","remove":"yes"}]})", "remove: expected true or false"},
        // 20,000 nested children and a 100,000-deep value end in the message, not on the stack.
        {R"({"version":1,"objects":[)" + nested(R"({"name":"A","children":[)", "", "]}", 20000) + "]}",
         "nested deeper than 64 levels"},
        {R"({"version":1,"objects":[{"name":"A","components":[{"type":"Holder","count":)" +
             nested("[", "", "]", 100000) + "}]}]}",
         "nested deeper than 64 levels"},
        {R"({"version":1,"objects":[{"name":"A","components":[{"type":"Holder","count":")" +
             std::string(5000, 'x') + R"("}]}]})",
         "got \"xxxxxxxxxx"},
    };
    LoadScene(R"({"version":1,"objects":[{"name":"Keep"}]})");
    for (auto& c : cases) {
        // Some scenes are hundreds of thousands of characters long, so only the start goes into
        // the trace. Shorter ones are shown whole.
        SCOPED_TRACE(c.scene.substr(0, 120));
        try {
            LoadScene(c.scene);
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& e) {
            std::string m = e.what();
            EXPECT_NE(m.find(c.expect), std::string::npos) << m;
            EXPECT_NE(m.find(".json"), std::string::npos) << m;
            EXPECT_EQ(m.find('\n'), std::string::npos) << m;
            // The case with 5000 x's would break this limit if the value were quoted in full.
            EXPECT_LT(m.size(), 400u) << m;  // a short excerpt of the bad value, not all of it
        }
        EXPECT_NE(Engine::Get().Find("Keep"), nullptr);
    }
}

TEST_F(CoreTest, BuildListAndAsyncLoadWithActivationGate) {
    // A scene in the list can be loaded by index, name or alias. The file names are relative to
    // the scenes folder.
    Write("scenes/build.json", R"({"version":1,"scenes":[
        {"index":0,"name":"MainMenuVuraderu","aliases":["MainMenu"],"file":"menu.json"},
        {"index":1,"name":"Level_1","file":"one.json"}]})");
    Write("scenes/menu.json", R"({"version":1,"objects":[{"name":"Menu"}]})");
    Write("scenes/one.json", R"({"version":1,"objects":[{"name":"One"}]})");
    Engine::Get().LoadBuildList(dir_.string());
    // "MainMenu" is only an alias, so this also tests that aliases lead to the entry with index 0.
    Engine::Get().LoadScene("MainMenu");
    EXPECT_EQ(Engine::Get().activeScene().buildIndex, 0);
    auto op = Engine::Get().LoadSceneAsync(1);
    // Set before the first frame runs, so that the load can't activate the new scene before the
    // gate is closed.
    op->allowSceneActivation = false;
    Frames(5);
    // With the gate closed, progress holds at 0.9 and isDone stays false however many of the 5
    // frames the load needed. The old scene remains active meanwhile.
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_NE(Engine::Get().Find("Menu"), nullptr);
    op->allowSceneActivation = true;
    // One frame after the gate opens is enough to finish the switch. The new scene replaces the
    // old one, so Menu is gone and only One is found.
    Frames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(Engine::Get().activeScene().buildIndex, 1);
    EXPECT_EQ(Engine::Get().Find("Menu"), nullptr);
    EXPECT_NE(Engine::Get().Find("One"), nullptr);
    // Neither index 7 nor the name "Nowhere" is in the list. Both give a ContentError, like a
    // damaged file.
    EXPECT_THROW(Engine::Get().LoadScene(7), ContentError);
    EXPECT_THROW(Engine::Get().LoadScene("Nowhere"), ContentError);
}
