#pragma once
// ChallengeScene: the challenge page, pushed over the level map. Nine positions along a path (eight
// challenge levels and the goal), bonus gifts after the even ones, three flowers as lives and two
// cats: one waits at the goal, the other walks to the current position after each win. Only the
// current position opens its level; with no flowers left it offers the refill. One page is live
// at a time: ChallengeScene::_instance, through which the level scene finds the level to play and
// hands back to the page.
//
// The page shows the challenge that ran when it was built (`page`). A new challenge started from
// the page itself (the refill, or the wait for new flowers ended) is taken up at once: the page
// redraws with the new challenge's levels before any of them is offered.

#include "meta/ChallengeLevelButton.h"

#include "common/LoadingScreen.h"
#include "common/Localization.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/input/Event.h"

#include <memory>

namespace eng {
class EventListenerKeyboard;
class Timeline;
namespace ui {
class Button;
}
} // namespace eng
class GameData;
class Level;

class ChallengeScene : public eng::Layer, public pro::ILocalized {
public:
    static ChallengeScene* _instance;

    static constexpr int kPositions = 9; // eight levels and the goal
    static constexpr int kLevelPositions = 8;
    static constexpr int kFlowers = 3;
    // The cat stands this far above its position's node.
    static constexpr float CAT_RAISE = 70.f;
    static constexpr float CAT_MOVE_TIME = 1.0f;
    static constexpr float CAT_WAIT_TIME = 0.1f;

    // A new scene named "ChallengeScene" holding a new page; the map pushes it.
    [[nodiscard]] static eng::Scene* createScene();

    ChallengeScene();
    ~ChallengeScene() override;

    void createChilds();
    // Redraws the buttons, the bonus marks and the flowers from the stored challenge.
    void refresh();
    void onSelectLevel(eng::Ref* sender);
    // Offers the challenge level `level` when it is the current position's.
    void onSelectLevelIndex(int level);
    void moveCat2To(int position, bool instant);
    // The gift of bonus position `position`.
    void onLevelBonus(int position);
    // No flowers left, at the current position's level `level`.
    void onPlusFlower(int level);
    void onEnterTransitionDidFinish() override;
    void onLanguageChanged() override {}

    GameData* gameData = nullptr;
    int page = -1;
    // The challenge level selected last, read by the level scene; owned by the page.
    std::unique_ptr<Level> currentLevel;
    bool catMoving = false;
    eng::ui::Button* backButton = nullptr;
    ChallengeLevelButton buttons[kPositions];
    eng::Node* bonusMarks[kLevelPositions] = {}; // positions 1..8; null at the plain ones
    eng::Node* flowerNodes[kFlowers] = {};
    eng::Node* cat1 = nullptr;
    eng::Node* cat2 = nullptr;
    eng::RefPtr<eng::Timeline> cat1Timeline;
    eng::RefPtr<eng::Timeline> cat2Timeline;
    LoadingScreen curtain;

    // The tag of the cat's walk.
    static constexpr int CAT_MOVE_TAG = 7401;

private:
    // The level of position p (1..9) of the page shown.
    int levelAt(int position) const;
    // Labels the buttons with the page's levels.
    void setPageLevels();
    // A new challenge started on this page: the page takes it up and redraws, the cats wait at
    // its first position.
    void takeStoredPage();
    void faceCat2(int position);
    void afterCatMove(int position);
    // Back to the map, once: behind the curtain, or at once (the back key).
    void leave(bool behindCurtain);
    void onKeyReleased(eng::KeyCode code, eng::Event* event);

    eng::RefPtr<eng::EventListenerKeyboard> _keyListener;
    bool _leaving = false;
};
