#pragma once
// TargetBar: the goal bar of the level scene, over its top and bottom bars: the moves left (each
// change counted one by one with a short pop), the score with its star bar, the one or two goals,
// and the friend animal with its charge bar. Its friend figure is a child of the bottom bar.

#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/Types.h"
#include "model/FriendAnimals.h"
#include "play/FriendAnimal.h"

namespace eng {
class Node;
class Timeline;
namespace ui {
class LoadingBar;
}
} // namespace eng
class Level;

// The share of the score bar, in percent, up to the first star, then to the second, then to the
// third: the bar stands at 45 % at the first star, 67 % at the second, 85 % at the third.
extern const int gScoreBarSegments[3];
// Where the friend's shot leaves from, from the friend's node in the goal bar (world units).
extern const eng::Vec2 gFriendShotOffsets[kFriendCount];

class TargetBar {
public:
    // The moves label's pop sequence runs under this tag.
    static constexpr int kMovePopTag = 1000;
    // The friend figure's display scale in the bar, and the factor of its offset.
    static constexpr float kFriendScale = 0.42f;
    static constexpr float kFriendOffsetFactor = 0.32f;

    Level* level = nullptr;
    int shownMoves = 0;                  // walked one step per pop toward Level::remain
    eng::Node* movesLabel = nullptr;     // "lbl_move"
    eng::Node* targetNodes[2] = {};      // the goal panels
    eng::Node* targetIcons[2] = {};      // their "icon"
    eng::Node* targetChecks[2] = {};     // their "completed"
    eng::Node* targetCounts[2] = {};     // their "count"
    eng::RefPtr<eng::Timeline> targetTimelines[2]; // "elems/target.csb" on each panel
    eng::ui::LoadingBar* scoreBar = nullptr; // "score_bar"
    eng::Node* scoreLabel = nullptr;     // "lbl_score"
    eng::Node* stars[3] = {};            // "star1".."star3"
    int starScore1 = 0;
    int starSpan2 = 0;
    int starSpan3 = 0;
    int starsShown = 0;
    FriendAnimal animal;
    eng::Node* friendIcon = nullptr;     // "f_candy_icon"
    eng::ui::LoadingBar* friendBar = nullptr; // "f_candy_bar"
    eng::Node* friendLabel = nullptr;    // "f_candy_label"
    eng::Node* friendPlaceholder = nullptr; // "friend", kept when the figure cannot be made

    TargetBar() = default;
    // The level's charge listener points at this object.
    TargetBar(const TargetBar&) = delete;
    TargetBar& operator=(const TargetBar&) = delete;

    // Binds the bars' nodes and shows the level's start: moves, score 0, goals, the friend.
    bool initWithLevel(Level* level, eng::Node* topBar, eng::Node* bottomBar);
    // Level::remain changed: the label counts toward it one by one.
    void updateMoveTime();
    void updateMoveOneByOne();
    // Level::remain at once.
    void updateMove();
    void updateTarget(int index, int remaining);
    void updateScore(int score);
    // The score bar's percent for a score (above 100 past the third star; the bar shows full).
    float getScorePercent(int score) const;
    // A one-shot animation of the friend, then its standby loop; `done` at its end, at once when
    // the figure or the animation is missing.
    void playFriendAnimation(FriendAnimType type, const std::function<void()>& done);
    // Level::onFriendChargeChanged.
    void onFriendCharge(int charge);
    // The friend's node: the figure, or its placeholder when there is no figure.
    eng::Node* getFriendRoot() const;

private:
    void bindGoals(eng::Node* topBar);
    void bindFriend(eng::Node* bottomBar);
    void showFriendColor();
    void showStar(int index);
    bool hasAnimation(FriendAnimType type) const;
};
