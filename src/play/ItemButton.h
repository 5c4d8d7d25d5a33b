#pragma once
// ItemButton: a booster button bound to a layout node: its picture, the count owned, the plus
// badge when none is owned, the selected mark while armed, and the lock below the booster's
// unlock level. The owner decides what a tap means through the three callbacks. Used by the
// level scene (in-level boosters) and the level start dialog (start items).

#include <functional>

#include "model/BoosterInfo.h"

namespace eng {
class Node;
namespace ui {
class Button;
}
} // namespace eng

class ItemButton {
public:
    ItemButton() = default;
    // The button's click handler points at this object.
    ItemButton(const ItemButton&) = delete;
    ItemButton& operator=(const ItemButton&) = delete;

    BoosterType type = BoosterType::None;
    eng::Node* node = nullptr;           // the bound node
    eng::ui::Button* button = nullptr;   // "button"
    eng::Node* icon = nullptr;           // "icon" in "nodebooster"
    eng::Node* countBg = nullptr;        // "num_bg"
    eng::Node* countLabel = nullptr;     // "txt_count"
    eng::Node* plusBadge = nullptr;      // "num_plus": shown when none is owned
    eng::Node* selectedMark = nullptr;   // "selected"
    eng::Node* freeBadge = nullptr;      // "imgFree" (may be absent)
    std::function<void()> onBuy;         // tapped while none is owned
    std::function<bool(ItemButton*)> canSelect; // asked before any reaction
    std::function<void(bool selected)> onSelect;
    // Boosters owned already but still on their way to the button (a bought pack's flight): the
    // count shows them once they land.
    int arriving = 0;

    // Binds the node's children; a booster the player has not reached yet is locked: its
    // picture hidden, "nodelock" shown with "Level <unlock level>", the button disabled.
    void init(eng::Node* node, BoosterType type);
    // The count owned (less those arriving), and the badges that go with it.
    void refresh();
    // Ignored while the plus badge shows.
    void setSelected(bool selected);
    bool isSelected() const;
    bool isLocked() const { return locked; }
    // What a tap does: nothing when canSelect refuses; the purchase when none is owned; else the
    // mark toggles and onSelect learns the new state.
    void onClick();

private:
    static bool shown(const eng::Node* node);
    bool locked = false;
};
