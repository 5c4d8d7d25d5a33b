// A process killed after any store write of a restored cloud copy, of the first-login gift or of
// a challenge refill,
// leaves the saved game as it was before or as it is after, never a mix: a child process makes
// the change on the SQLite store, stops after each write until told to go on, and is killed there.

#include "support/WatchedStore.h"
#include "model/GameData.h"
#include "model/GameSave.h"
#include "model/GameSaveHelper.h"
#include "model/StoredKeys.h"

#include "common/LevelManager.h"
#include "engine/platform/SqliteStore.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kDone = -1; // reported once the change has returned

// The SQLite store with a stop after each write: `afterWrite` runs once the write has returned.
// Its groups are groups of the SQLite store, so what reaches the file is what the game would
// commit.
class SteppedStore : public fwtest::WatchedStore {
public:
    SteppedStore(std::unique_ptr<eng::SqliteStore> sqlite, std::function<void()> afterWrite)
        : WatchedStore(std::move(sqlite)), _afterWrite(std::move(afterWrite))
    {}

protected:
    void onWrite(const std::string&) override { _afterWrite(); }
    void beginGroupLevel(int) override { _groups.push_back(std::make_unique<eng::Store::Group>(*inner)); }
    void endGroupLevel(int, bool keep) override
    {
        if (_groups.empty())
            return;
        keep ? _groups.back()->commit() : _groups.back()->cancel();
        _groups.pop_back();
    }

private:
    std::function<void()> _afterWrite;
    std::vector<std::unique_ptr<eng::Store::Group>> _groups;
};

// What the saved game holds of the values these changes touch, as the next start reads them.
std::string savedState(const std::string& path)
{
    eng::Store::setInstance(eng::SqliteStore::open(path));
    delete GameData::getInstance();
    GameData* data = GameData::getInstance();
    eng::Store& store = eng::Store::getInstance();
    const std::string state =
        GameSaveHelper::toJson(data->getLocalGameSave()) + " logins " +
        std::to_string(store.getInt(StoredKey::kSocialLogins, 0)) + " challenge " +
        std::to_string(data->challengePage) + "/" + std::to_string(data->challengeIndex) + "/" +
        std::to_string(data->challengeFlower) + " at " + store.getString(StoredKey::kChallengeLastTime, "0");
    delete data;
    eng::Store::setInstance(nullptr);
    return state;
}

// The child: makes the change on the stepped store, reporting 0 when it starts, the number of
// writes so far after each one and kDone at the end, and waits after each report until it is
// told to go on.
[[noreturn]] void changeUntilKilled(const std::string& path, const std::function<void(GameData&)>& change,
                                    int reportFd, int goOnFd)
{
    int writes = 0;
    auto report = [&](int reached) {
        char go = 0;
        if (write(reportFd, &reached, sizeof reached) != sizeof reached || read(goOnFd, &go, 1) != 1)
            _exit(3);
    };
    bool stepping = false; // from the start of the change on
    eng::Store::setInstance(std::make_unique<SteppedStore>(eng::SqliteStore::open(path), [&] {
        if (stepping)
            report(++writes);
    }));
    GameData& data = *GameData::getInstance();
    stepping = true;
    report(0);
    change(data);
    report(kDone);
    _exit(0);
}

// Runs the change in a child and kills it once it has reported `killAt`, or when it is done;
// answers what it reported last.
int killChildAt(const std::string& path, const std::function<void(GameData&)>& change, int killAt)
{
    int report[2];
    int goOn[2];
    if (pipe(report) != 0 || pipe(goOn) != 0)
        return -2;
    const pid_t child = fork();
    if (child == 0) {
        close(report[0]);
        close(goOn[1]);
        changeUntilKilled(path, change, report[1], goOn[0]);
    }
    close(report[1]);
    close(goOn[0]);
    int reached = -2;
    while (read(report[0], &reached, sizeof reached) == sizeof reached && reached != killAt &&
           reached != kDone) {
        if (write(goOn[1], "g", 1) != 1)
            break;
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(report[0]);
    close(goOn[1]);
    return reached;
}

class KilledChangeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedLevelCount = pro::LevelManager::getInstance()->levelCount;
        pro::LevelManager::getInstance()->levelCount = 40;
    }
    void TearDown() override
    {
        pro::LevelManager::getInstance()->levelCount = savedLevelCount;
        delete GameData::getInstance();
        eng::Store::setInstance(nullptr);
    }

    // A player at top level 8 with stars 3, 0, 1 on levels 1..3, 900 coins and no login yet.
    static void writeOldGame(const std::string& path)
    {
        eng::Store::setInstance(eng::SqliteStore::open(path));
        delete GameData::getInstance();
        GameData* data = GameData::getInstance();
        data->storeTopLevel(8);
        data->storeLevelStar(1, 3);
        data->storeLevelStar(3, 1);
        data->storeCoin(900);
        delete data;
        eng::Store::setInstance(nullptr);
    }

    int savedLevelCount = 0;
};

} // namespace

TEST_F(KilledChangeTest, AKillAtAnyWriteLeavesTheOldGameOrTheNew)
{
    struct Case {
        const char* name;
        std::function<void(GameData&)> change;
        int leastWrites;
    };
    const Case cases[] = {
        {"a restored cloud copy",
         [](GameData&) {
             GameSaveHelper::restoreGameSave(GameSaveHelper::parseGameSave(
                 R"({"topLevel":30,"totalCoins":40,"levelData":"1230","boosterData":"5,6,7,8,9,1,2,3,4"})"));
         },
         16},
        {"a copy from a build with more levels",
         [](GameData&) {
             GameSaveHelper::restoreGameSave(
                 GameSaveHelper::parseGameSave(R"({"topLevel":90,"totalCoins":4})"));
         },
         3},
        {"the first-login gift paid", [](GameData& g) { g.payFirstLoginGift(500); }, 2},
        {"the challenge flowers bought back", [](GameData& g) { g.refillChallenge(500); }, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string before;
        std::vector<std::string> killed; // the state after a kill at write 0, 1, 2, ...
        for (int killAt = 0;; ++killAt) {
            fwtest::TempDir folder;
            const std::string run = folder.file("UserDefault.sqlite");
            writeOldGame(run);
            if (before.empty())
                before = savedState(run);
            const int reached = killChildAt(run, c.change, killAt);
            ASSERT_TRUE(reached == killAt || reached == kDone) << "the child stopped at " << reached;
            killed.push_back(savedState(run));
            if (reached == kDone)
                break;
        }
        ASSERT_GE(static_cast<int>(killed.size()), c.leastWrites + 1) << "a kill after every write was tried";
        const std::string after = killed.back();
        EXPECT_NE(after, before);
        for (size_t k = 0; k + 1 < killed.size(); ++k)
            EXPECT_EQ(killed[k], before) << "killed after write " << k;
    }
}
