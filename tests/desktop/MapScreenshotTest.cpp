// The level map in a real window (Xvfb when there is no display): the path receding up the tilted
// plane with its labels, the indicator on the current level, the lock cloud floating above the
// open chapter, the flat HUD over it, no gap at the top, the navigator slid in, and the level start
// dialog and the coin shop over the map. Set FW_SCREENSHOT_DIR to keep the pictures.

#include "Screenshot.h"
#include "WindowFixture.h"
#include "meta/MapFixture.h"

#include "common/ScaledLayer.h"
#include "engine/backend/desktop/DesktopRunner.h"
#include "engine/backend/desktop/Placeholder.h"
#include "meta/MapDialog.h"
#include "meta/MapDialogs.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

using desktoptest::near;
using desktoptest::Shot;
using eng::Placeholder;

class MapScreenshotTest : public desktoptest::WindowFixture<metatest::MapFixture> {
protected:
    // Builds the map and runs it in the window for `seconds`; `then` runs at `at` seconds.
    std::unique_ptr<Shot> shoot(const std::string& name, float seconds, float at = 0.f,
                                std::function<void()> then = nullptr)
    {
        eng::Director::getInstance()->replaceScene(LevelSelectScene::createScene());
        map = LevelSelectScene::_instance;
        if (then)
            map->scheduleOnce([then](float) { then(); }, at, "shot");
        eng::DesktopOptions options;
        options.title = "fernwick3 map";
        options.frames = static_cast<long>(seconds * 60.f);
        options.screenshotPath = folder + "/" + name + ".png";
        EXPECT_EQ(eng::DesktopRunner::run(options), 0);
        return std::make_unique<Shot>(options.screenshotPath);
    }
    // The screen point of a level's button, of the indicator, of the lock cloud's middle.
    eng::Vec2 onScreen(eng::Node* node, const eng::Vec2& local) const
    {
        return map->camera->projectToSurface(node->convertToWorldSpace(local), node->getWorldPositionZ());
    }
    eng::Vec2 levelAt(int level) const
    {
        LevelButton* button = buttonFor(level);
        EXPECT_NE(button, nullptr) << level;
        return button ? onScreen(button->layoutNode, eng::Vec2::ZERO) : eng::Vec2();
    }
    static eng::Color3B colour(const char* picture) { return Placeholder::styleFor(picture).color; }
    // A flat node's box on screen (a dialog's, the HUD's).
    static eng::Rect boxOf(eng::Node* node)
    {
        const eng::Size size = node->getContentSize();
        const eng::Vec2 low = node->convertToWorldSpace(eng::Vec2::ZERO);
        const eng::Vec2 high = node->convertToWorldSpace(eng::Vec2(size.width, size.height));
        return eng::Rect(std::min(low.x, high.x), std::min(low.y, high.y), std::abs(high.x - low.x),
                         std::abs(high.y - low.y));
    }
    // The pixel at a point of a flat node's box, given as fractions of its width and height.
    static eng::Color3B seen(const Shot& shot, eng::Node* node, float fx = 0.5f, float fy = 0.5f)
    {
        const eng::Rect box = boxOf(node);
        return shot.at(box.getMinX() + fx * box.size.width, box.getMinY() + fy * box.size.height);
    }

    // The whole top edge shows the map, not the black behind it.
    static void expectNoGapAtTheTop(const Shot& shot)
    {
        for (float x : {8.f, 180.f, 360.f, 540.f, 712.f})
            EXPECT_FALSE(near(shot.at(x, 1262), {0, 0, 0}, 20)) << "x " << x;
    }

};

