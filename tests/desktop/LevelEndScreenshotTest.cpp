// The end of level 1 in a real window (Xvfb when there is no display): the win dialog once its
// buttons show (two of three stars, the score, the coins won, "btn_continue" centred and no
// video below top level 11), and the first out-of-moves offer ("try1" for 900 coins, with its
// video). The level is handed to the scene's end as the board's frame loop hands it. Set
// FW_SCREENSHOT_DIR to keep the pictures.

#include "Screenshot.h"
#include "WindowFixture.h"

#include "engine/backend/desktop/DesktopRunner.h"
#include "engine/backend/desktop/Placeholder.h"
#include "model/GameState.h"
#include "model/Level.h"
#include "play/GamePlayScene.h"
#include "play/LevelCompleteDialog.h"
#include "play/MatchGameLayer.h"
#include "play/OutofMovesDialog.h"
#include "play/TutorialManager.h"
#include "support/GameFixture.h"

#include <functional>
#include <string>

namespace {

using desktoptest::near;
using desktoptest::Shot;

class LevelEndScreenshotTest : public desktoptest::LevelWindowFixture {
protected:
    // Level 1 in its scene; `end` runs once its intro is over, then the window runs `seconds`
    // more and the last frame is kept as `name`.
    GamePlayScene* runLevelOne(const std::function<void(GamePlayScene*)>& end, float seconds, const std::string& name)
    {
        EXPECT_TRUE(pro::LevelManager::getInstance()->setCurrentLevel(1));
        eng::Director::getInstance()->replaceScene(GamePlayScene::createScene());
        eng::Director::getInstance()->step();
        auto* level =
            dynamic_cast<GamePlayScene*>(eng::Director::getInstance()->getRunningScene()->getChildren()[0].get());
        EXPECT_NE(level, nullptr);
        if (!level)
            return nullptr;
        level->scheduleOnce([level, end](float) { end(level); }, 3.6f, "the end");
        eng::DesktopOptions options;
        options.title = "fernwick3 level end";
        options.frames = static_cast<long>((3.6f + seconds) * 60.f);
        options.screenshotPath = folder + "/" + name;
        EXPECT_EQ(eng::DesktopRunner::run(options), 0);
        path = options.screenshotPath;
        return level;
    }

    std::string path;
};

TEST_F(LevelEndScreenshotTest, LevelOneWonShowsItsStarsScoreCoinsAndTheContinueButtonCentred)
{
    GamePlayScene* level = runLevelOne(
        [](GamePlayScene* scene) {
            Level* won = scene->level;
            for (int i = 0; i < won->targetCount; ++i)
                won->curTargets[i].remaining = 0;
            won->score = 26000;
            won->bonusCoins = 30;
            GameState::_isEnded = true;
        },
        3.f, "level1_won.png");
    ASSERT_NE(level, nullptr);
    auto* dialog = dynamic_cast<LevelCompleteDialog*>(level->getChildByName("LevelCompleteDialog"));
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->continueButton->isVisible());
    Shot shot(path);
    ASSERT_TRUE(shot.ok());
    // The continue button, green, in the middle; nothing purple where the video button would be.
    EXPECT_TRUE(near(shot.at(360.f - 100.f, 220.f), eng::Placeholder::GREEN, 40));
    EXPECT_TRUE(near(shot.at(360.f + 100.f, 220.f), eng::Placeholder::GREEN, 40));
    EXPECT_FALSE(near(shot.at(560.f, 220.f), eng::Placeholder::PURPLE, 40));
    // Two gold stars of three: the third slot shows only its grey.
    const eng::Color3B star1 = shot.at(230.f, 1000.f), star3 = shot.at(490.f, 1000.f);
    EXPECT_GT(star1.r, 180);
    EXPECT_GT(star1.g, 150);
    EXPECT_LT(star1.b, 120);
    EXPECT_LT(star3.r - star3.b, 40) << "grey";
    // The score and the coins are written in white on the dialog.
    EXPECT_GT(shot.countBright(eng::Rect(240.f, 800.f, 240.f, 55.f)), 150) << "the score";
    EXPECT_GT(shot.countBright(eng::Rect(450.f, 615.f, 110.f, 50.f)), 60) << "the coins won";
}

TEST_F(LevelEndScreenshotTest, FirstOfferAsksNineHundredCoinsOrAVideo)
{
    GamePlayScene* level = runLevelOne(
        [](GamePlayScene* scene) {
            scene->level->decRemainMove(scene->level->remain);
            scene->onGameFailed();
        },
        2.8f, "level1_first_offer.png");
    ASSERT_NE(level, nullptr);
    auto* offer = dynamic_cast<OutofMovesDialog*>(level->getChildByName("OutofMovesDialog"));
    ASSERT_NE(offer, nullptr);
    Shot shot(path);
    ASSERT_TRUE(shot.ok());
    // "try1" on its yellow strip, the green continue button and the purple video button.
    EXPECT_TRUE(near(shot.at(160.f, 520.f), eng::Placeholder::YELLOW, 40));
    EXPECT_TRUE(near(shot.at(120.f, 420.f), eng::Placeholder::GREEN, 40));
    EXPECT_TRUE(near(shot.at(420.f, 420.f), eng::Placeholder::PURPLE, 40));
    EXPECT_GT(shot.countBright(eng::Rect(210.f, 415.f, 120.f, 36.f)), 30) << "the price";
}

} // namespace
