/*
 * Holds at most one existence check per kind of name and runs it when a loader asks about a name.
 * A refusal is thrown through the caller's place, so the message says where the name sits.
 */
#include "platform/core/name_check.h"

#include <map>

#include "platform/core/json_reader.h"

namespace ls {

namespace {
std::map<NameKind, NameCheck>& Checks() {
    // Built on first use, so a check registered from another file's static initialiser finds the
    // map ready.
    static std::map<NameKind, NameCheck> checks;
    return checks;
}
}  // namespace

const char* NameKindWord(NameKind kind) {
    switch (kind) {
        case NameKind::Template:
            return "template";
        case NameKind::Sprite:
            return "sprite";
        case NameKind::Sound:
            return "sound";
        case NameKind::Font:
            return "font";
        case NameKind::SortingLayer:
            return "sorting layer";
    }
    return "name";
}

void SetNameCheck(NameKind kind, NameCheck check) {
    if (check)
        Checks()[kind] = std::move(check);
    else
        Checks().erase(kind);
}

void CheckName(NameKind kind, const std::string& name, const JsonPlace& at) {
    if (name.empty()) return;
    auto it = Checks().find(kind);
    if (it == Checks().end() || it->second(name)) return;
    // Cuts long names to 40 bytes to keep the message short.
    std::string shown = name.size() > 40 ? name.substr(0, 40) + "..." : name;
    at.Fail(std::string("unknown ") + NameKindWord(kind) + " '" + shown + "'");
}

}  // namespace ls
