/*
 * Exercises the level reader from JSON text to finished LevelInfo, and the goal, board and
 * tutorial rules that work on the result. Most cases go through parse, which hands back the level
 * and fills an error string; an empty string means the text was accepted. Valid input is compared
 * by its decoded content, as a whole for the fixture file, while broken input is judged by the
 * field the error names. The goal and window tests build their objects directly and need no level
 * text.
 */
#include <gtest/gtest.h>

#include <vector>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "LevelTestSupport.h"

using modeltest::describe;
using modeltest::parse;

namespace {

// A minimal valid level; the members of `overrides` (object members without the braces) replace
// or add to its own.
std::string levelWith(const std::string& overrides)
{
    // The base has one real goal, one empty goal slot, colour mask 15 and a single 9 by 9 window.
    // Each case changes only what it is about, so a refusal can be traced to the override.
    rapidjson::Document doc;
    doc.Parse(R"({"movecount":10,"targets":[{"target":1,"count":5},{"target":0,"count":0}],"scores":[1,2,3],)"
              R"("color":15,"boards":[{"startRow":0,"startCol":0,"rows":9,"cols":9}]})");
    // Shares the allocator of the base document, so both draw their memory from one pool that
    // lives until the function returns.
    rapidjson::Document extra(&doc.GetAllocator());
    extra.Parse(("{" + overrides + "}").c_str());
    const rapidjson::Value& members = extra; // const members: clang warns on the mutable iterators
    for (const auto& m : members.GetObject()) {
        // AddMember does not look for an existing name, so without this removal an override would
        // leave two members of the same name. Removing a name the base lacks does nothing.
        doc.RemoveMember(m.name.GetString());
        // Name and value are deep copies because the source members are const and rapidjson values
        // otherwise move when added.
        doc.AddMember(rapidjson::Value(m.name, doc.GetAllocator()), rapidjson::Value(m.value, doc.GetAllocator()),
                      doc.GetAllocator());
    }
    rapidjson::StringBuffer sb;
    rapidjson::Writer<rapidjson::StringBuffer> w(sb);
    doc.Accept(w);
    return sb.GetString();
}

} // namespace

