// Every shipped level, map and challenge, played by the autoplayer with three seeds: no run is
// stuck, and every level is won by one seed at least. The levels are dealt out to a number of
// tests in turn, so that the suite runs them side by side.

#include "AutoplayFixture.h"

namespace {

using autoplaytest::AutoplayFixture;

constexpr int kShares = 48;
constexpr int kSeeds = 3;

std::string resultOf(const std::string& line)
{
    const std::string key = "\"result\":\"";
    const size_t at = line.find(key);
    if (at == std::string::npos)
        return "";
    const size_t from = at + key.size();
    return line.substr(from, line.find('"', from) - from);
}

class ShippedLevels : public AutoplayFixture, public ::testing::WithParamInterface<int> {};

TEST_P(ShippedLevels, NoRunIsStuckAndEachLevelIsWonBySomeSeed)
{
    std::vector<LevelSpec> all;
    addAllLevels(all);
    ASSERT_EQ(all.size(), 381u);
    for (size_t i = static_cast<size_t>(GetParam()); i < all.size(); i += kShares) {
        const std::string& level = all[i].name;
        ASSERT_EQ(autoplay({"--seeds", std::to_string(kSeeds), level}), 0) << level;
        ASSERT_EQ(lines.size(), static_cast<size_t>(kSeeds)) << level;
        int won = 0;
        for (const std::string& line : lines) {
            const std::string result = resultOf(line);
            EXPECT_TRUE(result == "won" || result == "lost") << line;
            won += result == "won" ? 1 : 0;
        }
        EXPECT_GE(won, 1) << "level " << level << " is won by none of its seeds";
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedLevels, ::testing::Range(0, kShares),
                         [](const testing::TestParamInfo<int>& info) {
                             char name[16];
                             std::snprintf(name, sizeof name, "share%02d", info.param);
                             return std::string(name);
                         });

} // namespace
