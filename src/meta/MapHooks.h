#pragma once
// What the meta dialogs ask of the level map scene. The map is built later: until it fills these
// hooks, coins and hours of unlimited lives fly to fixed points at the top of the screen and the
// calls on the map do nothing. The map fills them when it is made and empties them (clear) when
// it goes.

#include <functional>

namespace eng {
class Node;
}

class MapHooks {
public:
    // The map's coin counter (its coinCountLabel), or null: where coins fly, and where the coin
    // video's count-in shows the coins arriving.
    static std::function<eng::Node*()> coinCounter;
    // The unlimited-lives mark of the map's heart button ("btn_heart" / "infinite"), or null.
    static std::function<eng::Node*()> livesMark;
    // Refreshes the map's one-time offer button (LevelSelectScene::refreshOnetime).
    static std::function<void()> refreshOnetime;
    // Re-evaluates the map's video button after a coin video (LevelSelectScene::refreshVideo).
    static std::function<void()> refreshVideo;
    // Queues the level start dialog of a level (LevelSelectScene::onSelectLevelIndex(level,
    // withDaily)); the win-streak dialog's "go" asks for the top level, withDaily false.
    static std::function<void(int level, bool withDaily)> selectLevel;

    static void clear();
};