TEST_F(MapScreenshotTest, FirstStartStandsOnLevelOneUnderTheTiltedCamera)
{
    auto shot = shoot("map_top1", 2.8f);
    ASSERT_TRUE(shot->ok());
    expectNoGapAtTheTop(*shot);
    // Level 1 blue at the bottom, the locked ones silver up the path, each smaller than the last.
    const eng::Vec2 one = levelAt(1), two = levelAt(2), ten = levelAt(10);
    EXPECT_LT(one.y, 400.f);
    EXPECT_TRUE(near(shot->at(one.x - 35, one.y - 30), colour("images/map/level_blue.png")));
    EXPECT_TRUE(near(shot->at(two.x + 30, two.y + 20), colour("images/map/level_silver.png")));
    LevelButton* lowest = buttonFor(2);
    LevelButton* higher = buttonFor(10);
    auto width = [&](LevelButton* b) {
        return onScreen(b->layoutNode, eng::Vec2(59, 0)).x - onScreen(b->layoutNode, eng::Vec2(-59, 0)).x;
    };
    EXPECT_GT(width(lowest), width(higher) * 1.3f) << "the path recedes";
    EXPECT_GT(ten.y, two.y + 400.f);
    // The label's white digits on the button.
    EXPECT_GT(shot->countBright(eng::Rect(one.x - 20, one.y - 20, 40, 45)), 40);
    // The indicator stands on level 1.
    const eng::Vec2 pin = onScreen(map->levelIndicator, eng::Vec2(0, 100));
    EXPECT_TRUE(near(shot->at(pin.x, pin.y), colour("images/map/level_indicator_red.png")));
    // The HUD lies flat over the world: the coin bar where the heart was, its count in white.
    EXPECT_TRUE(near(shot->at(80, 1214), colour("images/ui/hud_coin_bar_yellow.png")));
    EXPECT_TRUE(near(shot->at(625, 1078), colour("images/ui/hud_map_blue.png")));
}

TEST_F(MapScreenshotTest, TopSixteenShowsThePassedChapterAndTheIndicatorOnSixteen)
{
    reached(16);
    auto shot = shoot("map_top16", 1.3f);
    ASSERT_TRUE(shot->ok());
    expectNoGapAtTheTop(*shot);
    const eng::Vec2 sixteen = levelAt(16), fifteen = levelAt(15), seventeen = levelAt(17);
    EXPECT_TRUE(near(shot->at(fifteen.x - 30, fifteen.y - 28), colour("images/map/level_gold.png")));
    EXPECT_TRUE(near(shot->at(seventeen.x + 30, seventeen.y + 20), colour("images/map/level_silver.png")));
    const eng::Vec2 pin = onScreen(map->levelIndicator, eng::Vec2(0, 100));
    EXPECT_TRUE(near(shot->at(pin.x, pin.y), colour("images/map/level_indicator_red.png")));
    EXPECT_LT(sixteen.distance(onScreen(map->levelIndicator, eng::Vec2::ZERO)), 60.f);
}

TEST_F(MapScreenshotTest, MidScrollTheLockCloudFloatsAboveTheOpenChapter)
{
    reached(16);
    auto shot = shoot("map_lock", 1.4f, 1.2f, [this] { map->gotoLevel(30); });
    ASSERT_TRUE(shot->ok());
    expectNoGapAtTheTop(*shot);
    const eng::Vec2 cloud = onScreen(map->mapLock, eng::Vec2(550, 300));
    const eng::Vec2 lastOpen = levelAt(30);
    EXPECT_GT(cloud.y, lastOpen.y + 200.f) << "above the chapter's last level";
    EXPECT_LT(cloud.y, 1280.f);
    EXPECT_TRUE(near(shot->at(cloud.x, cloud.y), colour("images/map/cloud_lock_white.png")));
    // Raised towards the eye it shows higher than it would lie on the plane.
    const eng::Vec2 flat =
        map->camera->projectToSurface(map->mapLock->convertToWorldSpace(eng::Vec2(550, 300)));
    EXPECT_GT(cloud.distance(flat), 20.f);
}

TEST_F(MapScreenshotTest, TheNavigatorSlidesInFromTheRight)
{
    reached(20);
    auto shot = shoot("map_navigator", 1.6f, 1.2f, [this] {
        if (MapDialog* dialog = MapDialog::create())
            dialog->show(map, 3, nullptr);
    });
    ASSERT_TRUE(shot->ok());
    // The navigator's road of slices covers the right, the map shows dimmed on the left.
    const eng::Color3B slice = colour("images/mapnav/slide_scene_slice.png");
    EXPECT_TRUE(near(shot->at(300, 105), slice));
    EXPECT_TRUE(near(shot->at(700, 105), slice));
    EXPECT_TRUE(near(shot->at(630, 1190), colour("images/ui/btn_close_red.png")));
    EXPECT_FALSE(near(shot->at(100, 105), slice));
}

