// Lifecycle order on scene load and instantiate, activation, destruction and handles.
#include "core_fixture.h"

using namespace ls;
using lstest::Calls;
using lstest::CoreTest;

namespace {

struct Probe : Component {
    std::string label;
    Handle<GameObject> other;
    void Awake() override {
        Calls().push_back(label + ".Awake");
        // Every object of the scene exists (and answers lookups) before the first Awake.
        if (label == "A" && !Engine::Get().Find("B/C")) Calls().push_back("A cannot find C");
    }
    void OnEnable() override { Calls().push_back(label + ".OnEnable"); }
    void Start() override { Calls().push_back(label + ".Start"); }
    void Update() override { Calls().push_back(label + ".Update"); }
    void FixedUpdate() override { Calls().push_back(label + ".FixedUpdate"); }
    void LateUpdate() override { Calls().push_back(label + ".LateUpdate"); }
    void OnDisable() override { Calls().push_back(label + ".OnDisable"); }
    void OnDestroy() override { Calls().push_back(label + ".OnDestroy"); }
};
LS_COMPONENT(Probe) {
    t.Field("label", &Probe::label);
    t.Field("other", &Probe::other);
}

// Destroys another object while the engine iterates its update list.
struct Killer : Component {
    Handle<GameObject> victim;
    void Update() override {
        if (victim) Engine::Get().Destroy(victim.Get());
        if (victim) Calls().push_back("victim still answers");
    }
};
LS_COMPONENT(Killer) {
    t.Field("victim", &Killer::victim);
}

// Wakes an object after it and one before it, and makes a new one, in its Start.
struct Waker : Component {
    Handle<GameObject> before, after;
    void Start() override {
        Calls().push_back("W.Start");
        after->SetActive(true);
        before->SetActive(true);
        Engine::Get().Instantiate("thing", {0, 0});
    }
};
LS_COMPONENT(Waker) {
    t.Field("before", &Waker::before);
    t.Field("after", &Waker::after);
}

// In its Update, turns one component off, another on and destroys a third, and adds a new one.
struct Switcher : Component {
    Component *off = nullptr, *on = nullptr, *gone = nullptr;
    bool add = false;
    void Update() override {
        Calls().push_back("S.Update");
        if (off) off->SetEnabled(false);
        if (on) on->SetEnabled(true);
        if (gone) Engine::Get().Destroy(gone);
        if (add) gameObject()->AddComponent<Probe>()->label = "N";
        off = on = gone = nullptr;
        add = false;
    }
};

std::vector<std::string> Only(const std::string& suffix) {
    std::vector<std::string> out;
    for (auto& c : Calls())
        if (c.size() > suffix.size() && c.compare(c.size() - suffix.size(), suffix.size(), suffix) == 0)
            out.push_back(c);
    return out;
}

}  // namespace

TEST_F(CoreTest, SceneLoadAwakensEveryObjectBeforeAnyStart) {
    LoadScene(R"({"version":1,"objects":[
        {"name":"A","components":[{"type":"Probe","label":"A","other":"@B"}]},
        {"name":"B","components":[{"type":"Probe","label":"B"}],
         "children":[{"name":"C","components":[{"type":"Probe","label":"C"}]}]},
        {"name":"Off","active":false,"components":[{"type":"Probe","label":"Off"}]}]})");
    EXPECT_EQ(Calls(), (std::vector<std::string>{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "C.Awake",
                                                 "C.OnEnable"}));
    // The reference to B resolved before Awake.
    auto* a = Engine::Get().Find("A")->GetComponent<Probe>();
    EXPECT_EQ(a->other.Get(), Engine::Get().Find("B"));
    Calls().clear();
    Frames(1);
    EXPECT_EQ(Only(".Start"), (std::vector<std::string>{"A.Start", "B.Start", "C.Start"}));
    // Start comes before Update within the first frame; FixedUpdate ran before Update.
    ASSERT_GE(Calls().size(), 4u);
    EXPECT_EQ(Calls()[0], "A.Start");
    // Inactive objects wait for their first activation.
    Calls().clear();
    Engine::Get().FindIncludingInactive("Off")->SetActive(true);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Off.Awake", "Off.OnEnable"}));
    Calls().clear();
    Frames(1);
    EXPECT_EQ(Only(".Start"), std::vector<std::string>{"Off.Start"});
}

TEST_F(CoreTest, InstantiateRunsAwakeAndOnEnableBeforeReturning) {
    Write("templates/thing.json",
          R"({"version":1,"object":{"name":"Thing","components":[{"type":"Probe","label":"T"}],
        "children":[{"name":"Part","components":[{"type":"Probe","label":"P","other":"@Thing"}]}]}})");
    LoadScene(R"({"version":1,"objects":[]})");
    GameObject* t = Engine::Get().Instantiate("thing", {3, 4}, 90);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"T.Awake", "T.OnEnable", "P.Awake", "P.OnEnable"}));
    EXPECT_EQ(t->position(), Vec2(3, 4));
    // A reference inside a template names the instance's own object.
    EXPECT_EQ(t->Find("Part")->GetComponent<Probe>()->other.Get(), t);
    Calls().clear();
    Frames(1);
    EXPECT_EQ(Only(".Start"), (std::vector<std::string>{"T.Start", "P.Start"}));
    // A second instance is a new tree.
    GameObject* t2 = Engine::Get().Instantiate("thing", {0, 0});
    EXPECT_NE(t2, t);
    EXPECT_EQ(t2->Find("Part")->GetComponent<Probe>()->other.Get(), t2);
}

