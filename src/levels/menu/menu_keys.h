#pragma once
// Keyboard play of the menus. The arrow keys (and Tab) move a highlight between the pressable
// controls on screen, Return presses the highlighted one and Escape goes back: it runs the
// `onBack` of the top-most open MenuPanel (the level map closes, a question is answered no), or
// this component's own `onBack` when no panel is open. While a panel is open only its controls
// take the highlight, and while the menu's loading screen is up the keys belong to its gate. Mouse
// and touch keep working alongside; a click hides the highlight.
#include <vector>

#include "platform/core/binding.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace ls {

class Selectable;

/// A panel over the menu (the level map, a question): Escape runs its onBack, or closes it when
/// it has none. Buttons open and close it through Open and Close.
class MenuPanel : public Component {
  public:
    std::vector<Binding> onBack;
    Handle<GameObject> firstSelected;  ///< highlighted first when the panel opens (optional)

    /// Shows the panel.
    void Open();
    /// Hides the panel.
    void Close();
    /// What Escape does: onBack, or Close.
    void Back();
};

class MenuKeys : public Component {
  public:
    Handle<GameObject> focusFrame;  ///< drawn round the highlighted control (a RectTransform)
    float framePadding = 10;
    std::vector<Binding> onBack;  ///< Escape with no panel open
    Handle<GameObject> firstSelected;

    /// The highlighted control, or nullptr.
    Selectable* Focused() const { return focused_.Get(); }
    /// Highlights a control (nullptr: none).
    void Focus(Selectable* s);

    void Update() override;
    void LateUpdate() override;

  private:
    MenuPanel* TopPanel() const;
    std::vector<Selectable*> Candidates(MenuPanel* panel) const;
    Selectable* First(const std::vector<Selectable*>& all, MenuPanel* panel) const;
    Selectable* Step(const std::vector<Selectable*>& all, int dx, int dy) const;
    Handle<Selectable> focused_;
    Handle<MenuPanel> panel_;  // the panel open when the highlight was placed
};

}  // namespace ls
