// The autoplayer's command line: levels, seeds, moves and the options other tools rely on; and
// the last line of a run.

#include "AutoplayFixture.h"

namespace {

using autoplaytest::AutoplayFixture;

bool parse(std::vector<std::string> args, AutoplayOptions& options, std::string& problem)
{
    args.insert(args.begin(), "autoplay");
    std::vector<const char*> argv;
    // The pointers refer to the strings in args, so the program's name has to be inserted before
    // they are collected; a later insert would leave them dangling.
    for (const std::string& a : args)
        argv.push_back(a.c_str());
    return parseCommandLine(static_cast<int>(argv.size()), argv.data(), options, problem);
}

using CommandLine = AutoplayFixture;

TEST_F(CommandLine, LevelsSeedsAndOptions)
{
    AutoplayOptions o;
    std::string problem;
    ASSERT_TRUE(parse({"--seed", "7", "--seeds", "3", "--trace", "--max-frames", "900", "12", "c:5",
                       "some/dir/40.txt", "mine.txt"},
                      o, problem))
        << problem;
    EXPECT_EQ(o.seed, 7);
    EXPECT_EQ(o.seeds, 3);
    EXPECT_TRUE(o.run.trace);
    EXPECT_EQ(o.run.maxFrames, 900);
    EXPECT_FALSE(o.run.scripted);
    // Options and levels may be mixed; the four words that belong to no option become levels in
    // the order given.
    ASSERT_EQ(o.levels.size(), 4u);
    EXPECT_EQ(o.levels[0].kind, LevelSpec::Kind::Map);
    EXPECT_EQ(o.levels[0].index, 12);
    EXPECT_EQ(o.levels[1].kind, LevelSpec::Kind::Challenge);
    EXPECT_EQ(o.levels[1].index, 5);
    EXPECT_EQ(o.levels[1].name, "c:5");
    EXPECT_EQ(o.levels[2].kind, LevelSpec::Kind::File);
    EXPECT_EQ(o.levels[2].index, 40) << "a file named by a number plays as that level";
    // The name mine.txt holds no number, so the index stays 0.
    EXPECT_EQ(o.levels[3].index, 0);

    AutoplayOptions all;
    ASSERT_TRUE(parse({"--all"}, all, problem));
    ASSERT_EQ(all.levels.size(), 381u) << "300 map levels and 81 challenge levels";
    EXPECT_EQ(all.levels.front().name, "1");
    EXPECT_EQ(all.levels[299].name, "300");
    // The challenge levels follow the map levels directly: positions 0 to 299 are the map, 300 to
    // 380 the challenges.
    EXPECT_EQ(all.levels[300].name, "c:1");
    EXPECT_EQ(all.levels.back().name, "c:81");
}

TEST_F(CommandLine, MovesAreSwipesToANeighbourOrTaps)
{
    std::vector<PlannedMove> moves;
    std::string problem;
    // Moves are split at spaces and tabs, also doubled, leading or trailing ones. A cell without
    // '>' is a tap, as 2,2 is here.
    ASSERT_TRUE(parseMoves(" 1,4>1,3  2,2\t0,0>1,0 ", moves, problem)) << problem;
    ASSERT_EQ(moves.size(), 3u);
    EXPECT_EQ(moves[0].from, (pro::IntVec2{1, 4}));
    EXPECT_EQ(moves[0].to, (pro::IntVec2{1, 3}));
    EXPECT_TRUE(moves[1].isTap());
    EXPECT_EQ(moves[2].to, (pro::IntVec2{1, 0}));

    // In turn: two cells away, diagonal, no target, letters, a wrong separator, a swipe onto its
    // own cell, and a negative cell.
    for (const char* bad : {"1,4>1,6", "1,4>2,3", "1,4>", "a,b", "1;4", "1,4>1,4", "-1,2"}) {
        SCOPED_TRACE(bad);
        moves.clear();
        // Emptied for each case, so that the message of the case before can't pass for this one's.
        problem.clear();
        EXPECT_FALSE(parseMoves(bad, moves, problem));
        EXPECT_FALSE(problem.empty());
    }
}

TEST_F(CommandLine, RefusedCommandLines)
{
    // No level at all, an option without its value, a count of zero, a word for a number, an
    // unknown option, a bad challenge number, and moves that are missing or not between
    // neighbours.
    const std::vector<std::vector<std::string>> cases = {
        {}, {"--seed"}, {"--seeds", "0", "1"}, {"--max-frames", "x", "1"}, {"--bogus", "1"}, {"c:x"},
        {"--moves"}, {"--moves", "1,1>3,3", "1"},
    };
    for (const auto& args : cases) {
        AutoplayOptions o;
        std::string problem;
        EXPECT_FALSE(parse(args, o, problem)) << (args.empty() ? "(none)" : args[0]);
        EXPECT_FALSE(problem.empty());
    }
}

TEST_F(CommandLine, UnreadableLevelGivesOneErrorLineAndAFailingStatus)
{
    // The status is 1, not the fixture's 2 for a refused command line: the paths parse well, and
    // the failure shows only when the levels are loaded.
    EXPECT_EQ(autoplay({"--seeds", "2", FW_TEST_DIR "/tools/fixtures/missing.txt", FW_TEST_DIR "/tools/fixtures/broken.txt"}), 1);
    ASSERT_EQ(lines.size(), 2u) << "one line per level, whatever the seeds";
    // Two seeds were asked for, but the error is told once, under the first seed.
    EXPECT_EQ(lines[0], "{\"level\":\"" FW_TEST_DIR "/tools/fixtures/missing.txt\",\"seed\":1,\"result\":\"error\","
                        "\"reason\":\"" FW_TEST_DIR "/tools/fixtures/missing.txt cannot be read\"}");
    EXPECT_NE(lines[1].find("\"result\":\"error\",\"reason\":\""), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find("broken.txt: "), std::string::npos) << lines[1];
}

TEST_F(CommandLine, LastLineOfARun)
{
    ASSERT_EQ(autoplay({"--seed", "2", "1"}), 0);
    ASSERT_EQ(lines.size(), 1u);
    const std::string& line = lines[0];
    // {"level":"1","seed":2,"result":"won","moves":N,"score":N,"stars":N,"frames":N,"cpu_ms":N.N}
    const std::string head = "{\"level\":\"1\",\"seed\":2,\"result\":\"won\",\"moves\":";
    EXPECT_EQ(line.substr(0, head.size()), head) << line;
    size_t at = head.size();
    for (const char* key : {"\"score\":", "\"stars\":", "\"frames\":", "\"cpu_ms\":"}) {
        // Each search starts where the last key was found, so the keys must come in this order as
        // well as be present.
        at = line.find(key, at);
        ASSERT_NE(at, std::string::npos) << key << " in " << line;
    }
    EXPECT_EQ(line.back(), '}');
}

} // namespace
