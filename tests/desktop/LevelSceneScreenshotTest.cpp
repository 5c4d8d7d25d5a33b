// Level 1 in a real window (Xvfb when there is no display), after its goals banner, with its
// first tutorial step: the goal bar (20 moves, 12 red pieces, score 0), the bottom bar with the
// panel's button, the locked boosters and the friend, the dark mask with four clear, outlined cells
// in row 1, the hand on (1,4) and the text box. Set FW_SCREENSHOT_DIR to keep the picture.

#include "Screenshot.h"

#include "engine/backend/desktop/DesktopRunner.h"
#include "engine/backend/desktop/Placeholder.h"
#include "play/GamePlayScene.h"
#include "play/MatchGameLayer.h"
#include "play/TutorialDialog.h"
#include "play/TutorialManager.h"
#include "support/GameFixture.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <memory>

namespace {

using desktoptest::near;
using desktoptest::Shot;

class LevelSceneScreenshotTest : public fwtest::GameFixture {
protected:
    void SetUp() override
    {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (!eng::DesktopRunner::canOpenWindow())
            GTEST_SKIP() << "no display (run under xvfb-run)";
        GameFixture::SetUp();
        readLevelList();
        TutorialManager::_curDlg = nullptr;
        const char* keep = std::getenv("FW_SCREENSHOT_DIR");
        folder = keep && *keep ? std::string(keep) : shots.path();
    }
    void TearDown() override
    {
        GameFixture::TearDown();
        pro::ScaledLayer::resetValues();
    }

    fwtest::TempDir shots;
    std::string folder;
};

TEST_F(LevelSceneScreenshotTest, LevelOneShowsItsFirstTutorialStepOverTheBoard)
{
    ASSERT_TRUE(pro::LevelManager::getInstance()->setCurrentLevel(1));
    eng::Director::getInstance()->replaceScene(GamePlayScene::createScene());
    eng::Director::getInstance()->step();
    auto* level = dynamic_cast<GamePlayScene*>(eng::Director::getInstance()->getRunningScene()->getChildren()[0].get());
    ASSERT_NE(level, nullptr);
    MatchGameLayer* layer = level->matchLayer;
    // The frame loop shows the first step once the banner has closed.

    eng::DesktopOptions options;
    options.title = "fernwick3 level";
    options.frames = 4 * 60 + 20;
    options.screenshotPath = folder + "/level1_tutorial.png";
    ASSERT_EQ(eng::DesktopRunner::run(options), 0);
    EXPECT_EQ(layer->phase, MatchPhase::Playing);
    ASSERT_NE(TutorialManager::_curDlg, nullptr);
    Shot shot(options.screenshotPath);
    ASSERT_TRUE(shot.ok());
    EXPECT_EQ(shot.width(), 405);

    // The pieces of row 1 under the holes keep their colours; the same pieces elsewhere are dark.
    for (int col = 1; col <= 4; ++col) {
        const eng::Vec2 at = layer->getCellWorldPos({1, col}) + eng::Vec2(-20.f, 20.f); // beside the hand
        const eng::Color3B clear = shot.at(at.x, at.y);
        EXPECT_GT(std::max({clear.r, clear.g, clear.b}), 150) << "hole over (1," << col << ")";
    }
    for (const pro::IntVec2 cell : {pro::IntVec2{4, 3}, pro::IntVec2{6, 0}, pro::IntVec2{3, 6}}) {
        const eng::Vec2 at = layer->getCellWorldPos(cell);
        const eng::Color3B dark = shot.at(at.x, at.y);
        EXPECT_LT(std::max({dark.r, dark.g, dark.b}), 110) << "masked (" << cell.x << "," << cell.y << ")";
    }
    // The outline runs along the top of the row; the text box sits below the board.
    const eng::Vec2 top = (layer->getCellWorldPos({0, 2}) + layer->getCellWorldPos({1, 2})) * 0.5f;
    bool outline = false;
    for (float dy = -4.f; dy <= 4.f && !outline; dy += 1.f) {
        const eng::Color3B c = shot.at(top.x, top.y + dy);
        outline = c.r > 200 && c.g > 200 && c.b < c.g; // the line's pale yellow
    }
    EXPECT_TRUE(outline) << "a yellow outline above row 1";
    EXPECT_GT(shot.countBright(eng::Rect(120.f, 300.f, 480.f, 60.f)), 2000) << "the white text box";
}

} // namespace
