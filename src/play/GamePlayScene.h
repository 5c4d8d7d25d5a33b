#pragma once
// GamePlayScene: the scene of one level. It chooses the level to play and applies the retry help,
// builds the display around the board layer (the goal bar with moves, score, stars, goals and the
// friend; the level number; the pause button; five booster buttons, two of them in a panel that
// collapses after 5 s; the bonus-phase skip button and the character that collects bonus coins),
// owns the board layer (MatchGameLayer) and answers the services it asks of its scene
// (LevelSceneHost), arms and fires the in-level boosters, pauses on the pause button or the back
// key, plays the scene's built-in effects, and opens and closes behind the curtain.
//
// Implementation: GamePlayScene.cpp (construction, display, entering, pausing, back key, the end
// of the level), GamePlaySceneBoosters.cpp (the booster panel and the boosters' use),
// GamePlaySceneHud.cpp (the character, bonus coins, effects and the board layer's services).
//
// The end of a level is still the short one: a win is recorded, a loss too after the loss effect,
// and then the screens above the level take over (MetaRoutes, leaveLevel). The pause dialog is a plain popup
// that resumes the game when it closes, and a booster bought from a button only logs. The seams
// where the end-of-level dialogs go are showPauseDlg, onGameFailed, update and endGame.

#include <functional>

#include "common/LoadingScreen.h"
#include "common/ScaledLayer.h"
#include "engine/core/Ref.h"
#include "engine/input/Event.h"
#include "model/BoosterInfo.h"
#include "play/ItemButton.h"
#include "play/LevelSceneHost.h"
#include "play/TargetBar.h"

namespace eng {
class EventListenerKeyboard;
class Scene;
class Timeline;
namespace ui {
class Widget;
}
} // namespace eng
namespace pro {
class LevelManager;
class Localization;
class Popup;
} // namespace pro
class BoosterManager;
class CandySprite;
class GameData;
class Level;
class MatchGameLayer;
class SpawnManager;

// The sound a goal's count change plays, by TargetId; -1 for none.
int getTargetSound(int targetId);

class GamePlayScene : public pro::ScaledLayer, public LevelSceneHost {
public:
    static constexpr int kItemCount = 5;
    static constexpr int kPopupZ = 6;
    static constexpr int kCurtainZ = 10000;
    // Seconds the opened booster panel stays open.
    static constexpr float kExpandTime = 5.0f;

    // Who paused the game: the back key and the pause button may resume only their own pause.
    enum class PauseOwner { None, Player, Game };

    GamePlayScene();
    ~GamePlayScene() override;

    // A new scene holding a level scene of the current level (the challenge page's level, else
    // the level list's current one); an empty scene, with the reason logged, when there is none.
    [[nodiscard]] static eng::Scene* createScene();
    // The saved top level, capped at the level count, made current, and its scene.
    [[nodiscard]] static eng::Scene* createTopLevelScene();
    [[nodiscard]] static GamePlayScene* create();
    // The construction steps: level choice, retry help, reports, display, board layer and its
    // start. False without a level the board layer can show.
    [[nodiscard]] bool init() override;

    // The help a start of the top level gets after `retryCount` starts of it (its 8th start on);
    // 0 for none.
    static int getRetryHelp(int retryCount);

    // ---- display ----
    void createChilds();

    // ---- pausing and the back key ----
    // Only when not paused: the flag, this layer's and the board layer's timers and actions
    // (their listeners still hear input) and the music.
    void pauseGame(PauseOwner owner);
    void resumeGame();
    void showPauseDlg();
    void onKeyReleased(eng::KeyCode code, eng::Event* event);
    void onEnterTransitionDidFinish() override;

