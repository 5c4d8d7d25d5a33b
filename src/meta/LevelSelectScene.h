#pragma once
// LevelSelectScene: the level map, the screen between levels. An endless path of level buttons
// seen through a tilted camera, built from a base picture and four segments that are recycled as
// the player scrolls (LevelSelectWorld.cpp); the HUD with the coin counter and the event buttons
// (LevelSelectHud.cpp); the popup queue, the return from a level and the start of one
// (LevelSelectFlow.cpp). One map is live at a time: LevelSelectScene::_instance.

#include "common/List.h"
#include "common/LoadingScreen.h"
#include "common/Localization.h"
#include "common/PopupFrame.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/input/Event.h"
#include "engine/ui/DelegateScrollView.h"
#include "meta/MapCycle.h"

#include <functional>
#include <string>

namespace eng {
class Camera;
class EventListenerKeyboard;
class Scene;
class Timeline;
namespace ui {
class Button;
class Text;
} // namespace ui
} // namespace eng
namespace pro {
class LevelManager;
}
class BgSegment;
class GameData;

class LevelSelectScene : public eng::Layer,
                         public eng::ScrollViewDelegate,
                         public pro::ILocalized,
                         public pro::PopupFrame {
public:
    static LevelSelectScene* _instance;

    // A new scene named "LevelSelectScene" holding a new map; the caller pushes or replaces it.
    [[nodiscard]] static eng::Scene* createScene();

    LevelSelectScene();
    ~LevelSelectScene() override;

    // ---- world ----
    void createWorld();
    eng::Vec3 getPositionForLevel(int level, int* unused = nullptr) const;
    float getOffsetForLevel(int level, int* unused = nullptr) const;
    void gotoLevel(int level);
    void scrollViewDidScroll(eng::DelegateScrollView* view) override;
    // Re-lays the map and the HUD; the argument is not used.
    void refresh(bool unused);
    void refreshWorld();
    void refreshAuthPhoto();
    void moveHeaderTo(int level, int animate);

    // ---- HUD ----
    void createUI();
    void refreshVideo();
    void videoEnable(bool enabled);
    void refreshWinStreak();
    void refreshChallenge();
    void refreshLuckyDay();
    void refreshOnetime();
    void refreshPiggyBank();
    void refreshQuest();
    void update(float dt) override;
    void onEnter() override;
    void onLanguageChanged() override {}

    // ---- flow ----
    void onEnterTransitionDidFinish() override;
    void showResultDlg(bool won);
    void onSelectLevel(eng::Ref* sender);
    void onSelectLevelIndex(int level, bool withDaily);
    void startLevel(int level);
    void showDailyBonusDlg(bool force);
    void showLuckyDayDlg(bool force);
    void showWinStreakDlg(bool force);
    void showChallengeNotiDlg();
    void onChallenge();
    void onPlusFlower();
    void onLevelBonus(int level, bool won);
    void showQuestNotify();
    void onKeyReleased(eng::KeyCode code, eng::Event* event);
    void showExitDlg();

    // ---- world fields ----
    eng::RefPtr<eng::Camera> camera;
    eng::DelegateScrollView* scrollView = nullptr;
    pro::List<BgSegment*> segments{8};
    float baseHeight = 0.f;
    float cycleHeight = 0.f;
    int levelsPerCycle = 0;
    float recycleAnchor = 0.f;
    eng::Node* mapLock = nullptr;
    eng::Node* levelIndicator = nullptr;
    eng::RefPtr<eng::Timeline> levelIndicatorTimeline;
    bool headerMoving = false;
    bool resultPending = false;
    // Where each level lies, from the segments in cycle order.
    MapCycle cycle;

    // ---- scene fields ----
    pro::LevelManager* levelManager = nullptr;
    GameData* gameData = nullptr;
    LoadingScreen curtain;
    eng::Layer* popupLayer = nullptr;
    eng::ui::Text* coinCountLabel = nullptr;
    eng::Node* hud = nullptr;
    eng::ui::Button* videoButton = nullptr;
    eng::RefPtr<eng::Timeline> videoTimeline;
    eng::ui::Button* onetimeButton = nullptr;
    eng::ui::Button* streakButton = nullptr;
    eng::ui::Button* challengeButton = nullptr;
    eng::ui::Button* luckyDayButton = nullptr;
    eng::ui::Button* piggyButton = nullptr;
    eng::ui::Button* questButton = nullptr;
    eng::ui::Button* friendButton = nullptr;
    eng::ui::Button* petButton = nullptr;

    // Seconds the indicator walks to a new level, and waits there before it acts.
    static constexpr float HEADER_MOVE_TIME = 1.0f;
    static constexpr float HEADER_WAIT_TIME = 0.1f;
    // The tag of the piggy bank's "full" animation.
    static constexpr int PIGGY_FULL_TAG = 1001;
    static constexpr int MAP_CAMERA_MASK = 2;

private:
    // The HUD's parts.
    void bindButtons();
    eng::Node* hudNode(const char* name) const;
    // Points the meta dialogs' reward flights and refreshes at this map.
    void fillMapHooks();
    eng::ui::Button* hudButton(const char* group, const char* name) const;
    void restartLoop(eng::Node* group);
    // The world's parts.
    void recycleSegments();
    void jumpCycles(float scroll);
    void placeLock(int topLevel);
    // The flow's parts.
    void runEntrySequence();
    // The level the map stands on: the current level's number, else the top level.
    int currentLevelNumber() const;
    // After the indicator has reached the level: the bonus gift, else the next level's start.
    void afterHeaderMove(int level, bool won, bool gift);
    // The next level's start dialog, when a level was won and one is left.
    void offerNextLevel();
    void queueLevelStart(int level);
    // The daily bonus (or, when it was taken today, the streak and challenge notices), then
    // `then` once what they queue is queued.
    void showDailyBonusThen(bool force, std::function<void()> then);

    std::string _lockPicture; // the lock's picture in the layout
    eng::RefPtr<eng::EventListenerKeyboard> _keyListener;
};
