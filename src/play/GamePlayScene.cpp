// The level scene: construction, display, entering, pausing, the back key and leaving the level.

#include "play/GamePlayScene.h"

#include <algorithm>
#include <string>

#include "board/SpawnManager.h"
#include "common/LevelManager.h"
#include "common/Localization.h"
#include "common/SoundManager.h"
#include "common/UITools.h"
#include "common/Util.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/Timeline.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Widget.h"
#include "model/BoosterManager.h"
#include "model/GameController.h"
#include "model/GameData.h"
#include "model/GameState.h"
#include "model/Level.h"
#include "platform/FirebaseAnalyticsHelper.h"
#include "platform/TesselBridge.h"
#include "play/MatchGameLayer.h"
#include "play/MetaRoutes.h"

namespace {

constexpr int kLevelMusic = 1;
// From this many starts of the top level on, the level is made easier.
constexpr int kRetryHelpFrom = 8;
// The board sits above the screen's centre, clear of the bottom bar.
const eng::Vec2 kBoardPos{360.f, 730.f};

// The HUD's parts taken out of the layout, and where they go.
struct HudPart {
    const char* name;
    pro::VerticalAnchor anchor;
    int z;
    bool visible;
};
// The rows pair by index with the `parts` pointers in createChilds (top bar, bottom bar, skip
// button, character), so a row added or moved here needs the same change there.
constexpr HudPart kHudParts[] = {
    {"top_bar", pro::VerticalAnchor::TOP, 2, true},
    {"bottom_bar", pro::VerticalAnchor::BOTTOM, 2, true},
    {"btn_skip", pro::VerticalAnchor::NONE, 2, false},
    {"character", pro::VerticalAnchor::BOTTOM, 3, false},
};

// Goal sounds by TargetId 12 to 18: apple, pear, sculpture, paperbox (none), drop, blocker
// (none), nut.
constexpr int kTargetSounds[] = {64, 65, 67, -1, 66, -1, 68};
constexpr int kFirstSoundTarget = 12;

// The scene whose listeners sit on the level and the saved game. A level played again is the
// same Level object, and the new scene binds before the old one goes: the old one must not clear
// what the new one set.
GamePlayScene* gBoundScene = nullptr;

} // namespace

// The id is shifted to a table index and anything outside the table is silent: 14 gives index 2
// and sound 67, 15 gives index 3 and -1, while 11 (index -1) and 19 (index 7) fall outside and
// also give -1.
int getTargetSound(int targetId)
{
    const int i = targetId - kFirstSoundTarget;
    return i >= 0 && i < static_cast<int>(std::size(kTargetSounds)) ? kTargetSounds[i] : -1;
}

// ---- construction ---------------------------------------------------------------------------

GamePlayScene::GamePlayScene() = default;

GamePlayScene::~GamePlayScene()
{
    // A scene torn down without leaving the level (the game ends) leaves no listener behind.
    onDestroy();
}

eng::Scene* GamePlayScene::createScene()
{
    eng::Scene* scene = eng::Scene::create();
    scene->setName("GamePlayScene");
    if (GamePlayScene* layer = create())
        scene->addChild(layer);
    return scene;
}

GamePlayScene* GamePlayScene::create() { return eng::createAutoreleased<GamePlayScene>(); }

bool GamePlayScene::init()
{
    if (!pro::ScaledLayer::init())
        return false;
    spawnManager = SpawnManager::getInstance();
    gameData = GameData::getInstance();
    localization = &pro::Localization::getInstance();
    boosterManager = BoosterManager::getInstance();
    // Nothing shared has been touched yet, so a start without a level can fail here with no
    // cleanup.
    chooseLevel();
    if (!level) {
        eng::log("level scene: there is no level to play");
        return false;
    }
    // Play stays paused until onStart lifts it. With Game as the owner, the back key is ignored
    // during the intro instead of resuming the level early.
    GameState::_isPaused = true;
    pausedBy = PauseOwner::Game;
    gameData->enterGame();
    activeBooster = BoosterType::None;
    boosterPhase = 0;
    firstTarget = secondTarget = nullptr;
    pro::SoundManager::playBgMusic(kLevelMusic);

    // A level played again is the same object, so it is reset before the retry help adjusts it and
    // before the display reads its numbers.
    level->reset();
    applyRetryHelp();
    GameController::getInstance()->notifyLevelStart(level->index, level->isChallenge);
    createChilds();
    // A null board layer means addBoardLayer failed. By then createChilds has already bound the
    // listeners to this scene, so they are taken off before the failure is returned.
    if (!matchLayer) {
        onDestroy();
        return false;
    }
    matchLayer->startLevel([this] { onStart(); });
    setOnEnterCallback([] { FirebaseAnalyticsHelper::setCurrentScene("GamePlay"); });
    curtain.init(this, kCurtainZ);
    return true;
}