// One file with every decoder case, compared as a whole: the goal filter, colour mask 45, a cell
// code above 2^31, straight, L-shaped and lone belts, a belt code with no way out (15), a cell
// pieces fall through, a 12-cell shutter run, a generator record with a skipped kind, a tutorial
// text with a backslash-n.
TEST(LevelInfoTest, FixtureDecodesAsAWhole)
{
    std::string error;
    auto info = parse(modeltest::readFile(modeltest::fixturePath("decoders.json")), error);
    ASSERT_EQ(error, "");
    // Mask 45 is binary 101101, bits 0, 2, 3 and 5, hence colours 1, 3, 4 and 6. A belt cell
    // prints the cell before it and the cell after it, and the last of a loop leads back to the
    // first: (6,1) goes on to (4,0). Only cells of the two loops print a belt, so the lone belts
    // and the one with no way out are dropped. The shutter run down column 7 comes out as a group
    // of ten and a group of two.
    const std::string expected = "mode 1 moves 25 friend 3\n"
                                 "goal 5 20/20\n"
                                 "scores 100 200 300\n"
                                 "colours 1:100 3:100 4:100 6:100\n"
                                 "board 0 at 0,0 10x9 link 2\n"
                                 "board 1 at 9,0 5x9 link 0\n"
                                 "cell 0,7: playable\n"
                                 "piece 0,7: id0 colour0 value0 bottom0 frozen0 sticky0 tied0 shutter1 extra0\n"
                                 "piece 1,2: id16 colour3 value7 bottom2 frozen1 sticky5 tied2 shutter0 extra0\n"
                                 "cell 1,7: playable\n"
                                 "piece 1,7: id0 colour0 value0 bottom0 frozen0 sticky0 tied0 shutter1 extra0\n"
                                 "cell 2,0: playable belt1 (2,2)->(2,1)\n"
                                 "cell 2,1: playable belt1 (2,0)->(2,2)\n"
                                 "cell 2,2: playable belt1 (2,1)->(2,0)\n"
                                 "cell 2,7: playable\n"
                                 "piece 2,7: id0 colour0 value0 bottom0 frozen0 sticky0 tied0 shutter1 extra0\n"
                                 "cell 3,3: playable gravity4\n"
                                 "cell 3,4: ratio5 gen{4,1,0,0} gen{7,2,0,0}\n"
                                 "piece 3,4: id23 colour0 value10 bottom0 frozen0 sticky0 tied0 shutter0 extra12\n"
                                 "cell 3,7: playable\n"
                                 "piece 3,7: id0 colour0 value0 bottom0 frozen0 sticky0 tied0 shutter1 extra0\n"
                                 "cell 4,0: playable belt1 (6,1)->(4,1)\n"
                                 "cell 4,1: playable hideExit exit in3 out5 gravity8 walls3 ground2 belt9 (4,0)->(5,1)\n"
                                 "cell 4,7: playable\n"
                                 "piece 4,7: id0 colour0 value0 bottom0 frozen0 sticky0 tied0 shutter1 extra0\n"
                                 "cell 5,1: playable belt3 (4,1)->(6,1)\n"
                                 "cell 5,7: playable\n"
                                 "piece 5,7: id0 colour0 value0 bottom0 frozen0 sticky0 tied0 shutter1 extra0\n"
                                 "cell 6,1: playable belt3 (5,1)->(4,0)\n"
                                 "cell 6,6: gen{10,0,-1,0}\n"
                                 "cell 6,7: playable\n"
                                 "piece 6,7: id0 colour0 value0 bottom0 frozen0 sticky0 tied0 shutter1 extra0\n"
                                 "cell 7,7: playable\n"
                                 "piece 7,7: id0 colour0 value0 bottom0 frozen0 sticky0 tied0 shutter1 extra0\n"
                                 "cell 8,7: playable\n"
                                 "piece 8,7: id0 colour0 value0 bottom0 frozen0 sticky0 tied0 shutter1 extra0\n"
                                 "cell 8,8: playable\n"
                                 "cell 9,7: playable\n"
                                 "piece 9,7: id0 colour0 value0 bottom0 frozen0 sticky0 tied0 shutter1 extra0\n"
                                 "cell 10,7: playable\n"
                                 "piece 10,7: id0 colour0 value0 bottom0 frozen0 sticky0 tied0 shutter1 extra0\n"
                                 "cell 11,7: playable\n"
                                 "piece 11,7: id0 colour0 value0 bottom0 frozen0 sticky0 tied0 shutter1 extra0\n"
                                 "cell 12,0: playable\n"
                                 "cell 12,1: pass\n"
                                 "tutorial mode1 textPos0 hand1/3 text[Swap\r\nthese] cells (4,3) (4,4)\n"
                                 "tutorial mode0 textPos1 hand0/0 text[] cells\n"
                                 "belt loop (2,0) (2,1) (2,2)\n"
                                 "belt loop (4,0) (4,1) (5,1) (6,1)\n"
                                 "shutter group (0,7) (1,7) (2,7) (3,7) (4,7) (5,7) (6,7) (7,7) (8,7) (9,7)\n"
                                 "shutter group (10,7) (11,7)\n";
    EXPECT_EQ(describe(*info), expected);
    // Code 0 still reads gravity from above; the tutorial text keeps its length.
    EXPECT_EQ(info->cells[0][0].gravity, pro::Direction::UP);
    // The two characters backslash and n turn into carriage return and line feed, so the length
    // stays 4 + 2 + 5 = 11.
    EXPECT_EQ(info->tutorials[0].text.size(), std::string("Swap\\nthese").size());
}

TEST(LevelInfoTest, CandyTypeOfEveryPieceCode)
{
    // Codes 0 to 23 each have their own entry and do not follow the order of the types: 2 gives 3,
    // and 3 gives 2. 255 alone gives type 0, while codes outside the table, such as 24, 254 and
    // -1, fall back to type 1, the same as codes 0 and 1.
    const std::vector<std::pair<int, CandyTypeValue>> table = {
        {0, 1},   {1, 1},   {2, 3},   {3, 2},   {4, 4},   {5, 7},   {6, 8},   {7, 11},  {8, 12},
        {9, 13},  {10, 10}, {11, 14}, {12, 15}, {13, 16}, {14, 17}, {15, 24}, {16, 6},  {17, 9},
        {18, 25}, {19, 18}, {20, 20}, {21, 21}, {22, 23}, {23, 26}, {255, 0}, {24, 1},  {254, 1},
        {-1, 1},
    };
    for (const auto& [id, type] : table)
        EXPECT_EQ(LevelInfo::getCandyType(id), type) << "code " << id;
}

