#pragma once
// The level scene on a fresh install: a level (a level file of the game, or one written as rows
// of cell codes, see board/BoardFixture.h) is made the current level and its scene is added to
// the running scene. A test that needs play to have started lets the intro run (passIntro or
// play): the board layer's own loop then starts play.

#include "board/BoardFixture.h"
#include "board/SpawnManager.h"
#include "common/Popup.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "play/GamePlayScene.h"
#include "play/MatchGameLayer.h"
#include "play/MetaRoutes.h"
#include "play/TutorialDialog.h"
#include "play/TutorialManager.h"
#include "support/GameFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace playtest {

class LevelSceneFixture : public fwtest::GameFixture {
protected:
    // The intro of a one-section level: 0.5 s, the banner's slide in, its figure's "idle", its
    // slide out.
    static constexpr float kIntroTime = 3.5f;

    void SetUp() override
    {
        fwtest::GameFixture::SetUp();
        readLevelList();
        TutorialManager::_curDlg = nullptr;
    }
    void TearDown() override
    {
        // A level still in play at the end comes to rest with every wait counter back at 0.
        if (stillShown(playScene) && !HasFailure() && !IsSkipped())
            expectQuietBoard();
        // The director's reset takes the scenes down (a level may have replaced the first one).
        playScene = nullptr;
        MetaRoutes::install(nullptr);
        fwtest::GameFixture::TearDown();
    }

    // The scene of level file `number`, added to the running scene and entered.
    GamePlayScene* open(int number)
    {
        EXPECT_TRUE(pro::LevelManager::getInstance()->setCurrentLevel(number)) << "level " << number;
        return show();
    }
    // The scene of a level written as rows of cell codes.
    GamePlayScene* open(std::initializer_list<const char*> rows, const boardtest::LevelOptions& options = {},
                        int number = 1)
    {
        std::vector<std::string> lines(rows.begin(), rows.end());
        std::string text, error;
        EXPECT_TRUE(boardtest::levelText(lines, options, text, error)) << error;
        return openText(text, number);
    }
    GamePlayScene* openText(const std::string& text, int number = 1)
    {
        auto level = std::make_unique<Level>();
        EXPECT_TRUE(level->initWithText(number, text, "level scene test")) << text;
        auto* levels = pro::LevelManager::getInstance();
        delete levels->currentLevel;
        levels->currentLevel = level.release();
        return show();
    }
    GamePlayScene* show()
    {
        playScene = GamePlayScene::create();
        EXPECT_NE(playScene, nullptr);
        if (playScene)
            scene->addChild(playScene);
        step();
        return playScene;
    }

    // Runs the intro until the goals banner has closed and play has begun (the first tutorial
    // step, or the start items, are given).
    void passIntro()
    {
        run(kIntroTime);
        ASSERT_EQ(layer()->phase, MatchPhase::Playing);
        ASSERT_FALSE(GameState::_isPaused);
    }
    // Play has begun and the player has skipped the tutorial steps, if any: the board and the
    // scene's buttons take touches.
    void play()
    {
        passIntro();
        if (TutorialManager::_curDlg) {
            TutorialManager::_curDlg->skip();
            step();
        }
    }
    // The curtain opens 1 s after the scene has entered; the back key is heard from then on.
    void openCurtain() { run(1.05f); }

    MatchGameLayer* layer() const { return playScene->matchLayer; }
    Level* level() const { return playScene->level; }
    eng::Node* node(const std::string& name) const { return find(playScene, name); }
    eng::Node* widget(const std::string& name) const { return findWidget(playScene, name); }
    // The dialog of that name on the scene, or null.
    pro::Popup* dialog(const std::string& name) const
    {
        return dynamic_cast<pro::Popup*>(playScene->getChildByName(name));
    }
    template <class Dialog>
    Dialog* shownDialog() const
    {
        for (const auto& child : playScene->getChildren())
            if (auto* found = dynamic_cast<Dialog*>(child.get()))
                return found;
        return nullptr;
    }
    static void back() { key(eng::KeyCode::KEY_BACK, false); }

    // The scene is still a child of the running scene. Compared by address only: a level that
    // was left may have gone already.
    static bool stillShown(const GamePlayScene* level)
    {
        eng::Scene* running = eng::Director::getInstance()->getRunningScene();
        if (!level || !running)
            return false;
        for (const auto& child : running->getChildren())
            if (child.get() == level)
                return true;
        return false;
    }
    // Runs the level on (up to 30 s) until its board is quiet, then checks the board's and the
    // layer's wait counters.
    void expectQuietBoard()
    {
        MatchGameLayer* board = layer();
        if (!board || !board->board)
            return;
        auto quiet = [board] {
            return board->board->busyCount == 0 && board->board->pendingCollect == 0 &&
                   board->pendingAnimations == 0 && board->board->checkQuiet();
        };
        for (int frame = 0; frame < 30 * 60 && !quiet(); ++frame)
            step();
        EXPECT_EQ(board->board->busyCount, 0) << "Board::busyCount";
        EXPECT_EQ(board->board->pendingCollect, 0) << "Board::pendingCollect";
        EXPECT_EQ(board->pendingAnimations, 0) << "MatchGameLayer::pendingAnimations";
    }

    GamePlayScene* playScene = nullptr;
};

} // namespace playtest
