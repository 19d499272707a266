#pragma once
// What the bot makes of the house from what is on the screen: the floors it can stand on, the walls
// that split a storey into rooms, and the ladder shafts between the storeys. Read once when the
// fight begins from the scenery's solid pieces and the ladders' zones.
#include <vector>

#include "platform/core/math.h"

namespace ls::autoplay {

/// A piece of floor: its top and its ends.
struct FloorPiece {
    float top = 0, x0 = 0, x1 = 0;
};

/// A ladder shaft: where it stands and the heights it spans.
struct Shaft {
    float x = 0, halfWidth = 0, y0 = 0, y1 = 0;
};

class HouseMap {
  public:
    /// Reads the running scene's scenery and ladders.
    void Read();
    bool empty() const { return floors_.empty(); }

    /// The floor under a point (its top at most `above` above it): the highest such piece, or
    /// nullptr over a gap.
    const FloorPiece* FloorUnder(Vec2 p, float above = 0.35f) const;
    /// A wall stands between two points at the height of the first (one room to the other).
    bool WallBetween(Vec2 a, Vec2 b) const;
    /// The player's body standing at the point is inside a ladder's zone.
    const Shaft* ShaftAt(Vec2 p) const;
    /// A ladder joining the two floor pieces (its foot or top beside each), the one nearest `x`;
    /// nullptr when none does.
    const Shaft* LadderBetween(const FloorPiece& a, const FloorPiece& b, float x) const;
    /// The floor pieces a ladder lands on, lowest first.
    std::vector<const FloorPiece*> Landings(const Shaft& s) const;
    const std::vector<FloorPiece>& floors() const { return floors_; }
    const std::vector<Shaft>& shafts() const { return shafts_; }

  private:
    struct Wall {
        float x = 0, halfWidth = 0, y0 = 0, y1 = 0;
    };
    bool Lands(const Shaft& s, const FloorPiece& f) const;
    std::vector<FloorPiece> floors_;
    std::vector<Wall> walls_;
    std::vector<Shaft> shafts_;
};

}  // namespace ls::autoplay