TEST(LevelInfoTest, GoalAcceptanceTable)
{
    // Probes: a plain piece of each colour, a red bomb, and one colourless piece of every type.
    std::vector<std::pair<std::string, CandyKind>> probes;
    // Index 0 is left empty so that the colour number itself is the index.
    const char* colourNames[] = {"", "red", "yellow", "green", "blue", "purple", "cyan"};
    for (int c = 1; c <= 6; ++c)
        probes.push_back({colourNames[c], CandyKind{1, c, 0, 0}});
    probes.push_back({"redbomb", CandyKind{4, 1, 0, 0}});
    // Runs up to CandyType::Last, so a type added before that bound is probed against every goal.
    // These pieces have colour 0 and so can match only by type.
    for (int t = 2; t <= CandyType::Last; ++t)
        probes.push_back({"t" + std::to_string(t), CandyKind{t, 0, 0, 0}});
    // Goals 1 to 6 go by colour whatever the type, so the red bomb counts for goal 1. Those from 7
    // on go by type, and goal 11 takes all that goals 7 to 10 take. Goals 24 to 26 want a pair and
    // accept no single piece, and 0, 32 and -1 match nothing.
    const std::vector<std::pair<int, std::string>> table = {
        {0, ""},          {1, "red redbomb"}, {2, "yellow"},        {3, "green"},    {4, "blue"},
        {5, "purple"},    {6, "cyan"},        {7, "t2 t3"},         {8, "redbomb t4"}, {9, "t7"},
        {10, "t8"},       {11, "redbomb t2 t3 t4 t7 t8"},           {12, "t11"},     {13, "t19"},
        {14, "t12"},      {15, "t13"},        {16, "t10"},          {17, "t14"},     {18, "t15"},
        {19, "t16"},      {20, "t28"},        {21, "t29"},          {22, "t33"},     {23, "t31"},
        {24, ""},         {25, ""},           {26, ""},             {27, "t30"},     {28, "t20"},
        {29, "t22"},      {30, "t23"},        {31, "t27"},          {32, ""},        {-1, ""},
    };
    // Accepted names are joined in probe order, so the expected texts must keep that order too:
    // colours, then redbomb, then types upwards.
    for (const auto& [target, expected] : table) {
        std::string accepted;
        for (const auto& [name, kind] : probes)
            if (LevelTarget::isAcceptable(target, kind))
                accepted += (accepted.empty() ? "" : " ") + name;
        EXPECT_EQ(accepted, expected) << "goal " << target;
    }
    // A plane aims at what releases pears and notes.
    EXPECT_TRUE((LevelTarget{TargetId::Pear, 1, 1}).isAcceptableForTarget({24, 0, 0, 0}));
    // Aiming has its own rule: for the pear goal, type 24 is a place to aim at and type 19 is not.
    EXPECT_FALSE((LevelTarget{TargetId::Pear, 1, 1}).isAcceptableForTarget({19, 0, 0, 0}));
    EXPECT_TRUE((LevelTarget{TargetId::Music, 1, 1}).isAcceptableForTarget({21, 0, 0, 0}));
    EXPECT_TRUE((LevelTarget{TargetId::Nut, 1, 1}).isAcceptableForTarget({15, 0, 0, 0}));
}

