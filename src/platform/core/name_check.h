#pragma once
// Names that scene and template files give to things other modules own (sprites, sounds, fonts,
// sorting layers) and to templates, checked when the file loads: a misspelt name is a content
// error naming the file and the entry, not a silent placeholder found at run time.
//
// The module that owns a kind of thing registers how to tell whether a name exists; a field
// says which kind of name it holds:
//
//   // in the sprite library
//   static const bool registered = (SetNameCheck(NameKind::Sprite, [](const std::string& n) {
//       return SpriteLibrary::Instance().Exists(n); }), true);
//   // in a component's registration
//   t.Field("sprite", &SpriteRenderer::sprite, NameKind::Sprite);
//
// With no check registered for a kind (a module's tests without that module), its names pass.
#include <functional>
#include <string>

namespace ls {

class JsonPlace;

enum class NameKind { Template, Sprite, Sound, Font, SortingLayer };

/// "template", "sprite", "sound", "font", "sorting layer"
const char* NameKindWord(NameKind kind);

/// Whether a name of this kind exists. Called at load time on the game thread.
using NameCheck = std::function<bool(const std::string& name)>;
/// Installs the check of a kind (replacing any earlier one); an empty function removes it.
void SetNameCheck(NameKind kind, NameCheck check);
/// Fails through at ("unknown sprite 'x'") when the kind has a check that refuses the name.
/// An empty name means "none" and always passes.
void CheckName(NameKind kind, const std::string& name, const JsonPlace& at);

}  // namespace ls
