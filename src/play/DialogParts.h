#pragma once
// DialogParts: what the level's dialogs share: the standard button of a dialog that acts only
// while the dialog is open (a tap that lands while it closes charges, grants or restarts
// nothing), the goal slots of a layout, the layout's own timeline looping once the dialog shows,
// and the coin check of a purchase that opens the coin shop when the coins fall short.

#include <functional>

namespace eng {
class Node;
}
namespace pro {
class Popup;
}
class Level;

class DialogParts {
public:
    // Every click of the widget: sound 0 and the press animation, then `action`, unless `owner`
    // has begun to close by then (or had when the click came). Nothing for a node that is no
    // widget (or null).
    static void onPress(eng::Node* button, pro::Popup* owner, std::function<void()> action);
    // The same, the action being the dialog's close with `reason`.
    static void onPressClose(eng::Node* button, pro::Popup* owner, int reason);

    // Goal `goal` of the level on its slot of the layout: "target0" for a level's only goal,
    // "target1" and "target2" for two. The slot shows, takes the goal's picture at the size it
    // had, and its "count" child reads `count`. Answers the slot, or null when there is none.
    static eng::Node* showGoal(eng::Node* root, const Level& level, int goal, int count);

    // When the dialog has shown, a fresh timeline of the layout `file` plays on `root` from
    // frame 0, looping. Sets the dialog's show callback.
    static void loopLayoutOnShow(pro::Popup* dialog, eng::Node* root, const char* file);

    // The common part of the two continue offers: the dimming mask, the layout `file` (its root
    // answered, null when it cannot be read), the looping "title_leaf" and "anim_lose", the
    // layout's own timeline looping once shown, and the goals still open, a goal already met
    // with its "check" in place of its count.
    static eng::Node* buildLossLayout(pro::Popup* dialog, const char* file, const Level& level);

    // The coin shop over `dialog` at z 1, its coin bar shown with `showCoinBar`; `onClosed`
    // (when set) runs when it closes. Nothing when no shop can be made.
    static void openCoinShop(pro::Popup* dialog, bool showCoinBar, std::function<void()> onClosed);
    // Whether the player has `price` coins; when not, the coin shop opens over `dialog`.
    static bool canPay(pro::Popup* dialog, int price);
};
