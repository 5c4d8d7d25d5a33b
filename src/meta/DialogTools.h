#pragma once
// Small pieces the meta dialogs share: texts of layout nodes, the standard button, the title leaf,
// positions across node spaces and the stream of coins of a purchase or a pay-out.

#include "engine/core/Types.h"

#include <functional>
#include <string>
#include <vector>

namespace eng {
class ActionInterval;
class Node;
class Timeline;
} // namespace eng
struct AchievementTask;
namespace pro {
class Popup;
}

class DialogTools {
public:
    // The usual start of a dialog: the dimming mask (0, 0, 0, 120) shown, the back key closing it
    // or not, and the layout added centred and undistorted (addRootChild); with `timeline` set,
    // the layout's own timeline too (null when it has none). The layout's root, or null when the
    // layout cannot be read (the dialog's init then fails).
    static eng::Node* initDialog(pro::Popup* popup, const char* layout, bool closeOnBackKey,
                                 eng::Timeline** timeline = nullptr);

    // The node of that name in `parent`'s subtree (pro::Util::getChildByName), or null.
    static eng::Node* child(eng::Node* parent, const std::string& name);

    // Sets the text of a layout's text node (Text, TextBMFont or Label); other nodes are left.
    static void setText(eng::Node* node, const std::string& text);

    // Sets a layout's progress bar (a LoadingBar) to `percent`; other nodes are left.
    static void setPercent(eng::Node* bar, float percent);

    // Shows the booster's picture on a sprite (its frame BoosterManager::getItemImageFilename);
    // a type without a picture leaves the sprite hidden.
    static void showBooster(eng::Node* sprite, int boosterType);

    // A button's press: `action` runs on every click of the widget; nothing for a node that is no
    // widget (or null).
    static void onClick(eng::Node* button, std::function<void()> action);
    // The standard button: sound effect 0 and the press animation (the widget disabled while it
    // runs), then `action`.
    static void press(eng::Node* button, std::function<void()> action);
    // Binds the standard button: every click presses it (press) and then runs `action`.
    static void onPress(eng::Node* button, std::function<void()> action);
    // A dialog's close button: the standard press, then the popup closes (reason 0).
    static void onPressClose(eng::Node* button, pro::Popup* popup);
    // The same with a close reason of the dialog's own (a warning's "back to the offer").
    static void onPressClose(eng::Node* button, pro::Popup* popup, int reason);

    // The timeline a nested layout node carries (run under the node's own tag), or null.
    static eng::Timeline* carriedTimeline(eng::Node* node);
    // When `root` holds a node of that name carrying a timeline under its own tag, its actions
    // stop and that timeline plays again from frame 0, looping. Answers the node, or null.
    static eng::Node* restartCarriedTimeline(eng::Node* root, const char* name);
    // A layout's title leaf: restartCarriedTimeline(root, "title_leaf").
    static void restartTitleLeaf(eng::Node* root);

    // A quest's line (the quest list's rows, the reward box's and the toast's quest bar): its
    // "text", its "icon" fitted to 96 by 96 and then scaled by `iconScale`, and its progress with
    // `shown` in place of the task's progress.
    static void showQuest(eng::Node* line, const AchievementTask& task, int shown, float iconScale);
    // The "progress" bar of a quest line at `percent` and its "count" reading "shown/count".
    static void showQuestProgress(eng::Node* line, float percent, int shown, int count);
    // Of a quest line's gifts "gift1".."gift3" only `gift` shows, playing "closed" once from the
    // timeline it carries.
    static void showOwnGift(eng::Node* line, int gift);
    // The lucky-day bar: "bar" at the period's wins out of 20 and, for box i = 1..4, "box<i>"
    // (closed) while the wins are below entry i of gLuckyDayWinCounts, else "box<i>_" (open).
    static void showLuckyDayProgress(eng::Node* bar);

    // A countdown's tick: adds dt to `elapsed` and answers whether a whole second has gathered,
    // which it then takes off (sums of frame times that fall a hair short of it count).
    static bool secondPassed(float& elapsed, float dt);

    // The position of `node` (its anchor point) in the space of `space`.
    static eng::Vec2 positionIn(eng::Node* space, eng::Node* node);

    // Sends `count` coins one after another from `from` to `to` in `parent`'s space: coin i (the
    // picture `picture`, an image file or else the sheet frame of that name; hidden at `from`,
    // added to `parent` at z(i)) waits 0.2 + 0.1 i s, shows, flies its own copy of `path` and then
    // `landed(i, coin)` runs; the coin stays until the callback removes it. Without a path (no arc
    // could be made) each coin lands at `to` once it has waited. Answers the coins, in order (none
    // without a parent).
    static std::vector<eng::Node*> sendCoins(eng::Node* parent, const char* picture, int count,
                                             const eng::Vec2& from, const eng::Vec2& to,
                                             eng::ActionInterval* path, const std::function<int(int)>& z,
                                             const std::function<void(int, eng::Node*)>& landed);
};
