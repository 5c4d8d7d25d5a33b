/*
 * Checks that changes of the saved game touching several keys reach the store in a single commit.
 * A recording store takes the place of the normal one and turns writes and groups into a list of
 * key sets, one set for each commit. Each case writes its starting values, loads the game, empties
 * the list, makes one change and expects exactly one set holding the named keys. The list must be
 * emptied after loading, since the starting values are writes too.
 */
#include "SavedGameFixture.h"
#include "model/AchievementManager.h"
#include "support/WatchedStore.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

using modeltest::SavedGameTest;
using modeltest::weekdayAt;

namespace {

// An in-memory store that tells which keys reached the file together: each write outside a group
// is a commit of its own, and the writes of a group are one commit when the outermost group ends.
// The inner store takes every write at once, which is also what reads inside a group see.
class CommitRecordingStore : public fwtest::WatchedStore {
public:
    // In the order of the commits; a test clears it to start counting anew.
    std::vector<std::set<std::string>> commits;

protected:
    // Levels count from 1 for the outermost group, so 0 means that no group is open.
    void beginGroupLevel(int level) override { openLevels = level; }
    void endGroupLevel(int level, bool) override
    {
        // Ending level 2 leaves level 1 open and commits nothing; ending level 1 brings this to 0.
        openLevels = level - 1;
        // A group without writes is no commit. The set is cleared after the move because a
        // moved-from set has no guaranteed content.
        if (openLevels == 0 && !pending.empty())
            commits.push_back(std::move(pending)), pending.clear();
    }

    void onWrite(const std::string& key) override
    {
        // Two writes outside a group are two commits, even to the same key; inside a group a
        // repeated key counts once.
        if (openLevels == 0)
            commits.push_back({key});
        else
            pending.insert(key);
    }

private:
    std::set<std::string> pending;
    int openLevels = 0;
};

// Writes commits as "{ coin pcoin }{ pft }" for failure messages; the sets keep the keys sorted.
std::string describe(const std::vector<std::set<std::string>>& commits)
{
    std::string text;
    for (const auto& keys : commits) {
        text += "{";
        for (const std::string& key : keys)
            text += " " + key;
        text += " }";
    }
    return text;
}

} // namespace

// Each change of the saved game that spans several keys reaches the file as one commit, so a
// crash never leaves half of it.
TEST_F(SavedGameTest, MultiKeyChangesAreOneCommitEach)
{
    struct Case {
        const char* name;
        // 0 is Sunday, so 3 is a Wednesday and 5 a Friday.
        int weekday;
        std::function<void(eng::Store&)> before; // stored values the game starts from
        std::function<void(GameData&)> change;
        std::set<std::string> mustWrite; // among the keys of the one commit
    };
    // The stored values stand just before the event: 4990 piggy coins plus 30 fill the bank, and
    // one flower left makes the next loss the last one.
    const Case cases[] = {
        {"the top level won on a lucky day", 3,
         [](eng::Store& s) { s.setInt("toplevel", 20), s.setInt("star20", 1), s.setInt("pstar", 149); },
         [](GameData& g) { g.onLevelPass(20, 9000, 3); },
         {"ingame", "toplevel", "retrycount", "ldlt", "ldwc", "score20", "pstage", "pstar", "star20",
          "phunger"}},
        {"the top level won on a weekend", 5, [](eng::Store& s) { s.setInt("toplevel", 20); },
         [](GameData& g) { g.onLevelPass(20, 9000, 2); }, {"toplevel", "wincount", "star20"}},
        {"a level lost", 1, [](eng::Store& s) { s.setBool("ingame", true), s.setInt("wincount", 4); },
         [](GameData& g) { g.onLevelFail(3); }, {"ingame", "wincount"}},
        {"a restored cloud copy", 1, [](eng::Store&) {},
         [](GameData& g) { g.replaceLocalGameSave(30, 500, "3210", "1,2,3,4,5,6,7,8,9", 0); },
         {"toplevel", "star1", "star2", "star3", "coin", "booster0", "booster8"}},
        {"the first-login gift paid", 1, [](eng::Store&) {}, [](GameData& g) { g.payFirstLoginGift(500); },
         {"coin", "auth_user_login_totals"}},
        {"a new challenge", 1, [](eng::Store&) {}, [](GameData& g) { g.resetChallenge(); },
         {"chalpage", "chalindex", "chalflower", "chaltime"}},
        {"the last challenge level won", 1,
         [](eng::Store& s) { s.setInt("chalpage", 4), s.setInt("chalindex", 8), s.setInt("chalflower", 2); },
         [](GameData& g) { g.onChallengeLevelPass(8); }, {"chalindex", "chalflower", "chalpage", "chaltime"}},
        {"the last challenge flower lost", 1,
         [](eng::Store& s) { s.setInt("chalpage", 4), s.setInt("chalindex", 5), s.setInt("chalflower", 1); },
         [](GameData& g) { g.onChallengeLevelFail(5); }, {"chalflower", "chalindex", "chalpage", "chaltime"}},
        {"the piggy bank filled", 1, [](eng::Store& s) { s.setInt("pcoin", 4990); },
         [](GameData& g) { g.plusPiggyCoin(30); }, {"pcoin", "pft"}},
        {"a coin video watched", 1, [](eng::Store&) {}, [](GameData& g) { g.setTodayAdsClick(); },
         {"DailyAds_Video", "DailyTotalAds_Video"}},
        {"the quests saved", 1,
         [](eng::Store& s) { s.setString("quest1", "55,3,1"), s.setString("quest2", "7,40,40"); },
         [](GameData&) {
             // This change goes through the quests and not the game object: two stored quests are
             // loaded, the first is removed, and saving must write all three slots together.
             AchievementManager quests;
             quests.load();
             quests.tasks.removeAt(0);
             quests.save();
         },
         {"quest1", "quest2", "quest3"}},
    };
    auto expectOneCommit = [](const CommitRecordingStore& s, const std::set<std::string>& mustWrite) {
        // A fatal failure leaves only this lambda, which keeps the index below valid; the loop
        // goes on with the next case.
        ASSERT_EQ(s.commits.size(), 1u) << describe(s.commits);
        for (const std::string& key : mustWrite)
            EXPECT_EQ(s.commits[0].count(key), 1u) << key << " not in " << describe(s.commits);
    };
    auto freshRecordingStore = [] {
        // The old game must be gone before its store is replaced, as it was loaded from that
        // store.
        dropGame();
        auto recording = std::make_unique<CommitRecordingStore>();
        // Ownership moves to eng::Store, so this reference is good only until the next
        // setInstance().
        CommitRecordingStore& s = *recording;
        eng::Store::setInstance(std::move(recording));
        return &s;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the game is loaded, because what a won level writes depends on the weekday.
        eng::Clock::setFixedTime(weekdayAt(c.weekday));
        CommitRecordingStore& s = *freshRecordingStore();
        c.before(s);
        GameData& g = *GameData::getInstance();
        // Forgets the starting values and anything loading wrote, so only the change is counted.
        s.commits.clear();
        c.change(g);
        expectOneCommit(s, c.mustWrite);
    }

    // Here loading is itself the change: a stored "ingame" of true must be cleared and the win
    // count written in one commit.
    SCOPED_TRACE("the start after a level left by a kill");
    CommitRecordingStore& s = *freshRecordingStore();
    s.setBool("ingame", true);
    s.commits.clear();
    GameData::getInstance();
    expectOneCommit(s, {"ingame", "wincount"});
}