    // ---- the end of the level (the end-of-level flows take these over) ----
    // Each frame once play has started: a level that has ended, is not paused and is past its
    // bonus phase is left (a win recorded first).
    void update(float dt) override;
    // Leaves the level once: paused, listeners cleared, the result recorded, then the curtain
    // closes and the screens above take over.
    void endGame(bool success);
    // What follows a level once its curtain is closed: the challenge page or the level map takes
    // the result (a new map when the level was not opened from one); with no screens above the
    // level installed, the saved top level's scene.
    static void leaveLevel(bool challenge, bool success);
    // Clears what the scene set on shared objects: the booster listeners and the friend's charge
    // listener. Called before the scene is left.
    void onDestroy();

    // ---- boosters (GamePlaySceneBoosters.cpp) ----
    void onItemSelect(int item, bool selected);
    void useBooster();
    void onEndBoosterUse();
    void collapseItems();
    void expandItems();

    // ---- character, bonus coins, effects (GamePlaySceneHud.cpp) ----
    void showCharacter(bool show);
    void playCharacterAnimation();

    // ---- LevelSceneHost ----
    eng::Node* getOverlayLayer() override { return overlayLayer; }
    eng::Node* getTargetIcon(int index) override;
    eng::Node* getEnterPoint() override { return enterPoint; }
    void onPlusBonusCoin(int n, bool counted) override;
    eng::Node* getFriendRoot() override { return targetBar.getFriendRoot(); }
    eng::Vec2 getFriendShotOffset(int friendIndex) override;
    void playFriendAnimation(FriendAnimType type, const std::function<void()>& done) override;
    eng::Node* getMovesLabel() override { return targetBar.movesLabel; }
    // Shows a dialog on the scene at z 6; null does nothing.
    void showPopup(pro::Popup* popup);
    void showStartGoals(const std::function<void()>& closed) override;
    void showEndGoals(const std::function<void()>& closed) override;
    void showTutorialStep(TutorialInfo* step) override;
    void closeTutorialStep() override;
    void showBuiltinEffect(const char* name, bool loop, const std::function<void()>& done) override;
    void onStartBonusTime() override;
    void onEndBonusTime() override;
    void showFiveLeftEffect() override {}
    void onSelectBoosterCandy(CandySprite* piece) override;
    void onGameFailed() override;

    // ---- data ----
    Level* level = nullptr;
    pro::LevelManager* levelManager = nullptr; // null for a challenge level
    SpawnManager* spawnManager = nullptr;
    GameData* gameData = nullptr;
    pro::Localization* localization = nullptr;
    BoosterManager* boosterManager = nullptr;
    TargetBar targetBar;
    MatchGameLayer* matchLayer = nullptr;
    ItemButton items[kItemCount];
    eng::Node* skipButton = nullptr;  // "btn_skip"
    eng::Node* topBar = nullptr;      // "top_bar"
    eng::Node* bottomBar = nullptr;   // "bottom_bar"
    eng::Node* character = nullptr;   // "character"
    eng::RefPtr<eng::Timeline> characterTimeline;
    eng::Node* enterPoint = nullptr;  // "enter_point" in the character
    eng::Node* coinLabel = nullptr;   // "lbl_coin" in the character
    eng::Node* overlayLayer = nullptr;
    eng::Timeline* effectsTimeline = nullptr;
    BoosterType activeBooster = BoosterType::None;
    int boosterPhase = 0; // 0 idle, 1 being applied, 2 waiting for the target piece
    CandySprite* firstTarget = nullptr;
    CandySprite* secondTarget = nullptr;
    LoadingScreen curtain;
    eng::Node* moreButton = nullptr; // "btn_more"
    float expandTime = 0.f;
    PauseOwner pausedBy = PauseOwner::None;

private:
    void chooseLevel();
    void applyRetryHelp();
    void bindLevelListeners();
    void bindButtons();
    void addBoardLayer();
    void addEffects();
    void onStart();
    void listenToKeys();
    void scheduleExpandTimer();
    // The panel's two boosters shown and "btn_more" hidden, or the other way round.
    void showPanel(bool open);
    void refreshCoinLabel();
    bool isItemInPanel(int item) const { return item < 2; }

    eng::RefPtr<eng::EventListenerKeyboard> _keys;
    bool _leaving = false;
};
