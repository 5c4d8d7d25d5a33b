/*
 * Rolls two random boosters and grants them when the gift's timeline ends. initWithLevel() must
 * succeed before the popup is shown, since init() builds nothing. acceptBonus() then gathers both
 * items into one Goods, grants it and starts the flight.
 */
#include "meta/LevelBonusDialog.h"

#include "common/Math.h"
#include "common/Util.h"
#include "engine/render/Sprite.h"
#include "model/GameData.h"

#include <string>

LevelBonusDialog* LevelBonusDialog::create() { return eng::createAutoreleased<LevelBonusDialog>(); }

bool LevelBonusDialog::initWithLevel(int level, bool challenge)
{
    _level = level;
    _challenge = challenge;
    if (!initGift("scene/LevelBonusDlg.csb", "levelbonus"))
        return false;
    // Without a box sprite the picture is left alone and the gift still works.
    if (challenge)
        if (auto* box = dynamic_cast<eng::Sprite*>(pro::Util::getChildByName(_root, "box")))
            box->setSpriteFrame("images/ui/level/bonus_cha.png");
    // Each slot draws its own type: both may be the same booster.
    for (int i = 0; i < 2; ++i) {
        // i = 0 fills the node item1, i = 1 the node item2.
        const std::string name = "item" + std::to_string(i + 1);
        items[i].init(pro::Util::getChildByName(_root, name.c_str()), 1 + pro::Math::random(8), -1);
    }
    return true;
}

void LevelBonusDialog::acceptBonus()
{
    Goods goods;
    for (const BonusItem& item : items)
        item.addTo(goods);
    goods.grant(nullptr, [this] {
        if (!_challenge)
            GameData::getInstance()->setLastBonusLevel(_level);
    });
    flyAndClose(items, 2);
}
