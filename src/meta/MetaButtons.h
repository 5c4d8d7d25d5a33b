#pragma once
// The two ways the meta screens wire a layout's buttons: the standard press (sound effect 0, the
// press animation, then the action) and the button that acts at once on its click (no sound, no
// animation). Each finds the button by name in the layout and answers it, or null (nothing wired)
// when the layout has none.

#include <functional>

namespace eng {
class Node;
namespace ui {
class Button;
}
} // namespace eng

class MetaButtons {
public:
    static eng::ui::Button* find(eng::Node* root, const char* name);
    static eng::ui::Button* onPress(eng::Node* root, const char* name, std::function<void()> action);
    static eng::ui::Button* onClick(eng::Node* root, const char* name, std::function<void()> action);
    // The standard press of a button found elsewhere.
    static void onPress(eng::ui::Button* button, std::function<void()> action);
};
