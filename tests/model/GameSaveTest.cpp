/*
 * Pins the text form of a saved game, from the formatters and toJson that write it to
 * parseGameSave, which reads it back, and the splitter for separated lists. Parsing ends in one of
 * three ways here: a filled GameSave, the default one with an empty refusal when the text amounts
 * to no copy, or the default one with a reason when it is malformed. The refusal string is what
 * tells the last two apart. The level count bounds the top level; it is passed in, except where
 * one check borrows the shared LevelManager and puts its count back.
 */
#include "model/GameSaveHelper.h"

#include "common/LevelManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// With 40 levels the highest top level taken unchanged is 41, one past the last level.
constexpr int kLevels = 40;

TEST(GameSave, ToJsonWritesTheCompactDocument)
{
    const int stars[] = {3, 2, 1, 0};
    const int boosters[] = {2, 2, 2, 2, 2, 2, 2, 2, 2};
    const GameSave save{4, 1250, GameSave::formatLevelData(stars, 4),
                        GameSave::formatBoosterData(boosters, 9)};
    // Compared as text, so member order and the absence of spaces are part of the format.
    EXPECT_EQ(GameSaveHelper::toJson(save),
              R"({"topLevel":4,"totalCoins":1250,"levelData":"3210","boosterData":"2,2,2,2,2,2,2,2,2"})");
}

TEST(GameSave, FormatsClampStarsAndCounts)
{
    // A level's place in the text is its number, so its stars must fit one digit, 0..3: -1 becomes
    // 0 and 4 becomes 3.
    const int stars[] = {-1, 4, 2};
    EXPECT_EQ(GameSave::formatLevelData(stars, 3), "032");
    // Counts are raised to 0 but need no one-digit limit, since commas part them: 17 stays 17.
    const int counts[] = {-1, 0, 17};
    EXPECT_EQ(GameSave::formatBoosterData(counts, 3), "0,0,17");
    EXPECT_EQ(GameSave::formatLevelData(stars, 0), "");
}

TEST(GameSave, DocumentSurvivesARoundTrip)
{
    const GameSave save{12, 0, "33322211100", "0,1,2,3,4,5,6,7,8"};
    EXPECT_EQ(GameSaveHelper::parseGameSave(GameSaveHelper::toJson(save), kLevels), save);
}

TEST(GameSave, ParsesAPlayersCopy)
{
    // Starts non-empty to show that a successful parse clears what an earlier call left there.
    std::string refusal = "stale";
    const GameSave save = GameSaveHelper::parseGameSave(
        R"({"topLevel":4,"totalCoins":1250,"levelData":"3210","boosterData":"5,,3"})", kLevels,
        &refusal);
    // The empty piece in the booster list survives parsing; the list is kept as text.
    EXPECT_EQ(save, (GameSave{4, 1250, "3210", "5,,3"}));
    EXPECT_FALSE(save.isEmpty());
    EXPECT_EQ(refusal, "");

    // Missing optional members read as 0 coins and empty texts; the last level won is reachable.
    EXPECT_EQ(GameSaveHelper::parseGameSave(R"({"topLevel":41})", kLevels), (GameSave{41, 0, "", ""}));
}

// Texts that mean "no cloud copy": the default result, and no refusal.
TEST(GameSave, EmptyDocumentsGiveTheDefault)
{
    // Deep nesting must not exhaust the stack.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The deep text is balanced, hence valid JSON with an array as root, which counts as no copy
    // just as a number or null does. So does a top level that is missing or below 2, whatever
    // coins or stars stand beside it.
    const char* cases[] = {
        "",
        deep.c_str(),
        R"({"topLevel":1,"totalCoins":900,"levelData":"3"})",
        R"({"totalCoins":900,"levelData":"333"})",
        R"({"topLevel":-7})",
        R"({})",
        R"([{"topLevel":5}])",
        R"("topLevel")",
        "42",
        "null",
    };
    for (const char* text : cases) {
        std::string refusal = "stale";
        const GameSave save = GameSaveHelper::parseGameSave(text, kLevels, &refusal);
        const std::string shown = std::string(text).substr(0, 60);
        EXPECT_EQ(save, GameSave{}) << shown;
        EXPECT_TRUE(save.isEmpty()) << shown;
        EXPECT_EQ(refusal, "") << shown;
    }
}