TEST_F(CoreTest, DestroyTakesEffectAtFrameEndAndHandlesGoEmpty) {
    LoadScene(R"({"version":1,"objects":[
        {"name":"K","components":[{"type":"Killer","victim":"@V"}]},
        {"name":"V","components":[{"type":"Probe","label":"V"}],"children":[{"name":"VC"}]}]})");
    Handle<GameObject> v = Engine::Get().Find("V");
    Handle<GameObject> vc = Engine::Get().Find("V/VC");
    Handle<Probe> probe = v->GetComponent<Probe>();
    Calls().clear();
    Frames(1);
    // Destroyed during Update: still answered lookups that frame, then OnDisable, OnDestroy.
    EXPECT_NE(std::find(Calls().begin(), Calls().end(), "victim still answers"), Calls().end());
    EXPECT_EQ(Only(".OnDisable"), std::vector<std::string>{"V.OnDisable"});
    EXPECT_EQ(Only(".OnDestroy"), std::vector<std::string>{"V.OnDestroy"});
    EXPECT_FALSE(v);
    EXPECT_FALSE(vc);
    EXPECT_FALSE(probe);
    EXPECT_EQ(Engine::Get().Find("V"), nullptr);
    Frames(2);  // the killer's handle reads empty now; nothing more happens
    EXPECT_EQ(Only(".OnDestroy").size(), 1u);
}

TEST_F(CoreTest, DelayedDestroyWaitsScaledTime) {
    LoadScene(R"({"version":1,"objects":[{"name":"V","components":[{"type":"Probe","label":"V"}]}]})");
    Handle<GameObject> v = Engine::Get().Find("V");
    Engine::Get().Destroy(v.Get(), 0.5);
    Frames(20);  // 0.33 s
    EXPECT_TRUE(v);
    Time::SetTimeScale(0);
    Frames(100);
    EXPECT_TRUE(v);
    Time::SetTimeScale(1);
    Frames(11);  // 0.51 s
    EXPECT_FALSE(v);
}

TEST_F(CoreTest, DeactivationCallsOnDisableForTheSubtreeAndReactivationOnEnable) {
    LoadScene(R"({"version":1,"objects":[{"name":"R","components":[{"type":"Probe","label":"R"}],
        "children":[{"name":"C","components":[{"type":"Probe","label":"C"}]},
                    {"name":"Off","active":false,"components":[{"type":"Probe","label":"Off"}]}]}]})");
    Frames(1);
    Calls().clear();
    GameObject* r = Engine::Get().Find("R");
    r->SetActive(false);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"R.OnDisable", "C.OnDisable"}));
    EXPECT_FALSE(Engine::Get().FindIncludingInactive("R/C")->activeInHierarchy());
    EXPECT_EQ(Engine::Get().Find("C"), nullptr);  // Find skips inactive objects
    Calls().clear();
    Frames(1);
    EXPECT_TRUE(Calls().empty());  // no updates while inactive
    r->SetActive(true);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"R.OnEnable", "C.OnEnable"}));  // Off stays off
}

TEST_F(CoreTest, FindByTagAndTypeAndPath) {
    LoadScene(R"({"version":1,"objects":[
        {"name":"Z1","tag":"Enemy"},{"name":"Z2","tag":"Enemy"},{"name":"Z3","tag":"Enemy","active":false},
        {"name":"P","tag":"Player","components":[{"type":"Probe","label":"P"}],"children":[{"name":"Hand"}]}]})");
    EXPECT_EQ(Engine::Get().FindWithTag("Player")->name, "P");
    EXPECT_EQ(Engine::Get().FindGameObjectsWithTag("Enemy").size(), 2u);
    EXPECT_EQ(Engine::Get().FindWithTag("enemy"), nullptr);  // exact, case-sensitive
    EXPECT_EQ(Engine::Get().FindObjectOfType<Probe>()->label, "P");
    EXPECT_EQ(Engine::Get().Find("P/Hand")->name, "Hand");
    EXPECT_EQ(Engine::Get().Find("P")->Find("Hand")->parent()->name, "P");
}

