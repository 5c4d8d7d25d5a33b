#pragma once
// LevelBonusDialog: the gift of a bonus level, two boosters of random types. The gift is granted
// when its animation ends, together with the mark that the level's gift was handed out
// (GameData::setLastBonusLevel, for a map level), in one commit.
//
//     auto* gift = LevelBonusDialog::create();
//     gift->initWithLevel(level, false);
//     gift->show(parent, z, nullptr);

#include "meta/GiftPopup.h"

class LevelBonusDialog : public GiftPopup {
public:
    static LevelBonusDialog* create();
    bool init() override { return true; }
    // `challenge`: the gift of a challenge position (its own box picture; no bonus-level mark).
    bool initWithLevel(int level, bool challenge);
    // Grants both boosters (and the bonus-level mark), flies them, closes a second later.
    void acceptBonus() override;

    BonusItem items[2];

private:
    int _level = 0;
    bool _challenge = false;
};
