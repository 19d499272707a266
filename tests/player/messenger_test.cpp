// The messenger, the day announcements and remarks; the coin payouts of kills through the coin
// pickups; the player's values in the run report; and the keys that press the attack button.
#include <filesystem>
#include <fstream>

#include "economy/money_player.h"
#include "platform/core/data_table.h"
#include "platform/core/registry.h"
#include "platform/core/report.h"
#include "platform/ui/widgets.h"
#include "player/player_fixture.h"
#include "shared/saved_keys.h"

using namespace ls;

namespace {

// Loads small scenes around the player and checks four things: the messenger's texts and how long
// they stay up, the coins that pickups pay, the player's values in the report, and the presses
// that keys send to the attack button. The timed tests load a scene with LoadHud, which lets it
// settle and then sets the mark, make a call on the player and move on with At, which counts from
// that mark. The times given to At must therefore rise until the next load. Button presses are
// counted by a probe component that the scene's JSON wires to the button.
class MessengerTest : public lstest::PlayerTest {
  protected:
    void LoadHud(const std::string& objects = "", int level = 12) {
        Load(FlatScene(0, "Stock1", Hud() + objects), level);
        Run(0.2);
        mark_ = Time::time();
    }
    std::string Message() const { return Obj("MessengerText")->GetComponent<Text>()->text; }
    bool Showing() const { return Shown("Messenger"); }
    // Runs only the time still missing since the mark: after At(1), At(2.9) runs 1.9 s more, so
    // small waits do not add up to a drift.
    void At(double seconds) { Run(seconds - (Time::time() - mark_)); }
    double mark_ = 0;
};

// Counts presses of the attack button.
struct AttackProbe : Component {
    // Static, so the test reads it without finding the component, and the count outlives a scene;
    // a test must zero it before counting.
    static inline int presses = 0;
    void Press() { ++presses; }
};
// Registers the type and its operation by name, which is what lets the scene text write
// "AttackProbe" and "AttackProbe.Press".
LS_COMPONENT(AttackProbe) {
    t.Op("Press", &AttackProbe::Press);
}

}  // namespace

TEST_F(MessengerTest, ALaterMessageReplacesTheTextAndTheFirstTimerStillCloses) {
    LoadHud();
    EXPECT_FALSE(Showing());  // hidden when the player is created
    Health()->StartMessenger("first", 3);
    At(1);
    // Started at 1 s for 5 s, so its own timer ends at 6 s, three seconds after the first one has
    // already closed the messenger.
    Health()->StartMessenger("second", 5);
    EXPECT_EQ(Message(), "second");
    At(2.9);
    EXPECT_TRUE(Showing());
    At(3.1);
    EXPECT_FALSE(Showing());  // the first message's own timer
    EXPECT_EQ(Message(), "second");
    At(6.1);
    EXPECT_FALSE(Showing());
}

// Times count from the WhatIsTheDay call. Day 8 has two messages: the first is up at 5.1 s and
// gone by 9.5 s, the second is up at 10.1 s.
TEST_F(MessengerTest, TheDaysAnnounceThemselves) {
    struct Case {
        int level;
        double at;
        const char* text;  // nullptr: nothing shown by then
    } cases[] = {
        {1, 14.9, nullptr},
        {1, 15.1, "Looks like we have new tenants!"},
        {8, 5.1, "That's a power outage again."},
        {8, 9.5, nullptr},  // 4 s on screen
        {8, 10.1, "It's good that I have a flashlight"},
        {47, 10.1, "It's good that I have a flashlight"},
        {10, 5.1, "It seems like I'm going to have a hard day."},
        {50, 5.1, "It seems like I'm going to have a hard day."},
        {2, 20, nullptr},
        {11, 20, nullptr},
    };
    for (const Case& c : cases) {
        // A fresh scene for each row keeps a timer of the previous row from showing or hiding
        // anything here, and it resets the mark.
        LoadHud("", c.level);
        Health()->WhatIsTheDay();
        At(c.at);
        EXPECT_EQ(Showing(), c.text != nullptr) << "day " << c.level << " at " << c.at;
        // With nothing expected, only the hidden state counts; the text left in the hidden object
        // is not compared.
        if (c.text) {
            EXPECT_EQ(Message(), c.text) << "day " << c.level << " at " << c.at;
        }
    }
}