TEST_F(MapScreenshotTest, TheStartDialogOffersTheLevelItsBoostersAndItsFriend)
{
    reached(16);
    auto shot = shoot("map_level_start", 2.4f, 1.2f, [this] { map->onSelectLevelIndex(16, false); });
    ASSERT_TRUE(shot->ok());
    pro::Popup* dialog = popup("LevelStartDialog");
    ASSERT_NE(dialog, nullptr);
    // Its frame over the dimmed map, the level's number in white, the close button at its corner.
    EXPECT_TRUE(near(seen(*shot, findIn(dialog, "bg"), 0.1f, 0.5f), colour("images/ui/dlg/dlg_bg.png")));
    EXPECT_GT(shot->countBright(boxOf(findIn(dialog, "lbl_level"))), 100) << "Level 16";
    EXPECT_TRUE(near(seen(*shot, findIn(dialog, "btn_close")), colour("images/ui/dlg/btn_close_red.png")));
    // The three start boosters side by side with their counts, the friend's slot between its
    // arrows, and a play button (the plain one, or the video one with its own).
    for (const char* item : {"item1", "item2", "item3"}) {
        eng::Node* button = findWidget(findIn(dialog, item), "button");
        EXPECT_TRUE(near(seen(*shot, button, 0.08f, 0.92f), colour("images/game/ui/item_bg_blue.png"))) << item;
    }
    EXPECT_TRUE(near(seen(*shot, findIn(findIn(dialog, "friend"), "button"), 0.1f, 0.1f),
                     colour("images/ui/dlg/friend_slot_blue.png")));
    for (const char* arrow : {"btn_prev", "btn_next"})
        EXPECT_TRUE(near(seen(*shot, findIn(dialog, arrow), 0.15f, 0.15f), colour("images/ui/dlg/btn_arrow_orange.png")));
    eng::Node* play = findShown(dialog, "btn_play");
    ASSERT_NE(play, nullptr);
    EXPECT_TRUE(near(seen(*shot, play, 0.1f, 0.5f), colour("images/ui/dlg/btn_play_green.png")));
}

TEST_F(MapScreenshotTest, TheCoinShopShowsItsPacksOverTheMap)
{
    auto shot = shoot("map_shop", 2.2f, 1.2f, [this] {
        if (pro::Popup* shop = MapDialogs::buyCoinDialog())
            shop->show(map, 3, nullptr);
    });
    ASSERT_TRUE(shot->ok());
    pro::Popup* shop = popup("BuyCoinDialog");
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(near(seen(*shot, findIn(shop, "img_bg"), 0.03f, 0.5f), colour("images/ui/dlg/dlg_bg.png")));
    EXPECT_GT(shot->countBright(boxOf(findIn(shop, "lb_coin"))), 80) << "the player's 1000 coins";
    // The short view: two bundles, two coin packs, the ad-free pack, and the button to the rest.
    eng::Node* view = findIn(shop, "collapsed");
    ASSERT_EQ(findShown(shop, "collapsed"), view);
    EXPECT_FALSE(findIn(shop, "expanded")->isVisible());
    for (const char* pack : {"pack1", "pack4", "coin1", "coin2"}) {
        eng::Node* frame = findIn(findIn(view, pack), "img_frame");
        EXPECT_TRUE(near(seen(*shot, frame, 0.03f, 0.5f), colour("images/ui/dlg/pack_frame_yellow.png"))) << pack;
        EXPECT_TRUE(near(seen(*shot, findIn(findIn(view, pack), "btn_buy"), 0.05f, 0.5f),
                         colour("images/ui/dlg/btn_green.png")))
            << pack;
    }
    // The bundle of five boosters keeps its fifth inside its frame.
    eng::Node* veteran = findIn(view, "pack4");
    eng::Node* fifth = findIn(veteran, "item5");
    ASSERT_EQ(findShown(veteran, "item5"), fifth);
    const eng::Rect frame = boxOf(findIn(veteran, "img_frame"));
    EXPECT_LT(boxOf(fifth).getMaxX(), frame.getMaxX());
    EXPECT_TRUE(near(seen(*shot, findIn(view, "pack_removeAd"), 0.05f, 0.5f), colour("images/ui/dlg/pack_noads_blue.png")));
    EXPECT_TRUE(near(seen(*shot, findIn(view, "btn_more"), 0.05f, 0.5f), colour("images/ui/dlg/btn_blue.png")));
}

} // namespace