void GamePlayScene::chooseLevel()
{
    // A challenge level takes precedence over the level list, and levelManager then stays null.
    if (Level* challenge = MetaRoutes::get().challengeLevel()) {
        level = challenge;
        return;
    }
    levelManager = pro::LevelManager::getInstance();
    // The cast gives null when the list has no current level or one of another type, and init then
    // fails.
    level = dynamic_cast<Level*>(levelManager->currentLevel);
}

int GamePlayScene::getRetryHelp(int retryCount)
{
    // The division drops the remainder, so the help grows with every second start: 7 starts give
    // 0, 8 and 9 give 5, 10 gives 6.
    return retryCount >= kRetryHelpFrom ? retryCount / 2 + 1 : 0;
}

void GamePlayScene::applyRetryHelp()
{
    if (level->isChallenge)
        return;
    if (level->index == gameData->topLevel) {
        // Counted before the count is read, so the start now under way is included in what
        // getRetryHelp sees.
        gameData->plusTopLevelRetryCount();
        if (const int help = getRetryHelp(gameData->topLevelRetryCount))
            level->adjustDifficulty(help);
    }
    TesselBridge::sendUMEvent(level->index, 0);
    FirebaseAnalyticsHelper::logLevelStart(level->index);
}

void GamePlayScene::onStart()
{
    // These flags are shared by all level scenes, and a level given up leaves _isEnded set. They
    // are cleared before update is scheduled, because update would otherwise take the new level
    // for a finished one.
    GameState::_isPaused = GameState::_isEnded = GameState::_isBonusTime = false;
    pausedBy = PauseOwner::None;
    scheduleUpdate();
}

// ---- display --------------------------------------------------------------------------------

void GamePlayScene::createChilds()
{
    if (auto* background = eng::Sprite::create("images/background/1.jpg")) {
        background->setPosition(360.f, 640.f);
        const eng::Size size = background->getContentSize();
        // Each axis is stretched on its own to fill 720 by 1280: a 1440 by 1920 picture gets 0.5
        // and about 0.67. An empty size is skipped, as it would divide by zero.
        if (size.width > 0.f && size.height > 0.f)
            background->setScale(720.f / size.width, 1280.f / size.height);
        addChild(background, 0);
    }

    eng::Node* root = eng::LayoutLoader::createNode("scene/GameScene.csb");
    if (root) {
        eng::RefPtr<eng::Node> keep(root);
        eng::Node** parts[] = {&topBar, &bottomBar, &skipButton, &character};
        for (size_t i = 0; i < std::size(kHudParts); ++i) {
            const HudPart& part = kHudParts[i];
            eng::Node* node = root->getChildByName(part.name);
            if (!node)
                continue;
            // Removal drops the old parent's reference, which may be the last one. This one keeps
            // the node alive until addChildLayout has given it a new parent.
            eng::RefPtr<eng::Node> hold(node);
            const eng::Vec2 at = node->getPosition();
            node->removeFromParent();
            node->setVisible(part.visible);
            addChildLayout(node, pro::ScaleMode::NONE, at, part.anchor, pro::HorizontalAnchor::NONE, part.z);
            *parts[i] = node;
        }
    } else {
        eng::log("level scene: no layout scene/GameScene.csb");
    }
    // Missing bars still give the goal bar and the buttons something to bind to.
    for (eng::Node** bar : {&topBar, &bottomBar}) {
        if (*bar)
            continue;
        *bar = eng::Node::create();
        addChild(*bar, 2);
    }

    // The goal bar is set up before the level's listeners are bound, since they report straight to
    // it.
    targetBar.initWithLevel(level, topBar, bottomBar);
    bindLevelListeners();
    char text[32];
    std::snprintf(text, sizeof text, "~ %d ~", level->isChallenge ? level->getChallengeIndex() : level->index);
    UITools::setText(pro::Util::getChildByName(topBar, "lbl_level"), text);
    bindButtons();
    if (character) {
        enterPoint = pro::Util::getChildByName(character, "enter_point");
        coinLabel = pro::Util::getChildByName(character, "lbl_coin");
    }
    addBoardLayer();
    overlayLayer = eng::Layer::create();
    // The layers stack by z: background 0, board 1, bars and skip button 2, character 3, this
    // overlay 4, effects 5, dialogs 6 and 7, and the curtain above them all.
    addChild(overlayLayer, 4);
    addEffects();
}

