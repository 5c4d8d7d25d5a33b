/*
 * Checks the random draws, the angle helpers, the largest-entry search and the sort that reports
 * former positions. The draws come from the C generator, whose state is global, so the fixture
 * seeds it before each test and the replay test seeds it again to compare a draw with the raw
 * number. Integer ranges leave out their upper end, while the float range includes it.
 */
#include "common/Math.h"

#include "engine/core/Clock.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <functional>
#include <set>
#include <vector>

namespace {

class MathTest : public ::testing::Test {
protected:
    void SetUp() override { std::srand(12345); }
};

TEST_F(MathTest, IntegerRangesAreHalfOpen)
{
    std::set<int> seen;
    // 2000 draws over four values make a missing one practically impossible, so the set shows both
    // that 0 and 3 are reached and that 4 is not.
    for (int i = 0; i < 2000; ++i)
        seen.insert(pro::Math::random(0, 4));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));

    for (int i = 0; i < 200; ++i) {
        const int n = pro::Math::random(7);
        EXPECT_GE(n, 0);
        EXPECT_LT(n, 7);
    }
}

TEST_F(MathTest, EmptyRangesAnswerTheirFirstValue)
{
    struct Case { int a, b, expected; };
    // When the second bound is not above the first, the first is the answer: (6, 5) gives 6. With
    // a single argument the first value is 0.
    for (const Case& c : {Case{5, 5, 5}, Case{6, 5, 6}, Case{-3, -9, -3}})
        EXPECT_EQ(pro::Math::random(c.a, c.b), c.expected) << c.a << ", " << c.b;
    EXPECT_EQ(pro::Math::random(0), 0);
    EXPECT_EQ(pro::Math::random(-3), 0);
}

TEST_F(MathTest, WideIntegerRangeStaysInside)
{
    for (int i = 0; i < 200; ++i) {
        // The span of 4,000,000,000 is beyond the largest int, 2,147,483,647, so it cannot be
        // worked out in plain int arithmetic.
        const int n = pro::Math::random(-2000000000, 2000000000);
        EXPECT_GE(n, -2000000000);
        EXPECT_LT(n, 2000000000);
    }
}

TEST_F(MathTest, FloatRangeReachesBothEnds)
{
    bool low = false, high = false;
    // Each end comes up about once in 4096 draws, so the high limit is only a stop for a range
    // that misses one.
    for (int i = 0; i < 200000 && !(low && high); ++i) {
        const float f = pro::Math::random(0.0f, 1.0f);
        ASSERT_GE(f, 0.f);
        ASSERT_LE(f, 1.f);
        low = low || f == 0.f;
        high = high || f == 1.f;
    }
    EXPECT_TRUE(low);
    EXPECT_TRUE(high);
}

TEST_F(MathTest, WeightedPick)
{
    struct Case {
        std::vector<int> weights;
        std::set<int> allowed;
    };
    // An entry of weight 0 is not picked, except when all weights are 0: then the last index is
    // the answer, here 2.
    const std::vector<Case> cases = {
        {{0, 0, 0}, {2}}, {{5}, {0}}, {{0, 7}, {1}}, {{7, 0}, {0}}, {{1, 0, 1}, {0, 2}},
    };
    for (const Case& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 500; ++i)
            seen.insert(pro::Math::random(static_cast<int>(c.weights.size()), c.weights.data()));
        EXPECT_EQ(seen, c.allowed) << "weights of size " << c.weights.size();
    }
    // A count of 0 answers 0 without reading the weights, so a null pointer is accepted.
    EXPECT_EQ(pro::Math::random(0, static_cast<const int*>(nullptr)), 0);
}

TEST_F(MathTest, WeightedPickFollowsTheWeights)
{
    const int weights[] = {1, 3};
    int second = 0;
    for (int i = 0; i < 4000; ++i)
        second += pro::Math::random(2, weights) == 1;
    // Index 1 holds 3 of the 4 parts, so 0.75 is expected. The tolerance is over four standard
    // deviations (about 0.007) for 4000 draws.
    EXPECT_NEAR(second / 4000.0, 0.75, 0.03);
}

TEST_F(MathTest, RotationAndVectorAgree)
{
    const eng::Vec2 o(0, 0);
    struct Case { eng::Vec2 to; float degrees; };
    // 0 degrees points up and angles grow clockwise, with the left side at -90 and not 270. The
    // vector has length 1, so (3, 3) is compared as about (0.707, 0.707).
    for (const Case& c : {Case{{0, 5}, 0.f}, Case{{5, 0}, 90.f}, Case{{0, -5}, 180.f},
                          Case{{-5, 0}, -90.f}, Case{{3, 3}, 45.f}}) {
        EXPECT_NEAR(pro::Math::getRotation(o, c.to), c.degrees, 1e-3f);
        const eng::Vec2 v = pro::Math::getVector(c.degrees);
        EXPECT_NEAR(v.x, c.to.getNormalized().x, 1e-5f);
        EXPECT_NEAR(v.y, c.to.getNormalized().y, 1e-5f);
    }
}

