#pragma once
// The level map on a fresh install: the game's own assets and level list, an in-memory store, a
// fixed clock (a Wednesday, outside every event period unless a test moves it), the simulated
// host, fixed seeds, and the map scene run by the director stepped at 1/60 s. Helpers find named
// nodes and tap them where the player sees them, through the map's tilted camera or not.

#include "common/LevelManager.h"
#include "common/LoadingScreen.h"
#include "common/Popup.h"
#include "common/Util.h"
#include "engine/Engine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Store.h"
#include "engine/render/SpriteFrameCache.h"
#include "host/desktop/SimulatedHost.h"
#include "meta/BgSegment.h"
#include "meta/LevelButton.h"
#include "meta/LevelSelectScene.h"
#include "meta/PlayRoutesImpl.h"
#include "model/AchievementManager.h"
#include "model/GameData.h"
#include "model/Level.h"
#include "model/StoredKeys.h"
#include "platform/HostCall.h"
#include "platform/TesselBridge.h"
#include "play/MetaRoutes.h"
#include "support/LocalTime.h"
#include "support/SceneFixture.h"
#include "support/WatchedStore.h"

#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace metatest {

using fwtest::localAt;

// Days of the week of 4 to 10 January 2027: Monday 4 ... Sunday 10.
inline time_t monday() { return localAt(2027, 1, 4); } // challenge period
inline time_t wednesday() { return localAt(2027, 1, 6); } // lucky day (from level 16), nothing else
inline time_t thursday() { return localAt(2027, 1, 7); }
inline time_t friday() { return localAt(2027, 1, 8); } // win-streak period (from level 16)

using fwtest::CountingStore;

class LevelFactory : public pro::ILevelFactory {
public:
    pro::ILevel* createLevel() override { return new Level(); }
};

class MapFixture : public fwtest::SceneFixture {
protected:
    void SetUp() override
    {
        auto& files = eng::FileUtils::getInstance();
        files.setAssetRoot(FW_SOURCE_DIR "/assets");
        eng::LayoutLoader::purgeCache();
        eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
        eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("images/img_mapnav.plist");
        eng::Clock::setZone("UTC");
        eng::Clock::setFixedTime(thursday());
        auto counting = std::make_unique<CountingStore>();
        counter = counting.get();
        eng::Store::setInstance(std::move(counting));
        // Every prompt of the day already shown (and the daily bonus taken), so that only the
        // tests about them see them.
        for (const char* shown : {StoredKey::kLastLoginTime, StoredKey::kLastWinStreakShowTime,
                                  StoredKey::kLastChallengeShowTime, StoredKey::kLuckyDayShowTime})
            stamp(shown, eng::Clock::now());
        std::srand(11);
        eng::Random::getInstance().seed(11);
        delete GameData::getInstance();
        AchievementManager::getInstance()->load();
        auto* levels = pro::LevelManager::getInstance();
        levels->init(new LevelFactory(), "level/levels.txt");
        LoadingScreen::_imageShow = -1;
        LoadingScreen::_imageIndex = 0;
        TesselBridge::_hasNewVersion = false;
        SimulatedHost::getInstance().reset();
        SimulatedHost::getInstance().install();
        // A level played from the map returns to it.
        installPlayRoutes();
        SceneFixture::SetUp();
    }
    void TearDown() override
    {
        SceneFixture::TearDown();
        MetaRoutes::install(nullptr);
        HostCall::setBackend(nullptr);
        SimulatedHost::getInstance().reset();
        auto* levels = pro::LevelManager::getInstance();
        delete levels->currentLevel;
        levels->currentLevel = nullptr;
        delete GameData::getInstance();
        eng::Store::setInstance(nullptr);
        eng::Clock::useSystemTime();
        eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
    }

    static GameData* game() { return GameData::getInstance(); }
    // A stored time, as the saved game writes it (read when the saved game is next made).
    static void stamp(const char* key, time_t t)
    {
        store().setString(key, std::to_string(static_cast<long>(t)));
    }
    static eng::Store& store() { return eng::Store::getInstance(); }

    // A saved game reached level `top` (the levels below it passed with `stars` each).
    static void reached(int top, int stars = 3)
    {
        for (int level = 1; level < top; ++level)
            store().setInt("star" + std::to_string(level), stars);
        store().setInt("toplevel", top);
        delete GameData::getInstance();
    }

    // Builds the map and shows it: the first frame enters it, the curtain opens after 1 s.
    LevelSelectScene* showMap(bool untilOpen = true)
    {
        eng::Scene* scene = LevelSelectScene::createScene();
        eng::Director::getInstance()->replaceScene(scene);
        map = LevelSelectScene::_instance;
        step();
        if (untilOpen)
            run(1.05f);
        return map;
    }

