/*
 * Copies a fixed table of booster rows into a list once and answers lookups by scanning it. One
 * private helper turns a button position into a type and the other turns a type back into a
 * position. A pointer to a bool member selects whether start or in-level rows are counted. Both
 * walk the rows in table order, so each undoes the other.
 */
#include "model/BoosterManager.h"

namespace {

// Row order matters: the start and in-level orders below are the order of the buttons.
const BoosterInfo kRows[] = {
    {BoosterType::None, false, false, 0, 0, 0, nullptr},
    {BoosterType::StartLineOrBomb, true, false, 0, 500, 1, "images/game/icons/item_start1.png"},
    {BoosterType::StartRainbow, true, false, 0, 600, 1, "images/game/icons/item_start2.png"},
    {BoosterType::StartDoublePlanes, true, false, 0, 600, 1, "images/game/icons/item_start3.png"},
    {BoosterType::Hammer, false, true, 1, 500, 1, "images/game/icons/item_hammer.png"},
    {BoosterType::Shuffle, false, true, 0, 400, 6, "images/game/icons/item_shuffle.png"},
    {BoosterType::Cross, false, true, 1, 600, 11, "images/game/icons/item_cross.png"},
    {BoosterType::Bomb, false, true, 1, 700, 16, "images/game/icons/item_bomb.png"},
    {BoosterType::Rainbow, false, true, 1, 800, 21, "images/game/icons/item_rainbow.png"},
    {BoosterType::FreePlane, true, false, 0, 0, 1, ""},
    {BoosterType::FreeLine, true, false, 0, 0, 1, ""},
    {BoosterType::FreeBomb, true, false, 0, 0, 1, ""},
    {BoosterType::FreeMoves, true, false, 0, 0, 1, ""},
};

} // namespace

BoosterManager* BoosterManager::getInstance()
{
    // Read-only after construction and kept to the end of the process.
    static BoosterManager instance;
    return &instance;
}

BoosterManager::BoosterManager() : _items(8)
{
    for (const BoosterInfo& row : kRows)
        _items.add(row);
}

const BoosterInfo* BoosterManager::getItem(BoosterType t) const
{
    for (const BoosterInfo& row : _items)
        if (row.type == t)
            return &row;
    // Row 0 is the None row, so an unknown type reads as cost 0 and phase 0 and callers need no
    // null check.
    return &_items[0];
}

BoosterType BoosterManager::nthType(int n, bool BoosterInfo::*kind) const
{
    if (n < 0)
        return BoosterType::None;
    // The flag is tested before n is lowered, so other rows do not use up a position. For start
    // items n = 3 passes the three paid rows and returns FreePlane.
    for (const BoosterInfo& row : _items)
        if (row.*kind && n-- == 0)
            return row.type;
    return BoosterType::None;
}

int BoosterManager::indexAmong(BoosterType t, bool BoosterInfo::*kind) const
{
    int index = 0;
    for (const BoosterInfo& row : _items) {
        if (!(row.*kind))
            continue;
        if (row.type == t)
            return index;
        // Counts matching rows only: Hammer is row 4 of the table but has in-level index 0.
        ++index;
    }
    return -1;
}

BoosterType BoosterManager::getStartItemType(int n) const { return nthType(n, &BoosterInfo::isStartItem); }

BoosterType BoosterManager::getInGameItemType(int n) const { return nthType(n, &BoosterInfo::isInGameItem); }

int BoosterManager::getStartItemIndex(BoosterType t) const { return indexAmong(t, &BoosterInfo::isStartItem); }

int BoosterManager::getInGameItemIndex(BoosterType t) const { return indexAmong(t, &BoosterInfo::isInGameItem); }