TEST(LevelInfoTest, PairGoals)
{
    // The first number is the type and the second the colour. Types 2 and 3 are the two that goal
    // 7 takes, type 4 is the bomb.
    const CandyKind h{3, 1, 0, 0}, v{2, 2, 0, 0}, bomb{4, 3, 0, 0}, plain{1, 1, 0, 0};
    struct Case {
        int target;
        CandyKind a, b;
        bool counts;
    };
    // Goal 24 wants two pieces of type 2 or 3, in any mix, goal 25 one of those and a bomb in
    // either order, and goal 26 two bombs. The last two rows show that goals for single pieces do
    // not count a pair, even when both pieces would fit.
    const std::vector<Case> cases = {
        {24, h, v, true},     {24, h, h, true},     {24, h, bomb, false}, {25, h, bomb, true},
        {25, bomb, v, true},  {25, bomb, bomb, false}, {26, bomb, bomb, true}, {26, bomb, h, false},
        {24, h, plain, false}, {8, bomb, bomb, false}, {7, h, v, false},
    };
    for (const Case& c : cases) {
        // A fresh goal for each case, since accept lowers the remaining count. A counted pair
        // takes off one, not two: 2 becomes 1.
        LevelTarget goal{c.target, 2, 2};
        EXPECT_EQ(goal.accept(c.a, c.b), c.counts) << "goal " << c.target;
        EXPECT_EQ(goal.remaining, c.counts ? 1 : 2);
        // Only pair goals are tried with a single piece; goal 8, for one, would rightly take a
        // lone bomb.
        if (c.target >= TargetId::LineLine && c.target <= TargetId::BombBomb) {
            EXPECT_FALSE(goal.accept(c.a)) << "a pair goal takes no single piece";
        }
    }
    // With nothing remaining even a matching pair is turned down, so the count cannot drop below
    // 0.
    LevelTarget done{26, 0, 0};
    EXPECT_FALSE(done.accept(bomb, bomb));
}

TEST(LevelInfoTest, GoalFilter)
{
    // An entry is kept when its kind is 1 to 31 and its count at least 1; others are dropped
    // silently and do not make the file invalid. The kept ones close up, so goal 31 from the
    // second entry becomes the first goal. In the last row the third entry is left out although it
    // is valid.
    const std::vector<std::pair<std::string, std::string>> table = {
        {R"([{"target":5,"count":20},{"target":0,"count":0}])", "goal 5 20/20\n"},
        {R"([{"target":5,"count":0},{"target":32,"count":3}])", ""},
        {R"([{"target":0,"count":9},{"target":31,"count":2}])", "goal 31 2/2\n"},
        {R"([{"target":-4,"count":9},{"target":2,"count":-1}])", ""},
        {R"([{"target":3,"count":4},{"target":24,"count":2},{"target":1,"count":9}])", "goal 3 4/4\ngoal 24 2/2\n"},
    };
    for (const auto& [targets, expected] : table) {
        std::string error;
        // Targets and scores are enough for a level to be read; the other members may be absent.
        auto info = parse(R"({"targets":)" + targets + R"(,"scores":[1,2,3]})", error);
        ASSERT_EQ(error, "") << targets;
        std::string goals;
        // Entries from targetCount on are not goals and must not be read as such. Remaining and
        // unreserved both start at the count from the file.
        for (int i = 0; i < info->targetCount; ++i)
            goals += "goal " + std::to_string(info->targets[i].target) + " " +
                     std::to_string(info->targets[i].remaining) + "/" + std::to_string(info->targets[i].unreserved) + "\n";
        EXPECT_EQ(goals, expected) << targets;
    }
}