void GamePlayScene::bindLevelListeners()
{
    gBoundScene = this;
    // The range check guards the lookup in `targets`, which picks the sound. The bar and the
    // level's own remaining count are updated either way.
    level->onTargetChanged = [this](int index, int remaining) {
        if (index >= 0 && index < 2)
            pro::SoundManager::playEffectSound(getTargetSound(level->targets[index].target));
        targetBar.updateTarget(index, remaining);
        level->set_remainTarget(index, remaining);
    };
    level->onScoreChanged = [this](int score) { targetBar.updateScore(score); };
    level->onRemainChanged = [this](int) { targetBar.updateMoveTime(); };
}

void GamePlayScene::bindButtons()
{
    auto* setting = dynamic_cast<eng::ui::Widget*>(pro::Util::getChildByName(bottomBar, "btn_setting"));
    pro::ScaledLayer::adjustNodeScale(setting, pro::ScaleMode::FIT);
    UITools::onClick(setting, [this, setting] {
        FirebaseAnalyticsHelper::clickButton("game_settings");
        UITools::pressButton(setting, [this] {
            // Tested when the callback runs, not at the tap, so a level that was paused or ended
            // in between does not open the dialog.
            if (GameState::_isPaused || GameState::_isEnded)
                return;
            pauseGame(PauseOwner::Player);
            showPauseDlg();
        });
    });

    for (int i = 0; i < kItemCount; ++i) {
        // The layout counts its buttons from 1: index 0 is "item1", index 4 is "item5".
        eng::Node* node = pro::Util::getChildByName(bottomBar, ("item" + std::to_string(i + 1)).c_str());
        pro::ScaledLayer::adjustNodeScale(node, pro::ScaleMode::FIT);
        const BoosterType type = boosterManager->getInGameItemType(i);
        ItemButton& item = items[i];
        item.init(node, type);
        item.onBuy = [this, type] { showBuyBoosterDlg(type); };
        // The buttons are bound before the board layer exists, so matchLayer is read at the time
        // of the tap rather than captured now.
        item.canSelect = [this, type](ItemButton*) { return matchLayer && matchLayer->canUseBooster(type); };
        item.onSelect = [this, i](bool selected) { onItemSelect(i, selected); };
        // The shared listener keeps a reference to a button inside this scene, so it must not
        // outlive the scene. onDestroy clears it, using the same type test.
        if (isOwnedBoosterType(type))
            gameData->boosterListener[static_cast<int>(type)] = [&item] { item.refresh(); };
    }

    moreButton = pro::Util::getChildByName(bottomBar, "btn_more");
    UITools::onClick(moreButton, [this] {
        pro::SoundManager::playEffectSound(0);
        expandItems();
    });
    // Runs after the loop and the "btn_more" lookup because it shows and hides those nodes. The
    // level starts with the panel closed.
    collapseItems();

    UITools::onClick(skipButton, [this] {
        if (matchLayer)
            matchLayer->endBonusTime(true);
    });
}

void GamePlayScene::addBoardLayer()
{
    auto* layer = new MatchGameLayer();
    layer->autorelease();
    addChildLayout(layer, pro::ScaleMode::FIT, kBoardPos, pro::VerticalAnchor::NONE, pro::HorizontalAnchor::NONE, 1);
    // The layer is already in the tree when it is initialized, so a failure has to take it out
    // again, together with the parent it hangs on.
    if (!layer->initWithLevel(level, this)) {
        eng::log("level scene: level %d has no board to show", level->index);
        layer->getParent()->removeFromParent();
        return;
    }
    // Set only on success: the null left otherwise is what makes init fail.
    matchLayer = layer;
}

