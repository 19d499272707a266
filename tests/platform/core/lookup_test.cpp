// Lookups by component type and by name: scene order kept through objects added, components
// added to older objects, renames, deactivation and destruction within a frame.
#include "core_fixture.h"

using namespace ls;
using lstest::CoreTest;

namespace {

struct Tagged : Component {
    std::string label;
};
LS_COMPONENT(Tagged) {
    t.Field("label", &Tagged::label);
}

// A type derived from another: a lookup of the base finds it too.
struct TaggedMore : Tagged {};
LS_COMPONENT(TaggedMore) {
    t.Field("label", &Tagged::label);
}

template <class T>
std::string Labels(bool includeInactive = false) {
    std::string out;
    for (T* t : Engine::Get().FindObjectsOfType<T>(includeInactive)) out += t->label + " ";
    return out;
}

}  // namespace

TEST_F(CoreTest, TypeLookupsKeepSceneOrderAsTheSceneChanges) {
    LoadScene(R"({"version":1,"objects":[
        {"name":"A","components":[{"type":"Tagged","label":"a"}]},
        {"name":"B","components":[{"type":"TaggedMore","label":"b"}],
         "children":[{"name":"C","components":[{"type":"Tagged","label":"c"}]}]},
        {"name":"Off","active":false,"components":[{"type":"Tagged","label":"off"}]}]})");
    Engine& e = Engine::Get();
    EXPECT_EQ(Labels<Tagged>(), "a b c ");
    EXPECT_EQ(Labels<Tagged>(true), "a b c off ");
    EXPECT_EQ(Labels<TaggedMore>(), "b ");

    // An object made later comes last; a component added to an older object comes with that object,
    // after the components it had.
    GameObject* d = e.CreateObject("D");
    d->AddComponent<Tagged>()->label = "d";
    e.Find("A")->AddComponent<TaggedMore>()->label = "a2";
    e.Find("B/C")->AddComponent<Tagged>()->label = "c2";
    EXPECT_EQ(Labels<Tagged>(), "a a2 b c c2 d ");
    EXPECT_EQ(Labels<TaggedMore>(), "a2 b ");

    // Deactivated, disabled and destroyed (still answering other lookups until the frame ends) are
    // left out; the object comes back when active again.
    e.Find("B")->SetActive(false);
    e.Find("A")->GetComponent<Tagged>()->SetEnabled(false);
    EXPECT_EQ(Labels<Tagged>(), "a2 d ");
    EXPECT_EQ(Labels<Tagged>(true), "a a2 b c c2 off d ");
    e.FindIncludingInactive("B")->SetActive(true);
    e.Frame(1.0f / 60);
    struct Destroyer : Component {
        void Update() override {
            Engine::Get().Destroy(Engine::Get().Find("B"));
            Engine::Get().Destroy(Engine::Get().Find("A")->GetComponent<TaggedMore>());
            seen = Labels<Tagged>(true);
        }
        std::string seen;
    };
    auto* killer = e.CreateObject("Killer")->AddComponent<Destroyer>();
    e.Frame(1.0f / 60);
    EXPECT_EQ(killer->seen, "a off d ");
    EXPECT_EQ(Labels<Tagged>(true), "a off d ");
    d->AddComponent<TaggedMore>()->label = "d2";
    EXPECT_EQ(Labels<Tagged>(true), "a off d d2 ");
}

TEST_F(CoreTest, ObjectLookupTakesEachObjectsFirstComponentOfTheType) {
    // The first object's first component of the type is disabled: the object does not answer,
    // though a second enabled one sits beside it.
    LoadScene(R"({"version":1,"objects":[
        {"name":"A","components":[{"type":"Tagged","label":"a1"},{"type":"Tagged","label":"a2"}]},
        {"name":"B","components":[{"type":"Tagged","label":"b"}]}]})");
    Engine& e = Engine::Get();
    e.Find("A")->GetComponent<Tagged>()->SetEnabled(false);
    EXPECT_EQ(e.FindObjectOfType<Tagged>()->label, "b");
    EXPECT_EQ(e.FindObjectOfType<Tagged>(true)->label, "a1");
    e.Find("B")->SetActive(false);
    EXPECT_EQ(e.FindObjectOfType<Tagged>(), nullptr);
    EXPECT_EQ(e.FindObjectOfType<TaggedMore>(true), nullptr);
}

TEST_F(CoreTest, NameLookupsFollowRenamesInSceneOrder) {
    LoadScene(R"({"version":1,"objects":[
        {"name":"A"},
        {"name":"B","children":[{"name":"C"},{"name":"Slot"}]},
        {"name":"D","children":[{"name":"Slot","active":false}]},
        {"name":"E","children":[{"name":"Slot"}]}]})");
    Engine& e = Engine::Get();
    GameObject* inner = e.Find("B/Slot");
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(e.Find("Slot"), inner);
    std::vector<GameObject*> slots;  // in scene order: B's child, the inactive one, the last
    for (auto& o : e.objects())
        if (o->name == "Slot") slots.push_back(o.get());
    ASSERT_EQ(slots.size(), 3u);
    GameObject* off = slots[1];
    GameObject* last = slots[2];
    GameObject* first = e.Find("A");
    EXPECT_EQ(e.FindIncludingInactive("Slot"), inner);

    inner->name = "Card";
    EXPECT_EQ(e.Find("Slot"), last);
    EXPECT_EQ(e.FindIncludingInactive("Slot"), off);
    EXPECT_EQ(e.Find("Card"), inner);
    EXPECT_EQ(e.Find("B/Card"), inner);
    EXPECT_EQ(e.Find("B/Slot"), nullptr);

    // Renamed back, an older object comes before the ones that kept the name.
    e.Find("A")->name = "Slot";
    EXPECT_EQ(e.Find("Slot"), first);
    EXPECT_EQ(e.Find("A"), nullptr);

    // A renamed object made at run time; a destroyed one answers no name lookup.
    GameObject* made = e.CreateObject("Made");
    made->name = "Card";
    EXPECT_EQ(e.Find("Card"), inner);
    e.Destroy(inner);
    EXPECT_EQ(e.Find("Card"), made);
    e.Frame(1.0f / 60);
    EXPECT_EQ(e.Find("Card"), made);
    EXPECT_EQ(e.Find("Made"), nullptr);
    e.Destroy(made);
    EXPECT_EQ(e.Find("Card"), nullptr);
}
