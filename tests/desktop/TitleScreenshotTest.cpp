// The title scene in a real window (Xvfb when there is no display), once its logo has grown in:
// the background filling the window, the logo above the play button and the login button with
// its gift badge. Set FW_SCREENSHOT_DIR to keep the picture.

#include "Screenshot.h"
#include "WindowFixture.h"

#include "engine/backend/desktop/DesktopRunner.h"
#include "engine/backend/desktop/Placeholder.h"
#include "meta/StartScene.h"
#include "support/GameFixture.h"

#include <string>

namespace {

using desktoptest::near;
using desktoptest::Shot;

using TitleScreenshotTest = desktoptest::WindowFixture<fwtest::GameFixture>;

TEST_F(TitleScreenshotTest, LogoPlayAndLoginStandOneAboveTheOther)
{
    eng::DesktopOptions options;
    options.title = "fernwick3 title";
    options.frames = 60;
    options.screenshotPath = folder + "/title.png";
    // The window sets the frame size: the scene is made once it is up, as the splash makes it.
    eng::Director::getInstance()->getScheduler()->schedule(
        [](float) { eng::Director::getInstance()->replaceScene(StartScene::createScene()); }, this, 0.f, 0, 0.f,
        false, "title");
    ASSERT_EQ(eng::DesktopRunner::run(options), 0);
    Shot shot(options.screenshotPath);
    ASSERT_TRUE(shot.ok());
    auto colour = [](const char* picture) { return eng::Placeholder::styleFor(picture).color; };

    // The layout is widened to keep its shape and centred: its background reaches every edge.
    const eng::Color3B background = colour("images/ui/start/bg_green.png");
    for (const eng::Vec2 at : {eng::Vec2(14, 640), eng::Vec2(706, 640), eng::Vec2(360, 14), eng::Vec2(360, 1266)})
        EXPECT_TRUE(near(shot.at(at.x, at.y), background)) << at.x << "," << at.y;
    // The logo above, grown in; the play button in the middle, its word in white, as far from
    // either edge; the login button below with the first-login gift at its corner.
    EXPECT_TRUE(near(shot.at(80, 900), colour("images/ui/start/logo_yellow.png")));
    EXPECT_TRUE(near(shot.at(640, 900), colour("images/ui/start/logo_yellow.png")));
    const eng::Color3B play = colour("images/ui/start/btn_play_orange.png");
    EXPECT_TRUE(near(shot.at(195, 450), play));
    EXPECT_TRUE(near(shot.at(525, 450), play));
    EXPECT_TRUE(near(shot.at(160, 450), background));
    EXPECT_TRUE(near(shot.at(560, 450), background));
    EXPECT_GT(shot.countBright(eng::Rect(270, 455, 180, 55)), 150) << "PLAY";
    EXPECT_TRUE(near(shot.at(180, 270), colour("images/ui/start/btn_facebook_blue.png")));
    EXPECT_TRUE(near(shot.at(574, 360), colour("images/ui/start/gift_red.png")));
}

} // namespace