TEST_F(MathTest, MaxIndexTakesTheFirstLargest)
{
    const int a[] = {3, 9, 9};
    EXPECT_EQ(pro::Math::getMaxIndex(a, 3), 1);
    const int b[] = {-5, -2, -7};
    EXPECT_EQ(pro::Math::getMaxIndex(b, 3), 1);
    EXPECT_EQ(pro::Math::getMaxIndex(a, 0), -1);
    EXPECT_EQ(pro::Math::getMaxIndex(a, -1), -1);
    // A search that starts from INT_MIN and asks for something larger would find nothing here; the
    // answer must still be index 0, not the -1 of an empty array.
    const int lowest[] = {INT_MIN, INT_MIN};
    EXPECT_EQ(pro::Math::getMaxIndex(lowest, 2), 0);
}

TEST_F(MathTest, SortWritesTheFormerPositions)
{
    // order[i] is the index that the i-th sorted value had before. For 5, 9, 1, 7 ascending, 1
    // came from 2, 5 from 0, 7 from 3 and 9 from 1. Equal values keep their order, as the two 2s
    // show.
    struct Case {
        std::vector<int> values;
        bool ascending;
        std::vector<int> sorted;
        std::vector<int> order;
    };
    const std::vector<Case> cases = {
        {{2, 1, 2}, true, {1, 2, 2}, {1, 0, 2}},
        {{5, 9, 1, 7}, true, {1, 5, 7, 9}, {2, 0, 3, 1}},
        {{5, 9, 1, 7}, false, {9, 7, 5, 1}, {1, 3, 0, 2}},
        {{4}, true, {4}, {0}},
    };
    // Taken by value, because the sort works in place.
    for (Case c : cases) {
        std::vector<int> order(c.values.size(), -1);
        pro::Math::sort(c.values.data(), static_cast<int>(c.values.size()), order.data(),
                        c.ascending);
        EXPECT_EQ(c.values, c.sorted);
        EXPECT_EQ(order, c.order);
    }
}

// Each draw takes exactly one number from the C generator, so a seeded game replays the same.
TEST_F(MathTest, EachDrawTakesOneNumberFromTheGenerator)
{
    const int weights[] = {2, 3, 5};
    // Pairs a draw with the formula that gives the same result from one raw number. Weights 2, 3,
    // 5 add up to 10, so remainders 0 and 1 give index 0, 2 to 4 give 1, and 5 to 9 give 2.
    struct Case {
        const char* name;
        std::function<long()> draw;
        std::function<long(int)> fromRand;
    };
    const std::vector<Case> cases = {
        {"bool", [] { return long(pro::Math::random()); }, [](int r) { return long(r % 2 == 0); }},
        {"n", [] { return long(pro::Math::random(10)); }, [](int r) { return long(r % 10); }},
        {"a,b", [] { return long(pro::Math::random(-5, 5)); }, [](int r) { return long(-5 + r % 10); }},
        {"float", [] { return long(pro::Math::random(0.f, 4095.f)); },
         [](int r) { return long(r % 4096); }},
        {"weights", [&] { return long(pro::Math::random(3, weights)); },
         [](int r) { return long(r % 10 < 2 ? 0 : r % 10 < 5 ? 1 : 2); }},
    };
    for (const Case& c : cases) {
        std::srand(99);
        const long first = c.draw();
        // The second draw is what proves the count: had the first taken two numbers or none, this
        // one would not match r2.
        const long second = c.draw();
        std::srand(99);
        const int r1 = std::rand();
        const int r2 = std::rand();
        EXPECT_EQ(first, c.fromRand(r1)) << c.name;
        EXPECT_EQ(second, c.fromRand(r2)) << c.name;
    }

    // A single weight answers 0 and still takes its number.
    std::srand(99);
    // The answer is known without drawing, yet the number must be used up, or every later draw in
    // a replay would shift by one.
    EXPECT_EQ(pro::Math::random(1, weights), 0);
    const int afterPick = std::rand();
    std::srand(99);
    std::rand();
    EXPECT_EQ(afterPick, std::rand()) << "one weight";
}

TEST_F(MathTest, RandomizeSeedsWithTheClocksTime)
{
    // The clock is fixed so the seed is known; it is set back to system time below, since other
    // tests share it.
    eng::Clock::setFixedTime(1767268800);
    pro::Math::ProLib_Initialize();
    const int drawn = std::rand();
    std::srand(1767268800u);
    EXPECT_EQ(drawn, std::rand());
    eng::Clock::useSystemTime();
}

} // namespace
