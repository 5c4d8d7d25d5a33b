#pragma once
// GamePlayScene: the scene of one level. It chooses the level to play and applies the retry help,
// builds the display around the board layer (the goal bar with moves, score, stars, goals and the
// friend; the level number; the pause button; five booster buttons, two of them in a panel that
// collapses after 5 s; the bonus-phase skip button and the character that collects bonus coins),
// owns the board layer (MatchGameLayer) and answers the services it asks of its scene
// (LevelSceneHost), arms and fires the in-level boosters, pauses on the pause button or the back
// key, plays the scene's built-in effects, and opens and closes behind the curtain.
//
// Implementation: GamePlayScene.cpp (construction, display, entering, pausing, the back key),
// GamePlaySceneEnd.cpp (the end of the level: the win, the loss with its continue offers and
// warnings, the pause dialog's quit, the retry, the restart and leaving the level),
// GamePlaySceneBoosters.cpp (the booster panel, the boosters' use and purchase),
// GamePlaySceneHud.cpp (the character, bonus coins, effects and the board layer's services).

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
    // The retry offer after a quit from the pause dialog.
    static constexpr int kRetryAfterQuitZ = 7;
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
    // (their listeners still hear input) and, unless `music` is false, the music.
    void pauseGame(PauseOwner owner, bool music = true);
    void resumeGame();
    // The back key: disarms a booster being applied; else resumes the player's own pause; else,
    // while the level has not ended, pauses and opens the pause dialog.
    void onKeyReleased(eng::KeyCode code, eng::Event* event);
    void onEnterTransitionDidFinish() override;

    // ---- the end of the level (GamePlaySceneEnd.cpp) ----
    // Each frame once play has started: a level that has ended, is not paused and is past its
    // bonus phase ends. A win is recorded (one commit) and its dialog shown, then the friends
    // dialog when the win unlocks a friend, then the level is left; a loss is left at once.
    void update(float dt) override;
    // The pause dialog (the game is paused already). Its quit goes through the warnings about
    // a streak or a challenge flower at stake to quitLevelFlow; any other close resumes.
    void showPauseDlg();
    // The continue offer of a level out of moves; declined, it goes through the warnings to
    // giveUpFlow.
    void showOutOfMovesDlg();
    // No continue taken: the level is lost, and (unless a challenge has no second flower) the
    // retry is offered; declining it ends the level at the next update.
    void giveUpFlow();
    // Quit chosen in the pause dialog: the retry is offered; declining it leaves at once.
    void quitLevelFlow();
    // Plays the level again in a new scene (a challenge level costs a flower; one without a
    // second flower is left instead).
    void restartGame();
    // Leaves the level once: paused, listeners cleared, a loss recorded (one commit), then the
    // curtain closes and the screens above take over.
    void endGame(bool success);
    // What follows a level once its curtain is closed: the challenge page or the level map takes
    // the result (a new map when the level was not opened from one). Without any (no screens
    // above the level installed) the level scene stays, behind its curtain.
    static void leaveLevel(bool challenge, bool success);
    // Whether losing the level now ends a win streak: the top level, in the streak period, with
    // a streak going.
    bool isStreakAtStake() const;
    // Clears what the scene set on shared objects: the booster listeners and the friend's charge
    // listener. Called before the scene is left.
    void onDestroy();

    // ---- boosters (GamePlaySceneBoosters.cpp) ----
    // The purchase dialog of the booster, over the scene.
    void showBuyBoosterDlg(BoosterType type);
    // The button of an in-level booster; null for another type.
    ItemButton* getItemButton(BoosterType type);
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
    // The win just recorded counted for the lucky day (the win dialog may open its box).
    bool luckyDayWin = false;

private:
    // What giving up or quitting puts at stake, and the warning that says so first.
    enum class Warning { None, ChallengeFlower, WinStreak };
    Warning warningNow() const;
    // Shows the warning; its "back" runs `goBack`, anything else `leave`. Without a warning, or
    // without its dialog, `leave` runs at once.
    void warn(Warning warning, std::function<void()> goBack, std::function<void()> leave);
    void recordWin();
    void onWinClosed();
    void showFailDlg();
    void failQuitFlow();
    // What give-up and fail-quit share once the level is lost: the retry offer, unless a
    // challenge has no second flower (the next update then ends the level).
    void offerRetryAfterLoss();
    // The retry offer at z; `onClosed` gets its close reason.
    void offerRetry(int z, std::function<void(int)> onClosed);
    void onPauseClosed(int reason);
    // Play goes on after a continue: the moves added, the loss forgotten, the pause flag off.
    void continuePlay(int moves);
    // The pause flag cleared without resuming the scene's timers (those of a loss are running).
    void clearPauseFlag();
    bool hasSecondFlower() const;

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
    bool _winShown = false;
    bool _failing = false; // the loss effect or a loss dialog is on
};
