/*
 * Keeps a table of 32 layer names, a collision bit matrix with one row per layer, and a map of
 * sorting orders, held in function-local statics built on first use. Load checks a file into local
 * variables and replaces the shared names and matrix only after the last check has passed. Name
 * lookups and masks read the name table, while collision queries work on the matrix by index.
 * SortingOrder fills its map itself when no file has supplied one.
 */
#include "platform/core/layers.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "platform/core/data_table.h"
#include "platform/core/log.h"

namespace ls {

std::vector<std::string>& Layers::Names() {
    static std::vector<std::string> names = [] {
        std::vector<std::string> n(32);
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}

uint32_t* Layers::Matrix() {
    static uint32_t m[32] = {0};
    // Runs once, so later calls return the matrix as SetCollide left it; it starts with every pair
    // colliding.
    static bool init = [] {
        for (auto& row : m) row = 0xFFFFFFFFu;
        return true;
    }();
    (void)init;
    return m;
}

namespace {

struct SortingLayers {
    bool loaded = false;
    std::map<std::string, int> order;
};

SortingLayers& Sorting() {
    static SortingLayers s;
    return s;
}

void ReadSortingLayers(const DataTable& file) {
    // Without this section the earlier orders stay and loaded is not set, so SortingOrder can
    // still read the data folder's file.
    if (!file.Head().Has("sortingLayers")) return;
    const DataTable rows = file.Table({.rows = "sortingLayers", .noun = "sorting layer"});
    std::map<std::string, int> order;
    for (const DataRow& r : rows) {
        r.OnlyFields({"name", "order"});
        order[r.Name()] = r.IntIn("order", -1000000, 1000000);
    }
    Sorting() = {true, std::move(order)};
}

}  // namespace

void Layers::Load(const std::string& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return;
    const DataTable layers = DataTable::Load(file, {.rows = "layers", .key = "", .noun = "layer"});
    layers.Head().OnlyFields({"version", "layers", "ignore", "sortingLayers"});
    if (layers.size() > 32) layers.Head().FailField("layers", "more than 32 layers");
    std::vector<std::string> read(32);
    for (size_t i = 0; i < layers.size(); ++i) {
        read[i] = layers[i].Text();
        // Unnamed slots may repeat, names may not: with "A", "B", "A" the third entry fails,
        // naming layer 0.
        for (size_t k = 0; k < i && !read[i].empty(); ++k)
            if (read[k] == read[i])
                layers[i].Fail("the name '" + read[i] + "' is already layer " + std::to_string(k));
    }
    std::vector<std::pair<int, int>> ignore;
    if (layers.Head().Has("ignore")) {
        for (const DataRow& pair : layers.Head().Sub("ignore").Items()) {
            const std::vector<DataRow> ab = pair.Items();
            if (ab.size() != 2) pair.Fail("expected [layer, layer]");
            int idx[2];
            for (int k = 0; k < 2; ++k) {
                const std::string name = ab[size_t(k)].Text();
                auto it = std::find(read.begin(), read.end(), name);
                // read is padded with empty strings, so an empty name could match an unnamed slot;
                // it is refused here.
                if (name.empty() || it == read.end()) ab[size_t(k)].Fail("no layer '" + name + "'");
                idx[k] = int(it - read.begin());
            }
            ignore.emplace_back(idx[0], idx[1]);
        }
    }
    // The last step that can refuse the file, so it comes before names and matrix change.
    ReadSortingLayers(layers);
    Names() = std::move(read);
    // Starts again from all colliding, or pairs switched off earlier would stay off.
    for (int i = 0; i < 32; ++i) Matrix()[i] = 0xFFFFFFFFu;
    for (auto [a, b] : ignore) SetCollide(a, b, false);
}

std::optional<int> Layers::SortingOrder(const std::string& name) {
    // loaded is set before the read, so a missing or bad file is tried once, not on each lookup.
    if (!Sorting().loaded) {
        // Before any layers file with sorting layers: the game's own.
        Sorting().loaded = true;
        try {
            const std::string file = DataPath("layers.json");
            if (std::error_code ec; std::filesystem::exists(file, ec))
                ReadSortingLayers(DataTable::Load(file, {.rows = "layers", .key = "", .noun = "layer"}));
        } catch (const ContentError& e) {
            LogError("LAYERS", e.what());
        }
    }
    auto it = Sorting().order.find(name);
    if (it == Sorting().order.end()) return name == "Default" ? std::optional<int>(0) : std::nullopt;
    return it->second;
}

int Layers::NameToLayer(const std::string& name) {
    auto& n = Names();
    for (int i = 0; i < 32; ++i)
        if (!name.empty() && n[i] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int layer) {
    return layer >= 0 && layer < 32 ? Names()[layer] : "";
}

// With the built-in names, "Water" and "UI" set bits 4 and 5, giving 0x30.
uint32_t Layers::GetMask(const std::vector<std::string>& names) {
    uint32_t m = 0;
    for (auto& s : names)
        if (int l = NameToLayer(s); l >= 0) m |= 1u << l;
    return m;
}

bool Layers::Collide(int a, int b) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (Matrix()[a] >> b) & 1u;
}

// Writes both halves: ignoring 4 and 5 clears bit 5 of row 4 and bit 4 of row 5.
void Layers::SetCollide(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    if (collide) {
        Matrix()[a] |= 1u << b;
        Matrix()[b] |= 1u << a;
    } else {
        Matrix()[a] &= ~(1u << b);
        Matrix()[b] &= ~(1u << a);
    }
}

}  // namespace ls
