// The level played in its whole scene, as the game shows it: the level scene with its goal bar,
// boosters, banners and tutorial steps around the board layer, on a fresh install whose saved
// game lives in memory. The scene is the game's own; a thin layer over it notes how the level
// ended, and the screens above the level are an empty scene that takes the result.

#include "ScenePlaySession.h"

#include "common/LevelManager.h"
#include "engine/Engine.h"
#include "engine/platform/Store.h"
#include "model/GameController.h"
#include "model/GameData.h"
#include "model/GameState.h"
#include "model/Level.h"
#include "play/GamePlayScene.h"
#include "play/MatchGameLayer.h"
#include "play/MetaRoutes.h"

namespace {

// How the level ended, noted by its scene; it outlives the scene, which goes once it is left.
struct Ending {
    bool bonusOver = false;
    bool failed = false;
};

// The level scene, noting the end of its bonus phase and its loss as they come.
class WatchedScene : public GamePlayScene {
public:
    void onEndBonusTime() override
    {
        if (ending)
            ending->bonusOver = true;
        GamePlayScene::onEndBonusTime();
    }
    void onGameFailed() override
    {
        if (ending)
            ending->failed = true;
        GamePlayScene::onGameFailed();
    }
    Ending* ending = nullptr;
};

// What lies above the level: nothing but a scene that takes the level's place once it is left.
class NoScreensAbove : public MetaRoutes {
public:
    explicit NoScreensAbove(Level* level) : _level(level) {}
    Level* challengeLevel() override { return _level->isChallenge ? _level : nullptr; }
    eng::Scene* createLevelMapScene() override { return eng::Scene::create(); }

private:
    Level* _level;
};

// The difficulty help as a fresh start of the game knows it: every run is played as the first
// start of its level.
void freshHelp()
{
    GameController* help = GameController::getInstance();
    help->levelIndex = -1;
    help->isChallenge = false;
    help->retryCount = help->continueCount = help->purchaseCount = 0;
    help->initialHelp = help->hasInitialHelp = help->dynamicLevel = help->baseLevel = 0;
    help->userActed = false;
    help->helpIntervalMax = help->helpInterval = help->dropCounter = 0;
}

class ScenePlaySession : public PlaySession {
public:
    ~ScenePlaySession() override
    {
        if (MatchGameLayer* board = layer())
            board->observer = nullptr;
        eng::Director::getInstance()->reset();
        pro::LevelManager* levels = pro::LevelManager::getInstance();
        if (levels->currentLevel == _level)
            levels->currentLevel = nullptr; // the caller owns it
        MetaRoutes::install(nullptr);
        GameState::_isPaused = GameState::_isEnded = GameState::_isBonusTime = false;
    }

    bool start(Level& level, std::string& reason)
    {
        _level = &level;
        // A fresh install: a saved game of its own, the help of a first start.
        eng::Store::setInstance(eng::Store::createInMemory());
        delete GameData::getInstance();
        freshHelp();
        _routes = std::make_unique<NoScreensAbove>(&level);
        MetaRoutes::install(_routes.get());
        pro::LevelManager::getInstance()->currentLevel = &level;

        auto* director = eng::Director::getInstance();
        director->reset();
        director->setDesignResolutionSize(720, 1280, eng::ResolutionPolicy::EXACT_FIT);
        director->setFrameSize(720, 1280);
        director->setDrawing(false); // nobody looks
        _root = eng::Scene::create();
        _scene = eng::createAutoreleased<WatchedScene>();
        if (!_scene) {
            reason = "the level scene cannot show the level (it has no board section)";
            return false;
        }
        _scene->ending = &_ending;
        _root->addChild(_scene);
        director->runWithScene(_root);
        director->step(1.f / 60.f);
        return true;
    }

    MatchGameLayer* layer() override { return alive() ? _scene->matchLayer : nullptr; }
    Level* level() override { return _level; }
    bool won() override { return _ending.bonusOver && _level->isSuccess(); }
    bool lost() override { return _ending.failed; }
    void skipBonus() override
    {
        // The skip button, where it shows.
        eng::Node* button = alive() ? _scene->skipButton : nullptr;
        if (!button || !button->isVisible())
            return;
        const eng::Size size = button->getContentSize();
        const eng::Vec2 at = button->convertToWorldSpace({size.width / 2.f, size.height / 2.f});
        auto* dispatcher = eng::Director::getInstance()->getEventDispatcher();
        dispatcher->dispatchTouch(eng::EventTouch::EventCode::BEGAN, 0, at);
        dispatcher->dispatchTouch(eng::EventTouch::EventCode::ENDED, 0, at);
    }

private:
    // The scene is still the one running (a level that was left has gone).
    bool alive() const { return _scene && eng::Director::getInstance()->getRunningScene() == _root; }

    Level* _level = nullptr;
    Ending _ending;
    std::unique_ptr<NoScreensAbove> _routes;
    eng::Scene* _root = nullptr;     // kept by the director
    WatchedScene* _scene = nullptr;  // kept by its scene
};

} // namespace

std::unique_ptr<PlaySession> openScenePlaySession(Level& level, std::string& reason)
{
    auto session = std::make_unique<ScenePlaySession>();
    if (!session->start(level, reason))
        return nullptr;
    return session;
}
