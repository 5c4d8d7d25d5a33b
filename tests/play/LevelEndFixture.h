#pragma once
// A level being played with the screens around it installed (the real coin shop, piggy bank,
// lucky-day box, warnings, friends gallery and level map of meta/), for the end of a level:
// helpers hand the level to the scene's end as the board's frame loop does, wait for a dialog to
// stand in place, and press its buttons where they show.

#include "LevelSceneFixture.h"
#include "meta/PlayRoutesImpl.h"
#include "model/StoredKeys.h"
#include "platform/RewardVideoDispatch.h"
#include "support/LevelEnding.h"

#include <string>

namespace playtest {

class LevelEndFixture : public LevelSceneFixture {
protected:
    void SetUp() override
    {
        LevelSceneFixture::SetUp();
        RewardVideoDispatch::reset();
        installPlayRoutes();
    }
    void TearDown() override
    {
        LevelSceneFixture::TearDown();
        RewardVideoDispatch::reset();
    }

    // Level file `number` opened, its intro over and play started.
    GamePlayScene* playing(int number)
    {
        open(number);
        play();
        return playScene;
    }
    // The moves ran out: the board's end test hands the loss to the scene.
    void runOutOfMoves()
    {
        level()->decRemainMove(level()->remain);
        playScene->onGameFailed();
    }
    // The goals are met with `score` and the bonus phase is over: the scene's next update ends
    // the level.
    void meetGoals(int score)
    {
        for (int i = 0; i < level()->targetCount; ++i)
            level()->curTargets[i].remaining = 0;
        level()->score = score;
        GameState::_isEnded = true;
        GameState::_isBonusTime = false;
    }

    // The dialog of that name on the level scene once it stands in place (waiting up to
    // `seconds`), or null.
    pro::Popup* waitDialog(const std::string& name, float seconds = 4.f)
    {
        pro::Popup* found = nullptr;
        fwtest::LevelEnding::waitFor([&] { return (found = fwtest::LevelEnding::openDialog(playScene, name)); },
                                     seconds);
        return found;
    }
    // Waits for the dialog, taps its button and lets the press play (0.15 s).
    void press(const std::string& dialogName, const std::string& button)
    {
        pro::Popup* dialog = waitDialog(dialogName);
        ASSERT_NE(dialog, nullptr) << dialogName;
        ASSERT_TRUE(fwtest::LevelEnding::press(dialog, button)) << dialogName << " " << button;
        run(0.15f);
    }
    // The names of the dialogs on the level scene that are not closing, in order.
    std::vector<std::string> openDialogs() const
    {
        std::vector<std::string> names;
        for (const auto& child : playScene->getChildren())
            if (auto* popup = dynamic_cast<pro::Popup*>(child.get()); popup && !popup->isClosing())
                names.push_back(popup->getName());
        return names;
    }
    // Whether the level scene has left (its curtain closed and the next scene took over).
    bool left() const { return fwtest::LevelEnding::running() != playScene; }
    static void setCoins(int coins) { game()->storeCoin(coins); }
};

} // namespace playtest
