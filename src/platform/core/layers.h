#pragma once
// Named layers (up to 32). Physics reads its collision matrix from the same data file.
#include <cstdint>
#include <string>
#include <vector>

namespace ls {

class Layers {
  public:
    /// Reads assets/data/layers.json: {"version":1,"layers":["Default",...],"ignore":[["A","B"],...]}.
    /// Missing file: the built-in defaults (Default, TransparentFX, Ignore Raycast, Water, UI).
    static void Load(const std::string& file);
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