// The error gives the path of the offending value, with its index in the flat array rather than
// the number of the record. Map and layout are runs of row, column and code, so index 3 is the row
// of the second cell. A generator record is row, column, ratio, number of kinds, then that many
// kinds.
TEST(LevelInfoTest, BrokenFilesAreRefusedNamingTheField)
{
    // Colour sits above the low 8 bits of a piece code: 1793 is 7 * 256 + 1 and 1796 is 7 * 256 +
    // 4, both colour 7. A window at row 35 with 9 rows would end at 44, beyond the 40 rows of the
    // map. In [3,4,5,3,260,517] three kinds are announced and two follow, while in
    // [3,4,5,1,260,3,4] the first record is complete and the second, starting at index 5, has just
    // two numbers.
    const std::vector<std::pair<std::string, std::string>> table = {
        {"[1,2,3]", "root: not an object"},
        {R"({"scores":[1,2,3]})", "targets: missing"},
        {R"({"targets":[{"target":1,"count":1}],"scores":[1,2,3]})", "targets: missing or fewer than two"},
        {R"({"targets":{},"scores":[1,2,3]})", "targets: not an array"},
        {R"({"targets":[3,{}],"scores":[1,2,3]})", "targets[0]: not an object"},
        {R"({"targets":[{"target":"1"},{}],"scores":[1,2,3]})", "targets[0].target: not an integer"},
        {R"({"targets":[{},{"count":1.5}],"scores":[1,2,3]})", "targets[1].count: not a 32-bit integer"},
        {R"({"targets":[{},{"target":16,"count":2147483647}],"scores":[1,2,3]})",
         "targets[1].count: 2147483647 is above 9999"},
        {R"({"targets":[{},{}]})", "scores: missing"},
        {R"({"targets":[{},{}],"scores":[1,2]})", "scores: missing or fewer than three"},
        {R"({"targets":[{},{}],"scores":[1,2,3000000000]})", "scores[2]: not a 32-bit integer"},
        {levelWith(R"("movecount":true)"), "movecount: not an integer"},
        {levelWith(R"("color":"red")"), "color: not an integer"},
        {levelWith(R"("boards":[{"startRow":0,"startCol":0,"rows":11,"cols":9}])"), "boards[0]: window of 11 by 9"},
        {levelWith(R"("boards":[{"startRow":0,"startCol":0,"rows":9,"cols":10}])"), "boards[0]: window of 9 by 10"},
        {levelWith(R"("boards":[{"startRow":0,"startCol":0,"rows":0,"cols":9}])"), "boards[0]: window of 0 by 9"},
        {levelWith(R"("boards":[{"rows":9,"cols":9},{"startRow":35,"rows":9,"cols":9}])"),
         "boards[1]: window at (35, 0) leaves the 40 by 40 map"},
        {levelWith(R"("boards":[{"startRow":-1,"rows":9,"cols":9}])"), "boards[0]: window at (-1, 0)"},
        {levelWith(R"("boards":[7])"), "boards[0]: not an object"},
        {levelWith(R"("map":[40,0,1])"), "map[0]: cell (40, 0) is outside the 40 by 40 map"},
        {levelWith(R"("map":[0,0,1,3,-1,1])"), "map[3]: cell (3, -1) is outside"},
        {levelWith(R"("map":[0,0,4294967296])"), "map[2]: code is not a 32-bit pattern"},
        {levelWith(R"("map":[0,0,-2147483649])"), "map[2]: code is not a 32-bit pattern"},
        {levelWith(R"("map":[0,"1",1])"), "map[1]: not an integer"},
        {levelWith(R"("map":{})"), "map: not an array"},
        {levelWith(R"("layout":[0,39,1,39,40,1])"), "layout[3]: cell (39, 40)"},
        {levelWith(R"("layout":[1,1,1793])"), "layout[2]: colour 7 is above 6"},
        {levelWith(R"("layout2":[1,1,32])"), "layout2[2]: goal 32 is not a goal kind"},
        {levelWith(R"("generators":[3,4,5])"), "generators[0]: record cut short"},
        {levelWith(R"("generators":[3,4,5,3,260,517])"), "generators[3]: record cut short (3 kinds announced)"},
        {levelWith(R"("generators":[3,4,5,1,260,3,4])"), "generators[5]: record cut short"},
        {levelWith(R"("generators":[3,4,5,-1])"), "generators[3]: record cut short (-1 kinds"},
        {levelWith(R"("generators":[40,4,5,0])"), "generators[0]: cell (40, 4)"},
        {levelWith(R"("generators":[3,4,5,1,1796])"), "generators[4]: colour 7 is above 6"},
        {levelWith(R"("tutorials":[{"num":[1]}])"), "tutorials[0].num: not an array of at least two"},
        {levelWith(R"("tutorials":[{"num":[1,1]}])"), "tutorials[0].key: missing or not a string"},
        {levelWith(R"("tutorials":[{"num":[1,1,2,"x"],"key":""}])"), "tutorials[0].num[3]: not an integer"},
        {levelWith(R"("tutorials":[{"num":[0,1],"key":"a","hand_dir":null}])"), "tutorials[0].hand_dir: not an integer"},
        {levelWith(R"("tutorials":[3])"), "tutorials[0]: not an object"},
        {levelWith(R"("friend":5)"), "friend: 5 is not a friend (0..4)"},
        {levelWith(R"("friend":-1)"), "friend: -1 is not a friend"},
    };
    for (const auto& [text, field] : table) {
        std::string error;
        parse(text, error);
        // Looks for a part of the message, so the wording around the field and the reason may
        // vary.
        EXPECT_NE(error.find(field), std::string::npos) << text << "\n  refused with: " << error;
    }
    // The same minimal file with nothing wrong is read.
    std::string error;
    // A cell code may be written signed or unsigned: 4294967295 and -1 are the same 32 set bits.
    // The refused neighbours in the table, 4294967296 and -2147483649, lie one step outside the
    // two ranges.
    parse(levelWith(R"("map":[0,0,4294967295,1,1,-1])"), error);
    EXPECT_EQ(error, "");
}

