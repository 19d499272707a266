#pragma once
// Reads scene and template files into object trees. Engine-internal; game code loads scenes
// through Engine::LoadScene and templates through Engine::Instantiate.
//
// Scene file:    {"version": 1, "extends": "house_base.json", "settings": {...}, "objects": [ ... ]}
// Template file: {"version": 1, "extends": "zombie_base", "object": { ... }}
// Object:        {"name": "Player", "tag": "Player", "layer": "Player" | 8, "active": true,
//                 "position": [x, y], "rotation": deg, "scale": [sx, sy], "template": "name",
//                 "components": [{"type": "PlayerHealth", "enabled": true, "maxHealth": 100}],
//                 "children": [ ... ]}
// Extending merges by name: an object of the extending file whose name matches one at the same
// level of the base merges into it (values override, components merge by type, children merge
// the same way); others are added right after the entry written before them (at the end when
// nothing is). {"name": "X", "remove": true} drops X; a component entry
// with "remove": true drops that component.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace ls {

class SceneLoader {
  public:
    struct Built {
        std::vector<GameObject*> roots;  // not yet adopted by the engine
        nlohmann::json settings = nlohmann::json::object();
    };
    /// Reads the build list; throws ContentError on a bad file.
    static std::vector<SceneInfo> ReadBuildList(const std::string& file);
    /// Reads a scene file (and the files it extends) and creates its objects with their fields
    /// and resolved references. Throws ContentError naming file and entry.
    static Built BuildScene(const std::string& path, const std::string& assetDir);
    /// Creates one instance of a template (cached after the first read).
    static GameObject* BuildTemplate(const std::string& name, const std::string& assetDir);
    /// The fully merged JSON of a scene file (extends applied), for tests and tools.
    static nlohmann::json ResolveSceneJson(const std::string& path, int depth = 0);
    /// Reads a template (and what it extends) without building it; throws ContentError when it
    /// is missing or damaged.
    static void CheckTemplate(const std::string& name, const std::string& assetDir);
    /// The merged object of a template (extends applied), read and checked as BuildTemplate
    /// reads it, for code that needs a template's values without creating it; throws
    /// ContentError when it is missing or damaged.
    static nlohmann::json TemplateJson(const std::string& name, const std::string& assetDir);
    /// Drops cached template files (tests that write templates).
    static void ClearCache();
};

}  // namespace ls