void GamePlayScene::addEffects()
{
    eng::Node* effects = eng::LayoutLoader::createNodeWithTimeline("effects/GameScene_effects.csb", &effectsTimeline);
    if (!effects)
        return;
    addChild(effects, 5);
    if (effectsTimeline) {
        effects->runAction(effectsTimeline);
        effectsTimeline->play("normal", false);
    }
}

// ---- entering -------------------------------------------------------------------------------

void GamePlayScene::onEnterTransitionDidFinish()
{
    pro::ScaledLayer::onEnterTransitionDidFinish();
    curtain.reset(false, -1);
    // Keys and the banner wait for the open curtain, so the back key cannot open the pause dialog
    // behind it.
    curtain.open([this] {
        listenToKeys();
        if (!gameData->isNoAds())
            TesselBridge::showBanner();
    });
}

void GamePlayScene::listenToKeys()
{
    // The scene can finish entering more than once, and the key listener must be registered only
    // the first time.
    if (_keys)
        return;
    _keys = eng::EventListenerKeyboard::create();
    _keys->onKeyReleased = [this](eng::KeyCode code, eng::Event* event) { onKeyReleased(code, event); };
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_keys.get(), this);
}

// ---- pausing and the back key ---------------------------------------------------------------

void GamePlayScene::pauseGame(PauseOwner owner, bool music)
{
    // The first pause keeps its owner: a call while paused changes nothing, not even pausedBy.
    // Callers that must take over a player's pause, such as endGame and restartGame, therefore set
    // pausedBy themselves afterwards.
    if (GameState::_isPaused)
        return;
    GameState::_isPaused = true;
    pausedBy = owner;
    // Timers and actions only: the back key must still reach this layer while paused.
    pauseSchedulerAndActions();
    if (matchLayer)
        matchLayer->pauseSchedulerAndActions();
    if (music)
        pro::SoundManager::pauseBgMusic();
}

void GamePlayScene::resumeGame()
{
    // Undoes a full pause, timers and music included. A pause that set only the flag, as
    // onGameFailed does, is lifted by clearPauseFlag instead.
    if (!GameState::_isPaused)
        return;
    GameState::_isPaused = false;
    pausedBy = PauseOwner::None;
    resumeSchedulerAndActions();
    if (matchLayer)
        matchLayer->resumeSchedulerAndActions();
    pro::SoundManager::resumeBgMusic();
}

void GamePlayScene::onKeyReleased(eng::KeyCode code, eng::Event* event)
{
    if (code != eng::KeyCode::KEY_BACK && code != eng::KeyCode::KEY_BACKSPACE)
        return;
    // From here on the key counts as handled, even when none of the cases below acts on it.
    if (event)
        event->stopPropagation();
    // An armed booster comes before pausing. In phase 1 the key disarms it; in phase 2 the booster
    // goes on waiting for its piece. Either way no dialog opens.
    if (activeBooster != BoosterType::None) {
        if (boosterPhase == 1)
            onEndBoosterUse();
        return;
    }
    if (GameState::_isPaused) {
        // Only the player's own pause: not the intro, the loss effect or a closing curtain.
        if (pausedBy == PauseOwner::Player)
            resumeGame();
        return;
    }
    // An ended level (its goals met, or given up) has nothing left to pause or quit: a quit now
    // would record a won level as lost.
    if (GameState::_isEnded)
        return;
    pauseGame(PauseOwner::Player);
    showPauseDlg();
}

void GamePlayScene::onDestroy()
{
    // Only the scene that bound the listeners last may clear them. This also makes repeated calls
    // harmless: endGame and restartGame call it before the curtain closes, and the destructor's
    // later call returns here.
    if (gBoundScene != this)
        return;
    gBoundScene = nullptr;
    for (int i = 0; i < kItemCount; ++i) {
        // Goes through the same types with the same test as bindButtons, so each booster listener
        // set there is cleared here.
        const BoosterType type = boosterManager->getInGameItemType(i);
        if (isOwnedBoosterType(type))
            gameData->boosterListener[static_cast<int>(type)] = nullptr;
    }
    // The goal bar's slots go with it too, so that nothing reaches this scene once it has gone.
    if (level) {
        level->onFriendChargeChanged = nullptr;
        level->onTargetChanged = nullptr;
        level->onScoreChanged = nullptr;
        level->onRemainChanged = nullptr;
    }
}
