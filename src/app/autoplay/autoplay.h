#pragma once
// The autoplay bot: plays a level through the same input a person uses (taps on the visible
// controls, the joystick, the attack button), reading only what a player can see on the screen:
// where the player and the zombies are, the floors and ladders, the HUD counters, the shop's cards
// and prices, the items on the fight bar. It never changes the game's state itself.
//
// Its choices come from its own generator, seeded from the run's seed, so the same seed plays the
// same game; it never draws from the game's random sequence.
//
//   Autoplay bot(seed);
//   each frame: scripted input, then bot.Frame(now), then the UI reads the input
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/autoplay/house_map.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace ls {

struct CatalogueItem;
class GameObject;
class Enemy;

class Autoplay {
  public:
    explicit Autoplay(unsigned long long seed);

    /// One frame of play at game time `now` (the unscaled clock): called after the frame's
    /// scripted input and before the UI reads the input.
    void Frame(double now);

    /// What the bot made of the level, for the run report: "playing", "won", "lost", or
    /// "not playable: <why>" for a level it cannot play.
    const std::string& Status() const { return status_; }
    /// The day's post is a room upstairs (chosen in the shop).
    bool HoldsUpstairs() const { return upstairs_; }

  private:
    enum class Phase { Start, Shop, Fight, Collect, Leave, Over };

    void Shop(double now);
    void Fight(double now);
    void Collect(double now);
    void Leave(double now);

    bool Tap(const std::string& name);
    void Stick(float h, float v);
    void Fire(bool down);
    /// Picks the fight-bar slot to hold; taps it when it is not the one in the hand.
    void ChooseItem(double now, float threatDistance, bool threatSameFloor, const GameObject* target);
    /// Walks towards x on the player's floor; true once there.
    bool WalkTo(float x, float tolerance);
    /// Walks and climbs to a point on a floor of the house; true once there.
    bool GoTo(Vec2 to, float tolerance);
    /// The floor piece to make for next on the way from one piece to another (by ladders).
    const autoplay::FloorPiece* NextFloor(const autoplay::FloorPiece* from,
                                          const autoplay::FloorPiece* to) const;
    const autoplay::FloorPiece* SearchNextFloor(const autoplay::FloorPiece* from,
                                                const autoplay::FloorPiece* to) const;
    /// Picks the day's post: the ground, or a room upstairs where the zombies come up one ladder.
    void ChoosePost(int level);
    /// Puts the carried barricade and trap down on the zombies' way to a room upstairs; true while
    /// busy with it.
    bool PlaceDevices(double now, bool threat);
    /// Takes the item, goes to the spot, faces the way given and presses once; true while busy.
    bool PutDown(double now, const std::string& item, Vec2 spot, float facing, bool& done);
    /// Throws a grenade at a group coming along the room; true while busy with it.
    bool ThrowAtGroup(double now, const std::vector<Enemy*>& zombies,
                      const std::function<bool(Vec2)>& sameRoom);
    /// A tap on pause and on resume once a day, when nothing presses.
    bool PauseOnce(double now, bool threat);

    // A shot on its way: the harm it should do and until when it may still land.
    struct Shot {
        Handle<GameObject> target;
        int healthAtShot = 0;
        float damage = 0;
        double until = 0;
        std::string item;
    };
    // Shots gone by, by zombie (its instance id: a zombie made later at the same address is another
    // zombie) and gun.
    std::map<std::pair<uint64_t, std::string>, int> misses_;
    /// The health a zombie is left with once the shots on their way to it land.
    float ExpectedHealth(GameObject* target, int health, double now);

    std::vector<Shot> shots_;
    std::mt19937_64 rng_;
    std::string status_ = "playing";
    Phase phase_ = Phase::Start;
    double phaseAt_ = 0;
    double nextTapAt_ = 0;
    double nextFireAt_ = 0;
    double nextChoiceAt_ = 0;
    double nextHealAt_ = 0;
    double backOffUntil_ = 0;
    const void* lastCoin_ = nullptr;
    bool fireHeld_ = false;
    Vec2 stick_{0, 0};
    bool stickSet_ = false;
    std::vector<std::string> shoppingList_;
    int shopBudget_ = -1;
    std::string lastBuy_;
    int coinsBeforeBuy_ = 0;
    std::set<std::string> refused_;
    int shopStartCoins_ = -1;
    float post_ = 0;  // where on the ground floor the bot stands when nothing calls it away
    // The day's post: where it stands and which way it looks when nothing calls it away.
    Vec2 postAt_{0, 0};
    float postFacing_ = 0;  // +1 right, -1 left, 0 either
    bool upstairs_ = false;
    bool reachedPost_ = false;
    bool postChosen_ = false;
    float groundY_ = 0;
    Vec2 trapSpot_{0, 0};
    bool trapPlaced_ = false;
    std::optional<Vec2> barricadeSpot_;  // on the floor below a room upstairs
    bool barricadePlaced_ = false;
    autoplay::HouseMap map_;
    // The next floor on the way from one floor piece to another, as found by the first search.
    mutable std::map<std::pair<const autoplay::FloorPiece*, const autoplay::FloorPiece*>,
                     const autoplay::FloorPiece*>
        routes_;
    // The climb under way: sinking below a landing to climb back up to it.
    bool sinking_ = false;
    const autoplay::FloorPiece* travelFloor_ = nullptr;  // the floor piece last stood on
    struct Still {
        Vec2 at;
        double since = 0;
    };
    std::map<uint64_t, Still> still_;  // where each zombie (by instance id) stands and since when
    const void* lastSought_ = nullptr;
    std::string throwing_;  // the item being thrown
    int throwSlot_ = 0;
    float throwSide_ = 0;
    bool thrown_ = false;
    double nextThrowAt_ = 0;
    double pauseAt_ = 0;
    int pauseStep_ = 0;                    // 0 not yet, 1 paused, 2 done
    std::map<uint64_t, double> coinSeen_;  // when each coin (by object id) was first seen
    std::string holding_;
    int taps_ = 0;
    int health0_ = -1;
    double nextLogAt_ = 0;
};

}  // namespace ls
