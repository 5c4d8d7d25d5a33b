#pragma once
// Small pieces the meta dialogs share: texts of layout nodes, the standard button, the title leaf,
// positions across node spaces and the stream of coins of a purchase or a pay-out.

#include "engine/core/Types.h"

#include <functional>
#include <string>

namespace eng {
class ActionInterval;
class Node;
} // namespace eng

class DialogTools {
public:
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

    // A layout's title leaf: when `root` holds a node "title_leaf" carrying a timeline under its
    // own tag, its actions stop and that timeline plays again from frame 0, looping.
    static void restartTitleLeaf(eng::Node* root);

    // The position of `node` (its anchor point) in the space of `space`.
    static eng::Vec2 positionIn(eng::Node* space, eng::Node* node);

    // Sends `count` coins one after another from `from` to `to` in `parent`'s space: coin i (the
    // picture `frame`, hidden at `from`, added to `parent` at z(i)) waits 0.2 + 0.1 i s, shows,
    // flies its own copy of `path` and then `landed(i, coin)` runs; the coin stays until the
    // callback removes it. Without a path (no arc could be made) each coin lands at `to` once it
    // has waited.
    static void sendCoins(eng::Node* parent, const char* frame, int count, const eng::Vec2& from,
                          const eng::Vec2& to, eng::ActionInterval* path, const std::function<int(int)>& z,
                          const std::function<void(int, eng::Node*)>& landed);
};
