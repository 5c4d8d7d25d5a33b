/*
 * Pins down the growth, removal and empty-state rules of the list and the stack, then the
 * constants of the integer vector and the direction bits. Both containers expose their capacity
 * and count, so the tests can tell a reallocation from a plain change of contents. The direction
 * test ties the parts together, as each direction bit maps to an integer vector step and to an
 * opposite bit.
 */
#include "common/Direction.h"
#include "common/IntVec2.h"
#include "common/List.h"
#include "common/Stack.h"

#include <gtest/gtest.h>

namespace {

TEST(ListTest, StartsWithEightZeroedEntries)
{
    pro::List<int> list;
    EXPECT_EQ(list.capacity, 8);
    EXPECT_EQ(list.count, 0);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(list.items[i], 0);
    // A capacity of zero or less falls back to the default of 8, while a small positive one is
    // taken as it is.
    EXPECT_EQ(pro::List<int>(0).capacity, 8);
    EXPECT_EQ(pro::List<int>(-4).capacity, 8);
    EXPECT_EQ(pro::List<int>(3).capacity, 3);
}

TEST(ListTest, GrowsByEightAndKeepsItsEntries)
{
    // The ninth add finds 8 slots full and grows the list to 16, so entries 9 to 15 exist but are
    // not counted.
    pro::List<int> list;
    for (int i = 0; i < 9; ++i)
        list.add(i * 10);
    EXPECT_EQ(list.capacity, 16);
    EXPECT_EQ(list.count, 9);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(list.items[i], i * 10);
    for (int i = 9; i < 16; ++i)
        EXPECT_EQ(list.items[i], 0) << "the grown tail is zero-filled";
}

TEST(ListTest, SetSizeOnlyGrows)
{
    pro::List<int> list(12);
    list.add(1);
    // The same pointer after setSize(4) shows that a smaller size does not even reallocate, so
    // pointers into the items stay valid.
    int* before = list.items;
    list.setSize(4);
    EXPECT_EQ(list.items, before);
    EXPECT_EQ(list.capacity, 12);
    list.setSize(20);
    EXPECT_EQ(list.capacity, 20);
    EXPECT_EQ(list.count, 1);
    EXPECT_EQ(list.items[0], 1);
}

TEST(ListTest, RemovalShiftsTheRestForward)
{
    pro::List<int> list;
    for (int v : {1, 2, 3, 4})
        list.add(v);
    // 1, 2, 3, 4 becomes 1, 3, 4 and then 3, 4: order is kept, and the second removal acts on the
    // already shifted entries.
    list.removeAt(1);
    list.removeFirst();
    ASSERT_EQ(list.count, 2);
    EXPECT_EQ(list.items[0], 3);
    EXPECT_EQ(list.items[1], 4);
    list.removeAt(5); // out of range: ignored
    EXPECT_EQ(list.count, 2);
    list.clear();
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(list.capacity, 8);
}

TEST(StackTest, PushGrowsBySixteenAndPopIsLastInFirstOut)
{
    // The 17th push exceeds the 16 slots and adds 16 more.
    pro::Stack<int> stack(16);
    for (int i = 0; i < 17; ++i)
        stack.push(i);
    EXPECT_EQ(stack.capacity, 32);
    EXPECT_EQ(stack.count, 17);
    EXPECT_EQ(stack.pop(), 16);
    EXPECT_EQ(stack.pop(), 15);
    EXPECT_EQ(stack.count, 15);
}

TEST(StackTest, EmptyStackYieldsNothing)
{
    // With pointers as entries, an empty optional stays distinct from a stored null pointer.
    pro::Stack<int*> stack;
    EXPECT_FALSE(stack.pop().has_value());
    EXPECT_EQ(stack.count, 0);
}

TEST(IntVec2Test, ConstantsAndComparison)
{
    EXPECT_EQ(pro::IntVec2::ZERO, pro::IntVec2(0, 0));
    EXPECT_EQ(pro::IntVec2::ONE, pro::IntVec2(1, 1));
    EXPECT_EQ(pro::IntVec2::MINUS_ONE, pro::IntVec2(-1, -1));
    EXPECT_NE(pro::IntVec2(1, 2), pro::IntVec2(2, 1));
}

TEST(DirectionTest, BitsStepTheBoardWays)
{
    struct Case { int direction; pro::IntVec2 step; int opposite; };
    // The first component of a step grows downwards and the second to the right, so UP is {-1, 0}.
    // A diagonal is the sum of its two straight steps.
    const Case cases[] = {
        {pro::Direction::UP, {-1, 0}, pro::Direction::DOWN},
        {pro::Direction::LEFT, {0, -1}, pro::Direction::RIGHT},
        {pro::Direction::DOWN, {1, 0}, pro::Direction::UP},
        {pro::Direction::RIGHT, {0, 1}, pro::Direction::LEFT},
        {pro::Direction8::UP_LEFT, {-1, -1}, pro::Direction8::DOWN_RIGHT},
        {pro::Direction8::DOWN_LEFT, {1, -1}, pro::Direction8::UP_RIGHT},
        {pro::Direction8::DOWN_RIGHT, {1, 1}, pro::Direction8::UP_LEFT},
        {pro::Direction8::UP_RIGHT, {-1, 1}, pro::Direction8::DOWN_LEFT},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pro::directionStep(c.direction), c.step) << c.direction;
        EXPECT_EQ(pro::oppositeDirection(c.direction), c.opposite) << c.direction;
    }
    EXPECT_EQ(pro::Direction8::UP_LEFT | pro::Direction8::UP_RIGHT, 0x90);
}

} // namespace
