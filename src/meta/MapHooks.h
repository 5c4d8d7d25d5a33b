#pragma once
// What the meta dialogs ask of the level map scene. The map is built later: until it fills these
// hooks, coins and hours of unlimited lives fly to fixed points at the top of the screen and the
// one-time offer's refresh of the map does nothing. The map fills them when it is made and
// empties them (clear) when it goes.

#include <functional>

namespace eng {
class Node;
}

class MapHooks {
public:
    // The map's coin counter (its coinCountLabel), or null: where coins fly.
    static std::function<eng::Node*()> coinCounter;
    // The unlimited-lives mark of the map's heart button ("btn_heart" / "infinite"), or null.
    static std::function<eng::Node*()> livesMark;
    // Refreshes the map's one-time offer button (LevelSelectScene::refreshOnetime).
    static std::function<void()> refreshOnetime;

    static void clear();
};
