// The full-flow driver in the test's process: ten levels from a fresh save with two seeds, the
// game launched on a folder of its own and played through the title, the map and the level
// scenes, none of its checks failing; and the soak, thirty levels with a kill every five, the
// saved game whole after every kill. Their lines add up, and the file on disk holds what they
// tell.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "FlowDriver.h"
#include "Soak.h"
#include "engine/platform/SqliteStore.h"
#include "model/StoredKeys.h"
#include "support/TempDir.h"

namespace {

struct Line {
    rapidjson::Document json;
    bool has(const char* key) const { return json.IsObject() && json.HasMember(key); }
    long get(const char* key) const { return has(key) && json[key].IsNumber() ? json[key].GetInt64() : -1; }
    std::string text(const char* key) const
    {
        return has(key) && json[key].IsString() ? json[key].GetString() : std::string();
    }
};

class PlaythroughFixture : public ::testing::Test {
protected:
    FlowOptions options(int seed, int levels) const
    {
        FlowOptions o;
        o.seed = seed;
        o.levels = levels;
        o.data = dir.path();
        return o;
    }
    // Parses the lines: the level lines, the kill lines, the totals.
    void read(const std::vector<std::string>& text)
    {
        for (const std::string& t : text) {
            auto line = std::make_unique<Line>();
            line->json.Parse(t.c_str());
            ASSERT_FALSE(line->json.HasParseError()) << t;
            (line->has("level") ? levels : line->has("kill") ? kills : totals).push_back(std::move(line));
        }
        ASSERT_EQ(totals.size(), 1u) << "one last line";
        ASSERT_TRUE(totals[0]->has("frames"));
    }
    // What the level lines tell adds up: the levels in the order the player meets them, coins
    // that only grow between levels (the map grants, it sells nothing here), and the totals.
    void checkLevelLines(bool killed)
    {
        const Line& all = *totals[0];
        long frames = 0, boosters = 0, won = 0;
        for (size_t i = 0; i < levels.size(); ++i) {
            const Line& l = *levels[i];
            SCOPED_TRACE("line " + std::to_string(i + 1));
            for (const char* key : {"stars", "score", "coins_before", "coins_after", "boosters", "frames"})
                EXPECT_GE(l.get(key), 0) << key;
            EXPECT_GT(l.get("frames"), 0);
            const bool win = l.text("result") == "won";
            EXPECT_TRUE(win || l.text("result") == "lost") << l.text("result");
            EXPECT_EQ(l.get("stars") > 0, win);
            if (i == 0 && !killed) {
                EXPECT_EQ(l.get("level"), 1);
            }
            if (i > 0 && !killed) {
                const Line& before = *levels[i - 1];
                EXPECT_EQ(l.get("level"), before.get("level") + (before.text("result") == "won" ? 1 : 0));
                EXPECT_GE(l.get("coins_before"), before.get("coins_after"));
            }
            frames += l.get("frames");
            boosters += l.get("boosters");
            won += win ? 1 : 0;
        }
        EXPECT_EQ(all.get("won"), won);
        EXPECT_EQ(all.get("won") + all.get("lost"), static_cast<long>(levels.size()));
        EXPECT_EQ(all.get("boosters"), boosters);
        EXPECT_EQ(all.get("coins"), all.get("coins_start") + all.get("granted") - all.get("spent"));
        if (!killed) {
            EXPECT_EQ(all.get("frames"), frames);
            EXPECT_EQ(all.get("top"), won + 1) << "a fresh save wins its way up one level at a time";
            EXPECT_EQ(all.get("coins"), levels.back()->get("coins_after"));
        }
    }
    // The saved game on disk holds the top level and the coins of the last line.
    void checkFile()
    {
        auto file = eng::SqliteStore::open(dir.file("UserDefault.sqlite"));
        EXPECT_TRUE(file->setAsidePath().empty());
        EXPECT_EQ(file->getInt(StoredKey::kTopLevel, 0), totals[0]->get("top"));
        EXPECT_EQ(file->getInt(StoredKey::kCoin, 0), totals[0]->get("coins"));
    }

    fwtest::TempDir dir;
    std::vector<std::string> text;
    std::vector<std::unique_ptr<Line>> levels, kills, totals;
};

class Playthrough : public PlaythroughFixture, public ::testing::WithParamInterface<int> {};

TEST_P(Playthrough, TenLevelsFromAFreshSave)
{
    int status = -1;
    std::string failure;
    {
        FlowDriver driver(options(GetParam(), 10), [this](const std::string& line) { text.push_back(line); });
        status = driver.run();
        failure = driver.failure();
    }
    ASSERT_EQ(status, 0) << failure;
    ASSERT_NO_FATAL_FAILURE(read(text));
    ASSERT_EQ(levels.size(), 10u);
    EXPECT_TRUE(kills.empty());
    EXPECT_EQ(totals[0]->get("levels"), 10);
    checkLevelLines(false);
    checkFile();
}

INSTANTIATE_TEST_SUITE_P(Seeds, Playthrough, ::testing::Values(1, 2));

// CTest gives the soak a longer time limit (tests/CMakeLists.txt): it plays for over a minute
// under the sanitizers.
using PlaythroughSoak = PlaythroughFixture;

TEST_F(PlaythroughSoak, ThirtyLevelsKilledEveryFive)
{
    FlowOptions o = options(1, 30);
    o.killEvery = 5;
    const int status = runSoak(o, [this](const std::string& line) { text.push_back(line); });
    ASSERT_EQ(status, 0) << "the reason is on stderr";
    ASSERT_NO_FATAL_FAILURE(read(text));
    ASSERT_EQ(levels.size(), 30u);
    const Line& all = *totals[0];
    EXPECT_EQ(all.get("kills"), static_cast<long>(kills.size()));
    EXPECT_GE(kills.size(), 30u / 5u - 1u) << "a kill in the fifth level after each start";
    long played = 0;
    for (const auto& kill : kills) {
        EXPECT_GE(kill->get("played"), played + 4) << "four levels played whole after each start";
        played = kill->get("played");
    }
    EXPECT_EQ(all.get("in_flight"), all.get("landed") + all.get("owed"));
    EXPECT_GE(all.get("top"), 1 + all.get("won")) << "wins in a killed level count too";
    checkLevelLines(true);
    checkFile();
}

} // namespace