TEST_F(MessengerTest, NewTenantsSpeaksThePlayersLanguage) {
    // The position in this array is the language number in the settings, so the order must match
    // the one the player uses.
    const char* texts[] = {"Looks like we have new tenants!",
                           " 看 来 我 们 有 新 租 户 了 ！  ",
                           "Похоже в нашем доме новые жильцы !",
                           "Sieht so aus, als hätten wir neue Mieter!",
                           "On dirait que nous avons de nouveaux locataires !",
                           "Parece que tenemos nuevos inquilinos!",
                           "Sembra che abbiamo nuovi inquilini!",
                           "Görünüşe göre yeni kiracılarımız var!",
                           " 新 し い テ ナ ン ト が で き た よ う で す  。",
                           " 새 로 운  임 차 인 이  생 긴  것  같 습 니 다  ! ",
                           " Parece que temos novos inquilinos! ",
                           "Схоже, у нас з'явилися нові орендарі!"};
    for (int lang = 0; lang < 12; ++lang) {
        // Written before the load, so the value is in place whether the player reads it on
        // creation or at the call.
        Settings::Get().SetInt(keys::kLanguage, lang);
        LoadHud("", 1);
        Health()->NewTenants();
        EXPECT_EQ(Health()->langNumber, lang);
        EXPECT_EQ(Message(), texts[lang]) << "language " << lang;
        EXPECT_EQ(Health()->xr, texts[lang]);
        At(4.9);
        EXPECT_TRUE(Showing());
        At(5.1);
        EXPECT_FALSE(Showing());
    }
    // One past the last language, 11: no text exists for it, and the messenger must stay closed
    // rather than open empty.
    Settings::Get().SetInt(keys::kLanguage, 12);
    LoadHud("", 1);
    Health()->NewTenants();
    EXPECT_FALSE(Showing());
}

TEST_F(MessengerTest, RemarksOnBossesPlacesAndTheHelicopter) {
    struct Case {
        // A pointer to member lets one loop call each remark; the rows with a null text are levels
        // where the call must show nothing.
        void (PlayerHealth::*call)();
        int level;
        const char* text;
        double seconds;
    } cases[] = {
        {&PlayerHealth::PoliceCall, 5, "Finally, the police will deal with this whole mess. Or not?", 5},
        {&PlayerHealth::HazmatYellow, 10, "Probably the brick broke the tightness of his suit.", 5},
        {&PlayerHealth::Fireman, 15, "This is probably our new fire safety inspector.", 5},
        {&PlayerHealth::isOfficeBoss, 20, "Looks like this is my former boss.", 5},
        {&PlayerHealth::BoxerBoss, 25, "Rocky isn't the same anymore.", 5},
        {&PlayerHealth::isHelikopter, 50, "It looks like I'm going to have to jump.", 5},
        {&PlayerHealth::ReplicInInstance, 51, "A strange place.I have to find the supplies quickly.", 7},
        {&PlayerHealth::ReplicInInstance, 56, "Who came up with the idea to keep supplies here?", 7},
        {&PlayerHealth::ReplicInInstance, 52, nullptr, 0},
        {&PlayerHealth::ReplicInInstance, 57, nullptr, 0},
    };
    for (const Case& c : cases) {
        LoadHud("", c.level);
        (Health()->*c.call)();
        EXPECT_EQ(Showing(), c.text != nullptr) << c.level;
        if (!c.text) continue;
        EXPECT_EQ(Message(), c.text);
        // Checks 0.1 s on either side of the end, so a remark of 5 s must be up at 4.9 s and gone
        // at 5.1 s.
        At(c.seconds - 0.1);
        EXPECT_TRUE(Showing()) << c.text;
        At(c.seconds + 0.1);
        EXPECT_FALSE(Showing()) << c.text;
    }
}

