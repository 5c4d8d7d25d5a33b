/*
 * Follows the loading curtain through a scene change: reset picks the picture and its mode, close
 * fades it in, and open uncovers the scene. The mode and the picture number are static, so the
 * curtain of the arriving scene can show what the leaving one drew. Callbacks have to come at the
 * right moment, and even when the curtain could not be built.
 */
#include "common/LoadingScreen.h"

#include "engine/layout/LayoutLoader.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Sprite.h"

#include "support/SceneFixture.h"

#include <cstdlib>
#include <string>

namespace {

class LoadingScreenTest : public fwtest::SceneFixture {
protected:
    void SetUp() override
    {
        eng::FileUtils::getInstance().setAssetRoot(FW_SOURCE_DIR "/assets");
        eng::LayoutLoader::purgeCache();
        SceneFixture::SetUp();
        // These statics outlive each curtain. Without putting them back, a mode left by an earlier
        // test would be what reset(false, 0) reuses.
        LoadingScreen::_imageShow = -1;
        LoadingScreen::_imageIndex = 0;
        // A fixed seed makes the drawn pictures the same on each run.
        std::srand(7);
        layer = eng::Layer::create();
        scene->addChild(layer);
        ASSERT_TRUE(curtain.init(layer, 10000));
    }

    std::string picture() const { return curtain.image->getTexture(); }

    // The scene owns the layer once it is added; this is a plain pointer to it.
    eng::Layer* layer = nullptr;
    LoadingScreen curtain;
};

TEST_F(LoadingScreenTest, StartsHiddenAboveEverythingWithATransparentPicture)
{
    EXPECT_EQ(curtain.root->getParent(), layer);
    EXPECT_EQ(curtain.root->getLocalZOrder(), 10000);
    EXPECT_EQ(curtain.root->getPosition(), eng::Vec2(360, 640));
    EXPECT_FALSE(curtain.root->isVisible());
    EXPECT_EQ(curtain.image->getOpacity(), 0);
}

TEST_F(LoadingScreenTest, ResetKeepsTheLastModeAndPicture)
{
    // No scene set a mode yet: 0 keeps -1, the picture hidden.
    curtain.reset(false, 0);
    EXPECT_EQ(LoadingScreen::_imageShow, -1);
    EXPECT_FALSE(curtain.image->isVisible());
    EXPECT_TRUE(curtain.root->isVisible());
    EXPECT_EQ(picture(), "images/ui/loading/loading1.png");

    // A leaving scene draws a picture and shows it; the arriving one, with its own curtain, shows
    // the same file; 0 reuses the mode, -1 hides the picture and keeps the choice.
    curtain.reset(true, 1);
    EXPECT_TRUE(curtain.image->isVisible());
    const std::string drawn = picture();
    // A second curtain, as the next scene would have, which shares nothing with the first but the
    // statics.
    LoadingScreen arriving;
    ASSERT_TRUE(arriving.init(layer, 10000));
    arriving.reset(false, 0);
    EXPECT_TRUE(arriving.image->isVisible());
    EXPECT_EQ(arriving.image->getTexture(), drawn);
    arriving.reset(false, -1);
    EXPECT_FALSE(arriving.image->isVisible());
    EXPECT_EQ(arriving.image->getTexture(), drawn);
    // Hiding is stored as the mode too, so a following 0 would keep the picture hidden.
    EXPECT_EQ(LoadingScreen::_imageShow, -1);

    // New pictures are the four files, never a fifth.
    bool seen[LoadingScreen::PICTURE_COUNT] = {};
    // With four pictures, 200 draws make it practically certain that each turns up.
    for (int i = 0; i < 200; ++i) {
        curtain.reset(true, 1);
        ASSERT_GE(LoadingScreen::_imageIndex, 0);
        ASSERT_LT(LoadingScreen::_imageIndex, LoadingScreen::PICTURE_COUNT);
        seen[LoadingScreen::_imageIndex] = true;
        // The index counts from 0 and the files from 1, so index 3 is loading4.png.
        EXPECT_EQ(picture(),
                  "images/ui/loading/loading" + std::to_string(LoadingScreen::_imageIndex + 1) + ".png");
    }
    for (bool s : seen)
        EXPECT_TRUE(s);
}

TEST_F(LoadingScreenTest, CloseFadesInThenCallsBackAndOpenUncoversAfterASecond)
{
    int closed = 0;
    curtain.reset(true, 1);
    curtain.close([&] { ++closed; });
    // The two runs bracket the fade: still going at 0.5 s, done with its callback by 0.65 s.
    run(0.5f);
    EXPECT_EQ(closed, 0);
    EXPECT_GT(curtain.image->getOpacity(), 150);
    run(0.15f);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(curtain.image->getOpacity(), 255);

    int opened = 0;
    curtain.reset(false, -1);
    // Visibility is checked inside the callback because afterwards it could not be told which came
    // first, the hiding or the call.
    curtain.open([&] {
        ++opened;
        EXPECT_FALSE(curtain.root->isVisible()) << "hidden before the callback runs";
    });
    EXPECT_EQ(curtain.image->getOpacity(), 255);
    // 0.95 s and then 1.05 s bracket the one second for which the curtain still covers the scene.
    run(0.95f);
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(curtain.root->isVisible());
    run(0.1f);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(curtain.image->getOpacity(), 0) << "ready for the next fade-in";
}

TEST_F(LoadingScreenTest, ACurtainWithoutItsLayoutStillChangesTheScene)
{
    // This root has no layout for the curtain, so init fails.
    eng::FileUtils::getInstance().setAssetRoot(FW_SOURCE_DIR "/tests/engine/fixtures");
    eng::LayoutLoader::purgeCache();
    LoadingScreen missing;
    EXPECT_FALSE(missing.init(layer, 10000));
    int calls = 0;
    missing.reset(true, 1);
    // No frame is stepped here: without a layout both callbacks must run at once, or a scene
    // change waiting for them would never go on.
    missing.close([&] { ++calls; });
    missing.open([&] { ++calls; });
    EXPECT_EQ(calls, 2);
}

} // namespace