TEST_F(CoreTest, TransformHierarchyAndFlip) {
    GameObject* p = Engine::Get().CreateObject("P");
    GameObject* c = Engine::Get().CreateObject("C", p);
    p->localPosition = {10, 0};
    c->localPosition = {2, 1};
    EXPECT_EQ(c->position(), Vec2(12, 1));
    p->localScale = {-1, 1};  // turned round: children mirror
    EXPECT_EQ(c->position(), Vec2(8, 1));
    EXPECT_TRUE(c->IsFlippedX());
    EXPECT_EQ(c->right(), Vec2(-1, 0));
    c->SetPosition({0, 0});
    EXPECT_NEAR(c->position().x, 0, 1e-5);
    c->SetParent(nullptr);
    EXPECT_NEAR(c->position().x, 0, 1e-5);
}

// A bat raised 30 degrees forward stays raised forward when its holder turns round: the drawn
// rotation, the right direction and the place of a point along the bat agree.
TEST_F(CoreTest, RotatedChildOfATurnedParentIsMirrored) {
    GameObject* p = Engine::Get().CreateObject("P");
    GameObject* c = Engine::Get().CreateObject("Bat", p);
    GameObject* tip = Engine::Get().CreateObject("Tip", c);
    c->localRotation = 30;
    tip->localPosition = {1, 0};
    p->localScale = {-1, 1};
    EXPECT_NEAR(c->rotation(), -30, 1e-4);
    const Vec2 along = tip->position() - c->position();
    EXPECT_NEAR(along.x, -std::cos(30 * kDeg2Rad), 1e-5);
    EXPECT_NEAR(along.y, std::sin(30 * kDeg2Rad), 1e-5);
    EXPECT_NEAR(c->right().x, along.x, 1e-5);
    EXPECT_NEAR(c->right().y, along.y, 1e-5);
    c->SetRotation(-45);  // world: raised 45 degrees, facing left
    EXPECT_NEAR(c->localRotation, 45, 1e-4);
    EXPECT_NEAR(c->rotation(), -45, 1e-4);
    p->localScale = {-1, -1};  // two mirrors make a half turn, which rotates
    EXPECT_NEAR(c->rotation(), 45, 1e-4);
}

TEST_F(CoreTest, StartsComeInTheOrderOfCreationWhateverTheOrderOfEnabling) {
    Write("templates/thing.json",
          R"({"version":1,"object":{"name":"T","components":[{"type":"Probe","label":"T"}]}})");
    LoadScene(R"({"version":1,"objects":[
        {"name":"E1","active":false,"components":[{"type":"Probe","label":"E1"}]},
        {"name":"W","components":[{"type":"Waker","before":"@E1","after":"@E3"}]},
        {"name":"E3","active":false,"components":[{"type":"Probe","label":"E3"}]},
        {"name":"X","active":false,"components":[{"type":"Probe","label":"X"}]},
        {"name":"Y","active":false,"components":[{"type":"Probe","label":"Y"}]}]})");
    Calls().clear();
    // E3, made after W and woken by W's Start, starts in the same pass; E1, made before W, and the
    // new T start in the frame's next pass, in the order they were made.
    Frames(1);
    EXPECT_EQ(Only(".Start"), (std::vector<std::string>{"W.Start", "E3.Start", "E1.Start", "T.Start"}));
    Engine& e = Engine::Get();
    Calls().clear();
    e.FindIncludingInactive("Y")->SetActive(true);
    e.FindIncludingInactive("X")->SetActive(true);
    Frames(1);
    EXPECT_EQ(Only(".Start"), (std::vector<std::string>{"X.Start", "Y.Start"}));
    // Disabled again before its first frame, a component waits for its next enable.
    GameObject* x = e.Instantiate("thing", {0, 0});
    x->SetActive(false);
    Calls().clear();
    Frames(2);
    EXPECT_TRUE(Only(".Start").empty());
    x->SetActive(true);
    Frames(1);
    EXPECT_EQ(Only(".Start"), std::vector<std::string>{"T.Start"});
}

TEST_F(CoreTest, ChangesMadeDuringAnUpdatePassCountForTheRestOfThatPass) {
    Engine& e = Engine::Get();
    GameObject* o = e.CreateObject("O");
    auto* s = o->AddComponent<Switcher>();
    auto probe = [&](const char* label) {
        auto* p = o->AddComponent<Probe>();
        p->label = label;
        return p;
    };
    Probe* b = probe("B");
    Probe* c = probe("C");
    Probe* d = probe("D");
    Frames(1);  // all started
    d->SetEnabled(false);
    s->off = b;
    s->on = d;
    s->gone = c;
    s->add = true;
    Calls().clear();
    Frames(1);
    // B is off before its turn and C is being destroyed; D, on again, runs in the same pass, and
    // the new one waits for its Start.
    EXPECT_EQ(Only(".Update"), (std::vector<std::string>{"S.Update", "D.Update"}));
    Calls().clear();
    Frames(1);
    EXPECT_EQ(Only(".Update"), (std::vector<std::string>{"S.Update", "D.Update", "N.Update"}));
    EXPECT_EQ(Only(".LateUpdate"), (std::vector<std::string>{"D.LateUpdate", "N.LateUpdate"}));
}
