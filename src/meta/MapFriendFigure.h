#pragma once
// The friend figure on a level button's friend badge. The level scene's friend animal (a skeletal
// figure) takes this place when it exists; until then this stand-in offers the same operations
// over a picture named after the friend: it is made for a friend at a scale, plays the badge's two
// animations (a one-shot ends after ANIMATION_TIME) and is detached when the badge goes.

#include <functional>

namespace eng {
class Sprite;
}

class MapFriendFigure {
public:
    // The animations the badge plays, numbered as the friend animal's.
    static constexpr int STANDBY = 1;
    static constexpr int CHOOSE = 2;
    static constexpr float ANIMATION_TIME = 1.f;

    eng::Sprite* anim = nullptr; // the figure, retained; null when none is loaded
    int friendIndex = -1;
    int currentAnim = 0;

    MapFriendFigure() = default;
    MapFriendFigure(const MapFriendFigure&) = delete;
    MapFriendFigure& operator=(const MapFriendFigure&) = delete;
    ~MapFriendFigure();

    // Makes the figure of friend `index` at `scale`; the caller adds `anim` to a parent.
    bool init(int index, float scale);
    // Plays an animation: looped, or once and then `done` (when set).
    void playAnim(int type, bool loop, std::function<void()> done, float timeScale);
    // Removes the figure from its parent and forgets it.
    void detach();
};