// Downloads that are not a sound document: refused with a reason, giving the default result.
TEST(GameSave, MalformedDocumentsAreRefused)
{
    struct Case {
        std::string text;
        std::string reason;
    };
    // 4294967296 is 2^32 and would become 0 if cut to 32 bits, so it has to be refused by range.
    // An explicit null is refused too, although an absent levelData reads as empty.
    const std::vector<Case> cases = {
        {"{", "not JSON"},
        {R"({"topLevel":5,})", "not JSON"},
        {R"({"topLevel":5} trailing)", "not JSON"},
        {std::string(200000, '['), "not JSON"},
        {R"({"topLevel":"5"})", "\"topLevel\" is not an integer"},
        {R"({"topLevel":5.5})", "\"topLevel\" is not an integer"},
        {R"({"topLevel":true})", "\"topLevel\" is not an integer"},
        {R"({"topLevel":4294967296})", "\"topLevel\" is not an integer"},
        {R"({"topLevel":5,"totalCoins":-1})", "\"totalCoins\" is negative"},
        {R"({"topLevel":5,"totalCoins":"900"})", "\"totalCoins\" is not an integer"},
        {R"({"topLevel":5,"totalCoins":1e12})", "\"totalCoins\" is not an integer"},
        {R"({"topLevel":5,"levelData":3210})", "\"levelData\" is not a string"},
        {R"({"topLevel":5,"levelData":null})", "\"levelData\" is not a string"},
        {R"({"topLevel":5,"boosterData":[2,2]})", "\"boosterData\" is not a string"},
    };
    for (const Case& c : cases) {
        std::string refusal;
        EXPECT_EQ(GameSaveHelper::parseGameSave(c.text, kLevels, &refusal), GameSave{})
            << c.text.substr(0, 60);
        EXPECT_NE(refusal.find(c.reason), std::string::npos) << c.text.substr(0, 60) << ": " << refusal;
    }
}

// A build with more levels wrote the copy: it is played up to this build's last level + 1, and
// the document it gives back keeps the copy's own top level.
TEST(GameSave, ACopyFromABuildWithMoreLevelsIsCapped)
{
    struct Case {
        std::string text;
        GameSave expected;
    };
    // The fifth value is the copy's own top level, or 0 when no cap was needed: 41 fits 40 levels,
    // while 42 is played as 41 and remembered as 42.
    const Case cases[] = {
        {R"({"topLevel":41,"levelData":"3"})", {41, 0, "3", "", 0}},
        {R"({"topLevel":42,"totalCoins":7,"levelData":"3"})", {41, 7, "3", "", 42}},
        {R"({"topLevel":2147483647})", {41, 0, "", "", 2147483647}},
    };
    for (const Case& c : cases) {
        std::string refusal = "stale";
        const GameSave save = GameSaveHelper::parseGameSave(c.text, kLevels, &refusal);
        EXPECT_EQ(save, c.expected) << c.text;
        EXPECT_EQ(refusal, "") << c.text;
        EXPECT_EQ(GameSaveHelper::parseGameSave(GameSaveHelper::toJson(save), kLevels), save) << c.text;
    }
    EXPECT_EQ(GameSaveHelper::toJson(cases[1].expected),
              R"({"topLevel":42,"totalCoins":7,"levelData":"3","boosterData":""})");

    // The one-argument form reads the level list the game has loaded.
    auto* levels = pro::LevelManager::getInstance();
    // The manager is shared by the whole process, so its count must be restored for later tests.
    const int saved = levels->levelCount;
    levels->levelCount = 3;
    EXPECT_EQ(GameSaveHelper::parseGameSave(R"({"topLevel":5})"), (GameSave{4, 0, "", "", 5}));
    levels->levelCount = saved;
}

TEST(GameSave, NoLevelListMeansNoCopyCanBeTaken)
{
    // The cap would be 0 + 1 = 1, a top level that reads as no copy; this case gives a reason as
    // well.
    std::string refusal;
    EXPECT_EQ(GameSaveHelper::parseGameSave(R"({"topLevel":2})", 0, &refusal), GameSave{});
    EXPECT_FALSE(refusal.empty());
}

TEST(GameSave, ComponentsDropEmptyPieces)
{
    using V = std::vector<std::string>;
    // Dropped pieces close the gap, so in ",5,,3," the 3 becomes the second item.
    EXPECT_EQ(componentsSeparatedByString("1,,2", ","), (V{"1", "2"}));
    EXPECT_EQ(componentsSeparatedByString(",5,,3,", ","), (V{"5", "3"}));
    EXPECT_EQ(componentsSeparatedByString("", ","), V{});
    EXPECT_EQ(componentsSeparatedByString(",,,", ","), V{});
    EXPECT_EQ(componentsSeparatedByString("-1,4", ","), (V{"-1", "4"}));
    // Only the full separator splits, so the single colon stays; an empty separator returns the
    // text whole.
    EXPECT_EQ(componentsSeparatedByString("a::b:c", "::"), (V{"a", "b:c"}));
    EXPECT_EQ(componentsSeparatedByString("abc", ""), (V{"abc"}));
}

} // namespace
