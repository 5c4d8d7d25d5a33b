// The end of a level with the game gone at any moment: killed at each of its store writes
// (a forked child playing the level), or torn down at a chosen frame of the coins' count-in, a
// booster's flight or the curtain. Reopened, the store holds coins that match the boosters
// bought, and a win recorded whole with its coins or not at all.

#include "LevelEndFixture.h"
#include "engine/platform/SqliteStore.h"
#include "play/BuyBoosterDialog.h"
#include "play/LevelCompleteDialog.h"
#include "support/KilledWriter.h"
#include "support/TempDir.h"

#include <filesystem>
#include <functional>
#include <string>

namespace {

using playtest::LevelEndFixture;

class LevelEndKillTest : public LevelEndFixture {
protected:
    std::string path() const { return dir.file("UserDefault.sqlite"); }
    // A saved game of `coins` coins at top level `top` with no Cross.
    void freshFile(int coins, int top)
    {
        for (const char* suffix : {"", "-wal", "-shm"})
            std::filesystem::remove(path() + suffix);
        auto file = eng::SqliteStore::open(path());
        file->setInt(StoredKey::kCoin, coins);
        file->setInt(StoredKey::kTopLevel, top);
        file->setInt("booster6", 0);
    }
    // Kills `work` at each of its store writes (and lets it finish once), checking the reopened
    // file each time with `consistent`.
    void killAtEachWrite(int coins, int top, const std::function<void()>& work,
                         const std::function<void(eng::Store&, bool finished)>& consistent)
    {
        freshFile(coins, top);
        const int steps = fwtest::runKilledAt(path(), 0, work);
        ASSERT_GT(steps, 2);
        for (int killAt = 1; killAt <= steps + 1; ++killAt) {
            SCOPED_TRACE("killed at write " + std::to_string(killAt) + " of " + std::to_string(steps));
            freshFile(coins, top);
            fwtest::runKilledAt(path(), killAt, work);
            auto file = eng::SqliteStore::open(path());
            consistent(*file, killAt > steps);
        }
    }
    // In the forked child: the saved game read from the file, as at a restart, and the level
    // played until its play has started.
    void restartIn(int number)
    {
        delete GameData::getInstance();
        GameData::getInstance();
        open(number);
        play();
    }
    // Buys two packs of the Cross in the level's purchase dialog, the second 0.15 s after the
    // first, and runs `after` more (0.8 s lets both flights land).
    void buyTwoCrossPacks(float after = 0.8f)
    {
        tapNode(playScene->getItemButton(BoosterType::Cross)->button);
        run(0.6f);
        auto* dialog = dynamic_cast<BuyBoosterDialog*>(playScene->getChildByName("BuyBoosterDialog"));
        ASSERT_NE(dialog, nullptr);
        tapNode(dialog->buyButton);
        run(0.15f);
        tapNode(dialog->buyButton);
        run(after);
    }
    // Wins the level with 30 coins to pay, takes them and leaves for the map.
    void winAndTakeTheCoins()
    {
        level()->bonusCoins = 30;
        meetGoals(25000);
        step();
        pro::Popup* win = waitDialog("LevelCompleteDialog");
        ASSERT_NE(win, nullptr);
        ASSERT_TRUE(fwtest::LevelEnding::waitFor([&] { return shown(find(win, "btn_continue")); }, 5.f));
        press("LevelCompleteDialog", "btn_continue");
        run(2.9f); // the count-in and the curtain
    }

    fwtest::TempDir dir;
};

TEST_F(LevelEndKillTest, BoughtBoostersAreStoredWithTheirCoinsOrNotAtAll)
{
    killAtEachWrite(
        4000, 11,
        [this] {
            restartIn(11);
            buyTwoCrossPacks();
        },
        [](eng::Store& file, bool finished) {
            const int coins = file.getInt(StoredKey::kCoin, -1);
            const int crosses = file.getInt("booster6", -1);
            const int packs = crosses / 3;
            EXPECT_EQ(crosses % 3, 0) << crosses;
            EXPECT_EQ(coins, 4000 - packs * 1800) << crosses << " Cross bought";
            if (finished) {
                EXPECT_EQ(packs, 2);
            }
        });
}

TEST_F(LevelEndKillTest, WinIsRecordedWholeAndItsCoinsComeOnlyWithIt)
{
    killAtEachWrite(
        1000, 1,
        [this] {
            restartIn(1);
            winAndTakeTheCoins();
        },
        [](eng::Store& file, bool finished) {
            const int top = file.getInt(StoredKey::kTopLevel, -1);
            const int stars = file.getInt("star1", 0);
            const int coins = file.getInt(StoredKey::kCoin, -1);
            if (top == 1) {
                EXPECT_EQ(stars, 0) << "no part of the record";
                EXPECT_EQ(coins, 1000);
            } else {
                EXPECT_EQ(top, 2);
                EXPECT_EQ(stars, 2) << "the record whole";
                EXPECT_TRUE(coins == 1000 || coins == 1030) << coins;
            }
            if (finished) {
                EXPECT_EQ(coins, 1030);
            }
        });
}

TEST_F(LevelEndKillTest, TornDownAtAnyFrameTheStoreHoldsWhatWasShown)
{
    // The game torn down (the scenes and their actions gone) at a frame of the flights, of the
    // count-in and of the curtain, then the saved game read again.
    struct Case {
        const char* when;
        float buyThen; // seconds run once both purchases are made
        float winThen; // seconds run after the continue press (-1: no win)
    };
    const Case cases[] = {
        {"the flights", 0.f, -1.f}, {"between the landings", 0.5f, -1.f}, {"the count-in", 1.f, 0.5f},
        {"the curtain", 1.f, 2.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        eng::Store::setInstance(eng::Store::createInMemory());
        store().setInt(StoredKey::kCoin, 4000);
        store().setInt(StoredKey::kTopLevel, 11);
        store().setInt("booster6", 0);
        restartIn(11);
        buyTwoCrossPacks(0.15f);
        run(c.buyThen);
        if (c.winThen >= 0.f) {
            auto* dialog = dynamic_cast<pro::Popup*>(playScene->getChildByName("BuyBoosterDialog"));
            ASSERT_NE(dialog, nullptr);
            dialog->close(nullptr);
            run(0.5f);
            level()->bonusCoins = 30;
            meetGoals(1000000);
            step();
            pro::Popup* win = waitDialog("LevelCompleteDialog");
            ASSERT_NE(win, nullptr);
            ASSERT_TRUE(fwtest::LevelEnding::waitFor([&] { return shown(find(win, "btn_continue")); }, 5.f));
            press("LevelCompleteDialog", "btn_continue");
            run(c.winThen);
        }
        playScene = nullptr;
        eng::Director::getInstance()->reset();
        delete GameData::getInstance();
        EXPECT_EQ(game()->getBoosterCount(BoosterType::Cross), 6);
        EXPECT_EQ(game()->coin, 4000 - 3600 + (c.winThen >= 0.f ? 30 : 0));
        EXPECT_EQ(game()->topLevel, c.winThen >= 0.f ? 12 : 11) << "a recorded win stays";
        // A new running scene for the next case.
        SceneFixture::SetUp();
    }
}

} // namespace
