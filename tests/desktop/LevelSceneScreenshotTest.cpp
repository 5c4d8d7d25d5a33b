// Level 1 in a real window (Xvfb when there is no display), after its goals banner, with its
// first tutorial step: the goal bar (20 moves, 12 red pieces, score 0), the bottom bar with the
// panel's button, the locked boosters and the friend, the dark mask with four clear, outlined cells
// in row 1, the hand on (1,4) and the text box; and level 2 in play once its tutorial is skipped:
// the background, every piece in its colour, the two goals and the open booster panel. Set
// FW_SCREENSHOT_DIR to keep the pictures.

#include "Screenshot.h"
#include "WindowFixture.h"

#include "engine/backend/desktop/DesktopRunner.h"
#include "engine/backend/desktop/Placeholder.h"
#include "board/Board.h"
#include "board/CandySprite.h"
#include "model/BoosterManager.h"
#include "play/GamePlayScene.h"
#include "play/ItemButton.h"
#include "play/MatchGameLayer.h"
#include "play/TutorialDialog.h"
#include "play/TutorialManager.h"
#include "support/GameFixture.h"

#include <memory>
#include <string>

namespace {

using desktoptest::near;
using desktoptest::Shot;

using LevelSceneScreenshotTest = desktoptest::LevelWindowFixture;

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

TEST_F(LevelSceneScreenshotTest, LevelInPlayShowsItsBoardGoalBarAndOpenBoosterPanel)
{
    reached(2);
    ASSERT_TRUE(pro::LevelManager::getInstance()->setCurrentLevel(2));
    eng::Director::getInstance()->replaceScene(GamePlayScene::createScene());
    eng::Director::getInstance()->step();
    auto* level = dynamic_cast<GamePlayScene*>(eng::Director::getInstance()->getRunningScene()->getChildren()[0].get());
    ASSERT_NE(level, nullptr);
    // Once the banner has gone, the player skips the tutorial and opens the booster panel.
    level->scheduleOnce(
        [level](float) {
            if (TutorialManager::_curDlg)
                TutorialManager::_curDlg->skip();
            level->scheduleOnce([level](float) { tapNode(eng::findNodeByName(level, "btn_more")); }, 0.2f, "more");
        },
        4.f, "skip");

    eng::DesktopOptions options;
    options.title = "fernwick3 level";
    options.frames = 5 * 60;
    options.screenshotPath = folder + "/level2_in_play.png";
    ASSERT_EQ(eng::DesktopRunner::run(options), 0);
    MatchGameLayer* layer = level->matchLayer;
    EXPECT_EQ(layer->phase, MatchPhase::Playing);
    EXPECT_EQ(TutorialManager::_curDlg, nullptr);
    Shot shot(options.screenshotPath);
    ASSERT_TRUE(shot.ok());
    auto colour = [](const std::string& picture) { return eng::Placeholder::styleFor(picture).color; };
    auto at = [&shot](eng::Node* node) {
        const eng::Vec2 p = node->convertToWorldSpace({node->getContentSize().width / 2, node->getContentSize().height / 2});
        return shot.at(p.x, p.y);
    };

    // The background fills the window between the bars.
    EXPECT_TRUE(near(shot.at(12, 400), colour("images/background/1.jpg")));
    EXPECT_TRUE(near(shot.at(708, 1000), colour("images/background/1.jpg")));
    // Every piece shows in its colour where the layer puts its cell; the board stands centred
    // above the middle.
    const eng::Color3B byColour[] = {eng::Placeholder::RED,  eng::Placeholder::YELLOW, eng::Placeholder::GREEN,
                                     eng::Placeholder::BLUE, eng::Placeholder::PURPLE, eng::Placeholder::CYAN};
    Board* board = layer->board;
    int plain = 0;
    for (int row = 0; row < board->info.rows; ++row)
        for (int col = 0; col < board->info.cols; ++col) {
            CandySprite* piece = board->getCandy(row, col);
            if (!piece || piece->kind.type != CandyType::Color || piece->kind.color < 1 || piece->kind.color > 6)
                continue;
            ++plain;
            const eng::Vec2 cell = layer->getCellWorldPos(board->toGlobal({row, col}));
            EXPECT_TRUE(near(shot.at(cell.x, cell.y), byColour[piece->kind.color - 1])) << row << "," << col;
        }
    EXPECT_EQ(plain, board->info.rows * board->info.cols);
    const eng::Vec2 first = layer->getCellWorldPos({0, 0}), last = layer->getCellWorldPos({6, 7});
    EXPECT_NEAR((first.x + last.x) / 2, 360.f, 2.f);
    EXPECT_NEAR((first.y + last.y) / 2, 730.f, 2.f);
    // Two goals on the panels numbered 1 and 2: the line pieces and the blue pieces.
    EXPECT_TRUE(near(at(level->targetBar.targetIcons[0]), colour("images/game/icons/target_linear.png")));
    EXPECT_TRUE(near(at(level->targetBar.targetIcons[1]), colour("images/game/icons/target_blue.png")));
    // The panel is open: the hammer and the shuffle (locked below level 6) show where the
    // panel's button was; the pause button at the right end.
    EXPECT_FALSE(shown(eng::findNodeByName(level, "btn_more")));
    EXPECT_TRUE(near(at(level->items[0].icon), colour(BoosterManager::getInstance()->getItemImageFilename(BoosterType::Hammer))));
    EXPECT_TRUE(near(at(eng::findNodeByName(level->items[1].node, "img_lock")), colour("images/game/ui/item_lock_gray.png")));
    EXPECT_TRUE(near(at(eng::findNodeByName(level, "btn_setting")), colour("images/game/ui/btn_setting_blue.png")));
}

} // namespace
