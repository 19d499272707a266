/*
 * Swaps the brace tokens in a designer's string for numbers from the level table and writes the
 * result to the Text on the same object, once, in Awake. The active scene's build index serves as
 * the level number.
 */
#include "levels/level_fact_text.h"

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/ui/widgets.h"
#include "shared/level_table.h"

namespace ls {

std::string LevelFactText::Fill(const std::string& format, int level) {
    const std::pair<const char*, std::string> facts[] = {
        {"{survivalTime}", levels::PlainNumber(levels::SurvivalTimeOf(level))},
        {"{killTarget}", std::to_string(levels::KillTargetOf(level))},
        {"{level}", std::to_string(level)},
        {"{houseDay}", std::to_string(levels::HouseDayOf(level))},
    };
    std::string out = format;
    // The search goes on behind the inserted value, so a token that occurs twice is replaced twice
    // and the new text is not searched again for the same token.
    for (const auto& [name, value] : facts)
        for (size_t at = out.find(name); at != std::string::npos; at = out.find(name, at + value.size()))
            out.replace(at, std::string(name).size(), value);
    return out;
}

void LevelFactText::Awake() {
    if (Text* t = gameObject()->GetComponent<Text>())
        t->SetText(Fill(format, Engine::Get().activeScene().buildIndex));
}

LS_COMPONENT(LevelFactText) {
    t.Field("format", &LevelFactText::format);
}

}  // namespace ls