TEST(LevelInfoTest, Queries)
{
    std::string error;
    // The two goals replace those of the base, which is why its red goal is no longer found below.
    auto info = parse(levelWith(R"("tutorials":[{"num":[0,1],"key":"a"},{"num":[0,1],"key":"b"}],)"
                                R"("targets":[{"target":20,"count":5},{"target":3,"count":1}])"),
                      error);
    ASSERT_EQ(error, "");
    EXPECT_TRUE(info->hasTarget(TargetId::Grass));
    EXPECT_TRUE(info->hasTarget(TargetId::Green));
    EXPECT_FALSE(info->hasTarget(TargetId::Red));
    EXPECT_TRUE(info->hasTutorial(1));
    EXPECT_FALSE(info->hasTutorial(2));
    // A negative index is answered with false as well, so callers may ask before checking the
    // range.
    EXPECT_FALSE(info->hasTutorial(-1));
    EXPECT_FALSE(info->isTutorialEnded(1));
    // An index past the last step counts as ended, and getTutorialInfo gives null for it, so its
    // result needs a check before use.
    EXPECT_TRUE(info->isTutorialEnded(2));
    ASSERT_NE(info->getTutorialInfo(1), nullptr);
    EXPECT_EQ(info->getTutorialInfo(1)->text, "b");
    EXPECT_EQ(info->getTutorialInfo(2), nullptr);
    // Ends every step, even the first, so the checks on running tutorials have to come before it.
    info->skipTutorials();
    EXPECT_TRUE(info->isTutorialEnded(0));
    EXPECT_EQ(info->getBoardMaxRows(), 9);
    // Mask 15 of the base has bits 0 to 3 set, colours 1 to 4: blue is the last one in and purple,
    // colour 5, is out.
    EXPECT_TRUE(info->hasGenColor(CandyColor::Blue));
    EXPECT_FALSE(info->hasGenColor(CandyColor::Purple));
    // Weights are stored from colour 1 on, so index 0 is red. A weight of 0 is enough to take a
    // colour out of generation.
    info->colorWeights[0] = 0;
    EXPECT_FALSE(info->hasGenColor(CandyColor::Red));

    auto empty = parse(R"({"targets":[{},{}],"scores":[1,2,3]})", error);
    // Without boards the largest window is 0 by 0, so code that divides by these sizes must allow
    // for it.
    EXPECT_EQ(empty->getBoardMaxRows(), 0);
    EXPECT_EQ(empty->getBoardMaxCols(), 0);
    EXPECT_EQ(empty->colorCount, 0);
    EXPECT_EQ(empty->friendIndex, 0);
}

TEST(LevelInfoTest, BoardWindowsTouchingAtAnEdgeIntersect)
{
    const BoardInfo a{0, 0, 0, 9, 9, 0};
    EXPECT_TRUE(a.intersectWith({1, 9, 0, 9, 9, 0}));   // touches below
    EXPECT_TRUE(a.intersectWith({1, 4, 4, 9, 9, 0}));   // overlaps
    EXPECT_TRUE(a.intersectWith({1, 0, 9, 9, 9, 0}));   // touches on the right
    EXPECT_FALSE(a.intersectWith({1, 10, 0, 9, 9, 0})); // a row between
    EXPECT_FALSE(a.intersectWith({1, 0, 10, 9, 9, 0}));
}
