#pragma once
// Named layers (up to 32) and named sorting layers. Physics reads its collision matrix from the same
// data file. The engine knows only the default layer names until a file names them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ls {

class Layers {
  public:
    /// Reads assets/data/layers.json: {"version":1,"layers":["Default",...],"ignore":[["A","B"],...],
    /// "sortingLayers":[{"name":"House","order":-10},...]}. A missing file changes nothing; a bad one
    /// throws ContentError naming file, entry and field and changes nothing either.
    static void Load(const std::string& file);
    /// Draw order of a named sorting layer (higher draws over lower), from the last layers file
    /// that had sorting layers (at first the data folder's); "Default" is 0 unless a file says
    /// otherwise; nothing for an unknown name.
    static std::optional<int> SortingOrder(const std::string& name);
    /// Layer index of a name, or -1.
    static int NameToLayer(const std::string& name);
    static std::string LayerToName(int layer);
    /// Bit mask of the named layers (unknown names are ignored).
    static uint32_t GetMask(const std::vector<std::string>& names);
    /// Whether layers a and b collide (the matrix is symmetric).
    static bool Collide(int a, int b);
    static void SetCollide(int a, int b, bool collide);

  private:
    static std::vector<std::string>& Names();
    static uint32_t* Matrix();
};

}  // namespace ls
