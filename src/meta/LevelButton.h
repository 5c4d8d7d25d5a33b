#pragma once
// LevelButton: one level button of a map segment. It shows a level number and how far the player
// got there: passed (gold with three stars, else blue, and the earned stars), current (blue, with
// the bonus mark on a bonus level not yet rewarded), or locked (silver, the bonus mark on every
// bonus level); a friend badge marks a level not yet passed that unlocks a friend. A number
// outside the level list hides the button. Owned by its segment; its nodes belong to the
// segment's layout.

#include "play/FriendAnimal.h"

namespace eng {
class Node;
namespace ui {
class Button;
class Text;
} // namespace ui
} // namespace eng

class LevelButton {
public:
    // The button's layout node: the parent of "button" and the marks.
    explicit LevelButton(eng::Node* node);
    LevelButton(const LevelButton&) = delete;
    LevelButton& operator=(const LevelButton&) = delete;

    void setLevel(int level);

    // Tag of the looping "bonus" animation on the layout node.
    static constexpr int BONUS_ANIMATION_TAG = 7301;

    eng::Node* layoutNode = nullptr;
    eng::ui::Button* button = nullptr; // its tag holds the level number
    eng::ui::Text* label = nullptr;
    eng::Node* silverImage = nullptr;
    eng::Node* goldImage = nullptr;
    eng::Node* blueImage = nullptr;
    eng::Node* threeStarBack = nullptr;
    eng::Node* stars[3] = {};
    eng::Node* bonusMark = nullptr;
    eng::Node* friendNode = nullptr;
    FriendAnimal friendAnimal;

private:
    void showMarks(int level, int topLevel);
    void playBonus();
    void refreshFriendBadge(int level, int topLevel);
    void removeFriendBadge();
};