// The remarks are the rows of the data folder's table; a bad table fails the scene's load with
// one line naming file, row and field.
TEST_F(MessengerTest, RemarksComeFromTheTableAndABadTableFailsTheLoad) {
    namespace fs = std::filesystem;
    // Kept for two uses: the good tables are copied from here, and the last line of the test puts
    // this directory back.
    const std::string before = DataDirectory();
    // The player's held-item table comes along, with the hand actions and the templates they name.
    for (const char* table : {"levels.json", "items.json", "weapons.json", "hand_items.json"})
        fs::copy_file(before + "/" + table, dir_ / "data" / table);
    // rfind with position 0 tests for a prefix, so only the template files whose names start with
    // one of these four prefixes are copied.
    for (auto& e : fs::directory_iterator(fs::path(before).parent_path() / "templates"))
        if (const std::string f = e.path().filename().string();
            f.rfind("proj_", 0) == 0 || f.rfind("thrown_", 0) == 0 || f.rfind("placed_", 0) == 0 ||
            f.rfind("fx_", 0) == 0)
            fs::copy_file(e.path(), dir_ / "templates" / e.path().filename());
    const std::string good = lstest::FileText(before + "/player_remarks.json");
    // Makes a copy of the good table with one passage changed, so the error a case provokes can
    // come only from that change.
    auto with = [&good](const std::string& from, const std::string& to) {
        return lstest::Replaced(good, from, to);
    };
    SetDataDirectory((dir_ / "data").string());
    // Built after the directory is switched, because the expected messages must name the table in
    // the scratch folder.
    const std::string file = DataPath("player_remarks.json") + ": ";
    struct Case {
        // The four cases are a missing row, a string where a number belongs, an unknown field, and
        // a row with neither kind of text.
        std::string table, message;
    } bad[] = {
        {with(
             R"(  {"name": "Fireman", "text": "This is probably our new fire safety inspector.", "seconds": 5},
)",
             ""),
         file + "no row 'Fireman'"},
        {with(R"("I'm a big mouse!", "seconds": 5)", R"("I'm a big mouse!", "seconds": "5")"),
         file + "row 14 'MouseTrapMessenger': field 'seconds': expected a number"},
        {with(R"("text": "I'm a big mouse!")", R"("txt": "I'm a big mouse!")"),
         file + "row 14 'MouseTrapMessenger': unknown field 'txt'"},
        {with(R"("text": "I'm a big mouse!", "seconds": 5)", R"("seconds": 5)"),
         file + "row 14 'MouseTrapMessenger': give either 'text' or 'texts'"},
    };
    for (const Case& c : bad) {
        Write("data/player_remarks.json", c.table);
        try {
            LoadHud("", 12);
            // ADD_FAILURE, unlike FAIL, does not leave the test, so the remaining cases run and
            // the data directory is still restored at the end.
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& e) {
            // Compares only the beginning of the error, so the loader may append further detail
            // after the expected message.
            EXPECT_EQ(std::string(e.what()).substr(0, c.message.size()), c.message);
        }
    }
    // A valid edit of both text and duration: seeing "Squeak!" for 2 s instead of the usual 5
    // proves that the values are read from the table.
    Write("data/player_remarks.json",
          with(R"("I'm a big mouse!", "seconds": 5)", R"("Squeak!", "seconds": 2)"));
    LoadHud("", 12);
    Health()->MouseTrapMessenger();
    EXPECT_EQ(Message(), "Squeak!");
    At(2.1);
    EXPECT_FALSE(Showing());
    SetDataDirectory(before);
}

TEST_F(MessengerTest, CoinPickupsPayIntoTheBalanceAndTheLevelsEarnings) {
    for (const char* t : {"coins15", "coins100", "coins1"}) {
        const std::string type = std::string(t) == "coins15"
                                     ? "CoinsDrop"
                                     : (std::string(t) == "coins100" ? "CoinsDropBoss" : "CoinsDrop1Coins");
        // The object gets the same name as its template file, which lets the loop below spawn a
        // pickup and look it up by one string.
        Write(std::string("templates/") + t + ".json", R"({"version":1,"object":{"name":")" + std::string(t) +
                                                           R"(","components":[{"type":")" + type +
                                                           R"("}]}})");
    }
    LoadHud(R"(,{"name":"GameManager","components":[{"type":"MoneyPlayer"}]})", 12);
    // The balance is compared relative to its value after loading, while the level's earnings must
    // start at exactly 0.
    const int balance = MoneyPlayer::coinsCount;
    EXPECT_EQ(MoneyPlayer::coinsDelta, 0);
    struct Case {
        const char* pickup;
        int pays;
        const char* label;
    } cases[] = {
        {"coins15", 15, "plusCoins15"}, {"coins100", 100, "plusCoins100"}, {"coins1", 1, "plusCoins1"}};
    int paid = 0;
    for (const Case& c : cases) {
        // Spawned close to the player, so a single step is enough for it to be taken and paid.
        Engine::Get().Instantiate(c.pickup, Player()->position() + Vec2{0.3f, 0.5f});
        Step();
        // Runs up to 15, 115 and then 116, so a pickup that paid twice or replaced the earlier sum
        // would show.
        paid += c.pays;
        EXPECT_EQ(MoneyPlayer::coinsCount, balance + paid) << c.pickup;
        EXPECT_EQ(MoneyPlayer::coinsDelta, paid) << c.pickup;
        EXPECT_EQ(Obj(c.pickup), nullptr);  // taken
        GameObject* label = Obj(c.label);
        // ASSERT rather than EXPECT, because the next lines dereference the label.
        ASSERT_NE(label, nullptr) << c.label;
        const float y = label->position().y;
        EXPECT_NEAR(y, Obj("Player/pointCoins")->position().y, 0.05);
        Frames(10);
        // Ten frames at 0.01 make 0.1; the tolerance of 0.011 leaves room for one frame more or
        // less.
        EXPECT_NEAR(label->position().y, y + 0.1f, 0.011);  // rises 0.01 a frame
    }
    EXPECT_EQ(Plays("coinsDrop"), 3);
    Run(3.1);
    EXPECT_EQ(Obj("plusCoins15"), nullptr);  // the labels are gone after 3 s

    // The quest's label pays nothing and makes no sound.
    Health()->DropCoins15();
    EXPECT_EQ(MoneyPlayer::coinsCount, balance + paid);
    EXPECT_EQ(MoneyPlayer::coinsDelta, paid);
    EXPECT_EQ(Plays("coinsDrop"), 3);
    EXPECT_NE(Obj("plusCoins50"), nullptr);
}

