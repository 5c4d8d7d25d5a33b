// The level played on the board layer alone, with the stand-in scene host: the goals banners
// and tutorial steps close at once, and a lost level is given up.

#include "PlaySession.h"

#include "engine/Engine.h"
#include "model/GameController.h"
#include "model/GameState.h"
#include "model/Level.h"
#include "play/MatchGameLayer.h"
#include "play/StandInSceneHost.h"

namespace {

// Where the level scene places its board layer: the board's centre, raised for the goal bar.
const eng::Vec2 kLayerPlace{360.f, 730.f};

// The difficulty help as a fresh start of the game knows it, then the start of this level: every
// run is played as the first start of its level.
void startHelp(const Level& level)
{
    GameController* help = GameController::getInstance();
    help->levelIndex = -1;
    help->isChallenge = false;
    help->retryCount = help->continueCount = help->purchaseCount = 0;
    help->initialHelp = help->hasInitialHelp = help->dynamicLevel = help->baseLevel = 0;
    help->userActed = false;
    help->helpIntervalMax = help->helpInterval = help->dropCounter = 0;
    help->notifyLevelStart(level.index, level.isChallenge);
}

class StandInSession : public PlaySession {
public:
    ~StandInSession() override
    {
        if (_layer)
            _layer->observer = nullptr;
        eng::Director::getInstance()->reset();
        GameState::_isPaused = GameState::_isEnded = GameState::_isBonusTime = false;
    }

    bool start(Level& level, std::string& reason)
    {
        _level = &level;
        auto* director = eng::Director::getInstance();
        director->reset();
        director->setDesignResolutionSize(720, 1280, eng::ResolutionPolicy::EXACT_FIT);
        director->setFrameSize(720, 1280);
        director->setDrawing(false); // nobody looks
        eng::Scene* scene = eng::Scene::create();
        director->runWithScene(scene);
        director->step(1.f / 60.f);
        // As the level scene does from its construction until the start of play.
        GameState::_isPaused = true;
        GameState::_isEnded = GameState::_isBonusTime = false;
        startHelp(level);
        _host.attach(scene);
        _host.level = &level;
        _layer = MatchGameLayer::createWithLevel(&level, &_host);
        if (!_layer) {
            reason = "the board layer cannot show the level (it has no board section)";
            return false;
        }
        _layer->setPosition(kLayerPlace);
        scene->addChild(_layer, 1);
        _layer->startLevel([] { GameState::_isPaused = GameState::_isEnded = GameState::_isBonusTime = false; });
        return true;
    }

    MatchGameLayer* layer() override { return _layer; }
    Level* level() override { return _level; }
    bool won() override { return _host.bonusEnds > 0 && _level->isSuccess(); }
    bool lost() override { return _host.failures > 0; }
    void skipBonus() override { _layer->endBonusTime(true); }

private:
    Level* _level = nullptr;
    StandInSceneHost _host;
    MatchGameLayer* _layer = nullptr; // kept by the scene
};

} // namespace

std::unique_ptr<PlaySession> PlaySession::open(Level& level, std::string& reason)
{
    auto session = std::make_unique<StandInSession>();
    if (!session->start(level, reason))
        return nullptr;
    return session;
}
