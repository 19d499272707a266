#include "platform/core/layers.h"

#include <fstream>
#include <nlohmann/json.hpp>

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
    static bool init = [] {
        for (auto& row : m) row = 0xFFFFFFFFu;
        return true;
    }();
    (void)init;
    return m;
}

void Layers::Load(const std::string& file) {
    std::ifstream in(file);
    if (!in) return;
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(in);
    } catch (const std::exception& e) {
        throw ContentError(file + ": not valid JSON: " + e.what());
    }
    if (!j.is_object() || !j.contains("layers") || !j["layers"].is_array() || j["layers"].size() > 32)
        throw ContentError(file + ": 'layers' must be an array of at most 32 names");
    auto& names = Names();
    for (size_t i = 0; i < 32; ++i)
        names[i] = i < j["layers"].size() ? j["layers"][i].get<std::string>() : "";
    for (int i = 0; i < 32; ++i) Matrix()[i] = 0xFFFFFFFFu;
    if (j.contains("ignore")) {
        for (auto& pair : j["ignore"]) {
            if (!pair.is_array() || pair.size() != 2)
                throw ContentError(file + ": 'ignore' entries are [layer, layer]");
            int a = NameToLayer(pair[0].get<std::string>()), b = NameToLayer(pair[1].get<std::string>());
            if (a < 0 || b < 0)
                throw ContentError(file + ": 'ignore' names an unknown layer in " + pair.dump());
            SetCollide(a, b, false);
        }
    }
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