    // ---- finding ----
    static eng::Node* findIn(eng::Node* root, const std::string& name)
    {
        return eng::findNodeByName(root, name);
    }
    // The widget of that name (an event button shares its name with its group), else any node.
    // Where two nodes share a name (the level start dialog's two play buttons), the one shown.
    static eng::Node* findWidget(eng::Node* root, const std::string& name)
    {
        eng::Node* node = findShown(root, name);
        if (!node)
            node = findIn(root, name);
        if (!node || dynamic_cast<eng::ui::Widget*>(node))
            return node;
        for (const auto& child : node->getChildren())
            if (child->getName() == name && dynamic_cast<eng::ui::Widget*>(child.get()))
                return child.get();
        return node;
    }
    // The first node of that name whose parents up to `root` are all visible, or null.
    static eng::Node* findShown(eng::Node* root, const std::string& name)
    {
        return pro::Util::getShownChildByName(root, name);
    }
    static eng::Node* running() { return eng::Director::getInstance()->getRunningScene(); }
    // The popups on the map (its queue's host and the map itself), by class name, in order.
    std::vector<std::string> shownPopups() const
    {
        std::vector<std::string> names;
        for (eng::Node* parent : {static_cast<eng::Node*>(map->popupLayer), static_cast<eng::Node*>(map)})
            for (const auto& child : parent->getChildren())
                if (auto* popup = dynamic_cast<pro::Popup*>(child.get()); popup && !popup->isClosing())
                    names.push_back(popup->getName());
        return names;
    }
    std::vector<std::string> queued() const
    {
        std::vector<std::string> names;
        for (int i = 0; i < map->queue.count; ++i)
            names.push_back(map->queue[i]->getName());
        return names;
    }
    pro::Popup* popup(const std::string& name) const
    {
        for (eng::Node* parent : {static_cast<eng::Node*>(map->popupLayer), static_cast<eng::Node*>(map)})
            for (const auto& child : parent->getChildren())
                if (auto* p = dynamic_cast<pro::Popup*>(child.get()); p && p->getName() == name)
                    return p;
        return nullptr;
    }
    // The level button showing `level`, or null.
    LevelButton* buttonFor(int level) const
    {
        for (BgSegment* segment : map->segments)
            for (LevelButton* button : segment->buttons)
                if (button->button && button->button->getTag() == level && button->layoutNode->isVisible())
                    return button;
        return nullptr;
    }

    // ---- touching ----
    // Where the player sees the middle of a node: through the camera that draws it.
    eng::Vec2 shownAt(eng::Node* node) const
    {
        const eng::Size size = node->getContentSize();
        const eng::Vec2 world = node->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
        if (node->getCameraMask() & 1)
            return world;
        return map->camera->projectToSurface(world, node->getWorldPositionZ());
    }
    void tapNode(eng::Node* node)
    {
        ASSERT_NE(node, nullptr);
        tap(shownAt(node));
    }
    // Taps the named node of the running scene and lets its press (0.12 s) play.
    void press(const std::string& name)
    {
        eng::Node* node = findWidget(running(), name);
        ASSERT_NE(node, nullptr) << name;
        tap(shownAt(node));
        run(0.15f);
    }
    // Taps the named button of a popup on the map.
    void pressIn(const std::string& popupName, const std::string& button)
    {
        pro::Popup* p = popup(popupName);
        ASSERT_NE(p, nullptr) << popupName;
        eng::Node* node = findWidget(p, button);
        ASSERT_NE(node, nullptr) << button;
        tap(shownAt(node));
        run(0.15f);
    }
    // Closes the popup as a player does: by its close or back button where it shows one, else by
    // taking what it offers (the calendar's claim), else by a tap on it; then waits until it has
    // slid out.
    void dismiss(const std::string& popupName)
    {
        pro::Popup* p = popup(popupName);
        ASSERT_NE(p, nullptr) << popupName;
        eng::Node* button = nullptr;
        for (const char* name : {"btn_close", "btn_back", "btn_claim"}) {
            eng::Node* found = findWidget(p, name);
            if (found && found->isVisible() && !button)
                button = found;
        }
        // A button that is not live yet (the dialog still shows itself) is waited for.
        auto* widget = dynamic_cast<eng::ui::Widget*>(button);
        for (int frame = 0; widget && !widget->isEnabled() && frame < 3 * 60; ++frame)
            step();
        tap(button ? shownAt(button) : eng::Vec2(360, 1000));
        for (int frame = 0; frame < 6 * 60; ++frame) {
            pro::Popup* still = popup(popupName);
            if (!still || still->isClosing())
                break;
            step();
        }
        run(0.5f);
    }
    // Waits for the popups to slide in.
    static void settle() { run(0.5f); }

    LevelSelectScene* map = nullptr;
    CountingStore* counter = nullptr;
};

} // namespace metatest