TEST_F(MessengerTest, TheReportNamesWhereThePlayerStands) {
    Load(FlatScene(3, "LStock2"), 12);
    // Gives the ground probe time to find the floor, whose tag is the one the report must give.
    Run(0.3);
    EXPECT_NEAR(Report::Value("playerX").get<double>(), 3, 1e-3);
    EXPECT_NEAR(Report::Value("playerY").get<double>(), 0, 0.02);
    EXPECT_EQ(Report::Value("playerTag"), "LStock2");
    // A scene without a player must report null, not the values left from the scene before.
    Load(R"({"version":1,"objects":[]})");
    EXPECT_TRUE(Report::Value("playerX").is_null());
    EXPECT_TRUE(Report::Value("playerTag").is_null());
}

TEST_F(MessengerTest, SpaceAndTheScriptedAttackButtonPressTheOnScreenButton) {
    Load(FlatScene(0, "Stock1", R"(,{"name":"Probe","components":[{"type":"AttackProbe"}]},
      {"name":"UI","components":[{"type":"Canvas"}],"children":[{"name":"ButtonFire","components":[
        {"type":"RectTransform"},{"type":"Button","onClick":[{"target":"@Probe","call":"AttackProbe.Press"}]},
        {"type":"AttackButtonKeys"}]}]})"));
    AttackProbe::presses = 0;
    // Shares its object with AttackButtonKeys; its click list calls the probe, so the count proves
    // that the whole click ran and not just that the key was seen.
    auto* button = Obj("ButtonFire")->GetComponent<Button>();
    // The frame is driven by hand here: open the input frame, inject the key, then run one engine
    // frame, so the press is checked after exactly one frame.
    Input::Get().BeginFrame();
    Input::Get().InjectKey("Space", true);
    Engine::Get().Frame(1.0f / 60);
    EXPECT_EQ(AttackProbe::presses, 1);
    EXPECT_TRUE(button->pressed);
    Frames(5);  // held: one press only
    EXPECT_EQ(AttackProbe::presses, 1);
    Input::Get().InjectKey("Space", false);
    Step();
    EXPECT_FALSE(button->pressed);

    Input::Get().BeginFrame();
    Input::Get().InjectFire(true);
    Engine::Get().Frame(1.0f / 60);
    // One press from Space and one from the scripted fire; both routes end at the same button.
    EXPECT_EQ(AttackProbe::presses, 2);
    Input::Get().InjectFire(false);
    Step();
    EXPECT_FALSE(button->pressed);

    Obj("ButtonFire")->SetActive(false);  // hidden (the player died): the keys press nothing
    Input::Get().BeginFrame();
    Input::Get().InjectKey("Space", true);
    Engine::Get().Frame(1.0f / 60);
    EXPECT_EQ(AttackProbe::presses, 2);

    // A key the input does not know is a mistake in the scene.
    Write(
        "scenes/bad.json",
        R"({"version":1,"objects":[{"name":"B","components":[{"type":"AttackButtonKeys","key":"Spcae"}]}]})");
    try {
        // Loaded from a file rather than from text, so that the error has a file name to give.
        Engine::Get().LoadSceneFile("bad.json", 12);
        FAIL() << "loaded";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("unknown key name 'Spcae'"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("bad.json"), std::string::npos) << e.what();
    }
}
