/*
 * Pins down the booster catalogue and the lookups built on it. The first test walks the 13 rows in
 * order and compares the row fields with what the getters return for the same type. The others
 * cover types without a row, which fall back to row 0, and the two orderings that turn a position
 * into a type and back.
 */
#include "model/BoosterManager.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Also makes values that have no row, such as 9 or 99, for the fallback checks.
BoosterType booster(int t) { return static_cast<BoosterType>(t); }

// A null image means that the getter must return null as well.
struct CatalogueRow {
    int type;
    bool start;
    bool inGame;
    int phase;
    int cost;
    int unlock;
    const char* image;
};

} // namespace

TEST(BoosterManager, CatalogueTable)
{
    // There is no type 9, so position and type part after 8: type 10 sits at index 9.
    const CatalogueRow rows[] = {
        {0, false, false, 0, 0, 0, nullptr},
        {1, true, false, 0, 500, 1, "images/game/icons/item_start1.png"},
        {2, true, false, 0, 600, 1, "images/game/icons/item_start2.png"},
        {3, true, false, 0, 600, 1, "images/game/icons/item_start3.png"},
        {4, false, true, 1, 500, 1, "images/game/icons/item_hammer.png"},
        {5, false, true, 0, 400, 6, "images/game/icons/item_shuffle.png"},
        {6, false, true, 1, 600, 11, "images/game/icons/item_cross.png"},
        {7, false, true, 1, 700, 16, "images/game/icons/item_bomb.png"},
        {8, false, true, 1, 800, 21, "images/game/icons/item_rainbow.png"},
        {10, true, false, 0, 0, 1, ""},
        {11, true, false, 0, 0, 1, ""},
        {12, true, false, 0, 0, 1, ""},
        {13, true, false, 0, 0, 1, ""},
    };
    const BoosterManager* m = BoosterManager::getInstance();
    ASSERT_EQ(m->items().count, 13);
    for (int i = 0; i < 13; ++i) {
        const CatalogueRow& want = rows[i];
        SCOPED_TRACE("type " + std::to_string(want.type));
        const BoosterInfo& row = m->items()[i];
        EXPECT_EQ(static_cast<int>(row.type), want.type);
        // Compares addresses, so the lookup must return the catalogue's own row and not a copy.
        EXPECT_EQ(m->getItem(booster(want.type)), &row);
        EXPECT_EQ(row.isStartItem, want.start);
        EXPECT_EQ(row.isInGameItem, want.inGame);
        EXPECT_EQ(m->getItemPhase(row.type), want.phase);
        EXPECT_EQ(m->getItemCost(row.type), want.cost);
        EXPECT_EQ(row.unlockLevel, want.unlock);
        if (want.image)
            EXPECT_STREQ(m->getItemImageFilename(row.type), want.image);
        else
            EXPECT_EQ(m->getItemImageFilename(row.type), nullptr);
    }
}

TEST(BoosterManager, TypesWithoutARowReadAsTheEmptyRow)
{
    const BoosterManager* m = BoosterManager::getInstance();
    for (int t : {9, -1, 14, 99}) {
        // Unknown types share the address of row 0, so callers get cost 0 and phase 0 instead of a
        // null row.
        EXPECT_EQ(m->getItem(booster(t)), &m->items()[0]) << t;
        EXPECT_EQ(m->getItemCost(booster(t)), 0) << t;
        EXPECT_EQ(m->getItemPhase(booster(t)), 0) << t;
        EXPECT_EQ(m->getItemImageFilename(booster(t)), nullptr) << t;
    }
}

TEST(BoosterManager, StartAndInLevelOrders)
{
    const BoosterManager* m = BoosterManager::getInstance();
    const int startOrder[] = {1, 2, 3, 10, 11, 12, 13};
    const int inGameOrder[] = {4, 5, 6, 7, 8};
    for (int n = 0; n < 7; ++n) {
        EXPECT_EQ(static_cast<int>(m->getStartItemType(n)), startOrder[n]);
        // The two lookups must undo each other: position 3 gives type 10, and type 10 gives 3.
        EXPECT_EQ(m->getStartItemIndex(booster(startOrder[n])), n);
    }
    for (int n = 0; n < 5; ++n) {
        EXPECT_EQ(static_cast<int>(m->getInGameItemType(n)), inGameOrder[n]);
        EXPECT_EQ(m->getInGameItemIndex(booster(inGameOrder[n])), n);
    }
    // -1 and 7 lie just outside the valid positions 0 to 6.
    for (int n : {-1, 7, 100})
        EXPECT_EQ(m->getStartItemType(n), BoosterType::None) << n;
    for (int n : {-1, 5, 100})
        EXPECT_EQ(m->getInGameItemType(n), BoosterType::None) << n;
    // Types 4 and 8 have rows but belong to the in-level order, so they have no start position.
    for (int t : {0, 4, 8, 9})
        EXPECT_EQ(m->getStartItemIndex(booster(t)), -1) << t;
    for (int t : {0, 2, 9, 13})
        EXPECT_EQ(m->getInGameItemIndex(booster(t)), -1) << t;
}
