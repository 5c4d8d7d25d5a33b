#pragma once
// BoosterManager: the read-only booster catalogue (price, phase, unlock level and icon per type).
// Owned counts live in the saved game, not here.

#include "common/List.h"
#include "model/BoosterInfo.h"

class BoosterManager {
public:
    static BoosterManager* getInstance();
    BoosterManager(const BoosterManager&) = delete;
    BoosterManager& operator=(const BoosterManager&) = delete;

    // The first row of that type; the empty row 0 when the type has none.
    const BoosterInfo* getItem(BoosterType t) const;
    int getItemCost(BoosterType t) const { return getItem(t)->cost; }
    int getItemPhase(BoosterType t) const { return getItem(t)->phase; }
    const char* getItemImageFilename(BoosterType t) const { return getItem(t)->image; }

    // The n-th start (in-level) row counted from 0; None for a negative n or past the end.
    BoosterType getStartItemType(int n) const;
    BoosterType getInGameItemType(int n) const;
    // The position of t among the start (in-level) rows; -1 when it is not one of them.
    int getStartItemIndex(BoosterType t) const;
    int getInGameItemIndex(BoosterType t) const;

    const pro::List<BoosterInfo>& items() const { return _items; }

private:
    BoosterManager();
    BoosterType nthType(int n, bool BoosterInfo::*kind) const;
    int indexAmong(BoosterType t, bool BoosterInfo::*kind) const;

    pro::List<BoosterInfo> _items;
};
