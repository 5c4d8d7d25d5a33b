// The level map: construction, lifetime and entering. The world, the HUD and the flow are in
// LevelSelectWorld.cpp, LevelSelectHud.cpp and LevelSelectFlow.cpp.

#include "meta/LevelSelectScene.h"

#include "meta/MapHooks.h"

#include "common/LevelManager.h"
#include "common/Util.h"
#include "engine/camera/Camera.h"
#include "engine/input/EventListener.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/Text.h"
#include "meta/BgSegment.h"
#include "meta/MapDialogs.h"
#include "model/GameData.h"
#include "platform/FirebaseAnalyticsHelper.h"
#include "platform/TesselBridge.h"

LevelSelectScene* LevelSelectScene::_instance = nullptr;

eng::Scene* LevelSelectScene::createScene()
{
    eng::Scene* scene = eng::Scene::create();
    scene->setName("LevelSelectScene");
    auto* map = new LevelSelectScene();
    map->autorelease();
    scene->addChild(map);
    return scene;
}

LevelSelectScene::LevelSelectScene()
{
    (void)eng::Layer::init();
    pro::Localization::getInstance().registerLocalized(this);
    _instance = this;
    levelManager = pro::LevelManager::getInstance();
    gameData = GameData::getInstance();

    createUI();
    createWorld();
    fillMapHooks();

    curtain.init(this, 10000);
    popupLayer = eng::Layer::create();
    addChild(popupLayer, 3);
    host = popupLayer;

    gameData->plusCoin(0);
    refresh(false);

    if (!gameData->firstLevelShow && gameData->topLevel >= 10)
        showDailyBonusDlg(false);
    showLuckyDayDlg(false);

    setOnEnterCallback([] { FirebaseAnalyticsHelper::setCurrentScene("LevelMap"); });

    if (TesselBridge::_hasNewVersion)
        registerPopupToShow(MapDialogs::appUpdateDialog());
}

LevelSelectScene::~LevelSelectScene()
{
    if (_instance == this) {
        _instance = nullptr;
        // The coin counter goes with the map: nothing may write into it afterwards (a newer map
        // has set the listener to its own counter).
        gameData->coinListener = nullptr;
        MapHooks::clear();
    }
    for (BgSegment* segment : segments)
        delete segment;
    segments.clear();
}

void LevelSelectScene::fillMapHooks()
{
    // Rewards won on the map fly to its own counters.
    MapHooks::coinCounter = [this]() -> eng::Node* { return coinCountLabel; };
    MapHooks::livesMark = [this]() -> eng::Node* {
        return pro::Util::getChildByName(hudNode("btn_heart"), "infinite");
    };
    MapHooks::refreshOnetime = [this] { refreshOnetime(); };
    MapHooks::refreshVideo = [this] { refreshVideo(); };
    MapHooks::selectLevel = [this](int level, bool withDaily) { onSelectLevelIndex(level, withDaily); };
}

void LevelSelectScene::onEnter()
{
    eng::Layer::onEnter();
    // The camera stands in the scene itself, whichever scene the map is shown in.
    if (camera && !camera->getParent())
        if (eng::Scene* scene = getScene())
            scene->addChild(camera.get());
    TesselBridge::hideBanner();
}
