// A reward box, a bonus-level gift, a coin video, a calendar day or a challenge refill granted while the game
// is killed at any of its store writes: after the restart the player has all of it, with the mark that it was
// handed out (or its price paid), or none of it, without the mark, so it is still owed.

#include "MetaFixture.h"
#include "meta/ChallengeBuyFlowerDialog.h"
#include "meta/DailyBonusDialog.h"
#include "meta/LevelBonusDialog.h"
#include "meta/OpenRewardDialog.h"
#include "meta/WatchVideoDialog.h"

#include "engine/platform/SqliteStore.h"
#include "support/KilledWriter.h"
#include "support/TempDir.h"

#include <filesystem>
#include <functional>
#include <string>

namespace {

class GrantKillTest : public MetaFixture {
protected:
    std::string path() const { return dir.file("UserDefault.sqlite"); }
    // A saved game with 1000 coins, and what `seed` adds to it.
    void freshFile()
    {
        for (const char* suffix : {"", "-wal", "-shm"})
            std::filesystem::remove(path() + suffix);
        auto file = eng::SqliteStore::open(path());
        file->setInt("coin", 1000);
        if (seed)
            seed(*file);
    }
    // Kills the work at each of its steps (and lets it finish once), checking the file each time:
    // `granted` tells whether the file holds the whole grant, `none` whether it holds none of it.
    void killAtEachStep(const std::function<void()>& work, const std::function<bool(eng::Store&)>& granted,
                        const std::function<bool(eng::Store&)>& none)
    {
        freshFile();
        const int steps = fwtest::runKilledAt(path(), 0, work);
        ASSERT_GT(steps, 2);
        for (int killAt = 1; killAt <= steps + 1; ++killAt) {
            SCOPED_TRACE("killed at step " + std::to_string(killAt) + " of " + std::to_string(steps));
            freshFile();
            fwtest::runKilledAt(path(), killAt, work);
            auto file = eng::SqliteStore::open(path());
            if (killAt > steps)
                EXPECT_TRUE(granted(*file));
            else
                EXPECT_TRUE(none(*file));
        }
    }
    // In the forked child: the saved game read from the file, as at a restart.
    static void restart() { delete GameData::getInstance(), GameData::getInstance(); }

    fwtest::TempDir dir;
    std::function<void(eng::Store&)> seed;
};

TEST_F(GrantKillTest, RewardBoxIsGrantedWholeWithItsMarkOrNotAtAll)
{
    auto work = [this] {
        restart();
        OpenRewardDialog* box = OpenRewardDialog::create();
        box->initWithRewards(OpenRewardDialog::LUCKY_DAY, kRewardRowSize, gLuckyDayBonusItems[3]);
        box->alsoStoreWithRewards = [] { store().setBool("box_claimed", true); };
        box->show(scene, 7, nullptr);
        step();
        tapNode(box->openButton);
        run(1.f);
        tapNode(box->okButton);
        run(0.3f);
    };
    killAtEachStep(
        work,
        [](eng::Store& s) {
            return s.getInt("coin", 0) == 1300 && s.getInt("booster6", 2) == 3 &&
                   s.getString("lasttime", "0") == std::to_string(kNow + 3600) && s.getBool("box_claimed", false);
        },
        [](eng::Store& s) {
            return s.getInt("coin", 0) == 1000 && !s.has("booster6") && !s.has("lasttime") && !s.has("box_claimed");
        });
}

TEST_F(GrantKillTest, BonusGiftIsGrantedWithTheLevelsMarkOrNotAtAll)
{
    auto boosters = [](eng::Store& s) {
        int n = 0;
        for (int t = 1; t <= 8; ++t)
            n += s.getInt("booster" + std::to_string(t), 2);
        return n;
    };
    auto work = [this] {
        restart();
        LevelBonusDialog* gift = LevelBonusDialog::create();
        gift->initWithLevel(40, false);
        gift->show(scene, 3, nullptr);
        run(1.3f);
    };
    killAtEachStep(
        work, [&](eng::Store& s) { return boosters(s) == 18 && s.getInt("lastbonus", 0) == 40; },
        [&](eng::Store& s) { return boosters(s) == 16 && !s.has("lastbonus"); });
}

TEST_F(GrantKillTest, CoinVideoIsGrantedWithItsTimeAndTheDaysPlayOrNotAtAll)
{
    auto work = [this] {
        restart();
        WatchVideoDialog* dialog = WatchVideoDialog::create();
        dialog->initWithScene(nullptr);
        dialog->show(scene, 3, nullptr);
        run(0.5f);
        tapNode(dialog->watchButton);
        run(2.6f); // the press, the host's answer and the count-in
    };
    const int midnight = static_cast<int>(kNow - 12 * 3600); // noon UTC
    killAtEachStep(
        work,
        [&](eng::Store& s) {
            return s.getInt("coin", 0) == 1100 && s.getString("lastvideo", "0") == std::to_string(kNow) &&
                   s.getInt("DailyAds_Video", 0) == midnight && s.getInt("DailyTotalAds_Video", 0) == 4;
        },
        [](eng::Store& s) {
            return s.getInt("coin", 0) == 1000 && !s.has("lastvideo") && !s.has("DailyAds_Video") &&
                   !s.has("DailyTotalAds_Video");
        });
}

TEST_F(GrantKillTest, CalendarDayIsClaimedWithItsRewardOrStillDue)
{
    auto work = [this] {
        restart();
        DailyBonusDialog* calendar = DailyBonusDialog::create();
        calendar->initWithFlag(false);
        calendar->show(scene, 3, nullptr);
        run(1.1f); // its slide and "show"
        tapNode(calendar->claimButton);
        run(0.8f); // the press and "collect"
    };
    killAtEachStep(
        work,
        [](eng::Store& s) {
            return s.getInt("coin", 0) == 1100 && s.getInt("loginday", -1) == 1 &&
                   s.getString("logintime", "0") == std::to_string(kNow);
        },
        [](eng::Store& s) {
            return s.getInt("coin", 0) == 1000 && !s.has("loginday") && !s.has("logintime");
        });
}

TEST_F(GrantKillTest, ChallengeRefillIsPaidWithItsNewChallengeOrNotAtAll)
{
    // The last flower was lost an hour ago.
    seed = [](eng::Store& s) {
        s.setInt("chalpage", -1);
        s.setInt("chalindex", 1);
        s.setInt("chalflower", 0);
        s.setString("chaltime", std::to_string(kNow - 3600));
    };
    auto work = [this] {
        restart();
        ChallengeBuyFlowerDialog* refill = ChallengeBuyFlowerDialog::create();
        refill->show(scene, 1, nullptr);
        run(0.5f);
        tapNode(refill->refillButton);
        run(0.3f);
    };
    killAtEachStep(
        work,
        [](eng::Store& s) {
            const int page = s.getInt("chalpage", -1);
            return s.getInt("coin", 0) == 500 && page >= 0 && page <= 9 && s.getInt("chalindex", 0) == 1 &&
                   s.getInt("chalflower", 0) == 3 && s.getString("chaltime", "0") == std::to_string(kNow);
        },
        [](eng::Store& s) {
            return s.getInt("coin", 0) == 1000 && s.getInt("chalpage", 0) == -1 &&
                   s.getInt("chalflower", -1) == 0 &&
                   s.getString("chaltime", "0") == std::to_string(kNow - 3600);
        });
}

} // namespace
