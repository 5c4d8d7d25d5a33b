// The autoplayer's trace of a few boards of our own, event by event: a line of three, a column of
// four that leaves a line piece, and a bomb fired by two taps.

#include <fstream>
#include <regex>

#include "AutoplayFixture.h"

namespace {

using autoplaytest::AutoplayFixture;

struct TraceCase {
    const char* name;  // tests/tools/fixtures/<name>.txt, the level; <name>.trace, what it does
    const char* moves;
};

std::vector<std::string> readLines(const std::string& path)
{
    std::ifstream in(path);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

class AutoplayTrace : public AutoplayFixture, public ::testing::WithParamInterface<TraceCase> {};

TEST_P(AutoplayTrace, MatchesItsFixtureEventByEvent)
{
    const TraceCase& c = GetParam();
    const std::string dir = FW_TEST_DIR "/tools/fixtures/";
    ASSERT_EQ(autoplay({"--trace", "--moves", c.moves, dir + c.name + ".txt"}), 0);
    const std::vector<std::string> expected = readLines(dir + c.name + ".trace");
    ASSERT_FALSE(expected.empty());
    ASSERT_FALSE(lines.empty());
    // The last line names the level by its path and tells the time taken: both are left out.
    std::string& last = lines.back();
    last = std::regex_replace(last, std::regex("\"level\":\"[^\"]*\""), std::string("\"level\":\"") + c.name + "\"");
    last = std::regex_replace(last, std::regex("\"cpu_ms\":[0-9.]+"), "\"cpu_ms\":0");
    for (size_t i = 0; i < std::max(expected.size(), lines.size()); ++i) {
        SCOPED_TRACE(testing::Message() << "event " << i);
        ASSERT_LT(i, lines.size()) << "missing: " << expected[i];
        ASSERT_LT(i, expected.size()) << "more: " << lines[i];
        EXPECT_EQ(lines[i], expected[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(Boards, AutoplayTrace,
                         ::testing::Values(TraceCase{"line3", "1,4>1,3"}, TraceCase{"column4", "2,1>2,0"},
                                           TraceCase{"bombtap", "2,2"}),
                         [](const testing::TestParamInfo<TraceCase>& info) { return std::string(info.param.name); });

// A tap on a piece that cannot be fired, and a swipe of a piece that cannot move, are refused and
// leave the board as it was.
TEST_F(AutoplayFixture, RefusedMovesAreTracedAndCountNoMove)
{
    const std::string level = FW_TEST_DIR "/tools/fixtures/line3.txt";
    ASSERT_EQ(autoplay({"--trace", "--moves", "0,0 0,0>0,1", level}), 0);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "{\"ev\":\"move\",\"n\":1,\"from\":[0,0],\"to\":[0,0],\"result\":-1}");
    EXPECT_EQ(lines[1], "{\"ev\":\"quiet\",\"n\":1,\"score\":0,\"moves_left\":20}");
    EXPECT_EQ(lines[2], "{\"ev\":\"move\",\"n\":2,\"from\":[0,0],\"to\":[0,1],\"result\":0}") << "a bump";
    EXPECT_EQ(lines[3], "{\"ev\":\"quiet\",\"n\":2,\"score\":0,\"moves_left\":20}");
    EXPECT_NE(lines[4].find("\"result\":\"open\",\"moves\":0,"), std::string::npos) << lines[4];
}

} // namespace
