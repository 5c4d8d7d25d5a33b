/*
 * Keeps a booster button's child nodes in step with the player's level and stock. init() looks the
 * nodes up by name and settles the lock, refresh() derives the badges from the count, and
 * onClick() turns a tap into a purchase or a toggle. The selected state has no field of its own:
 * it is the visibility of the mark node, as the plus badge's visibility stands for "none owned".
 */
#include "play/ItemButton.h"

#include <algorithm>
#include <string>

#include "common/UITools.h"
#include "common/Util.h"
#include "engine/ui/Button.h"
#include "model/BoosterManager.h"
#include "model/GameData.h"

namespace {

void setShown(eng::Node* node, bool visible)
{
    if (node)
        node->setVisible(visible);
}

} // namespace

bool ItemButton::shown(const eng::Node* node) { return node && node->isVisible(); }

void ItemButton::init(eng::Node* bound, BoosterType boosterType)
{
    type = boosterType;
    node = bound;
    // Callbacks from an earlier binding are dropped, so the owner has to set its own after init(),
    // not before.
    onBuy = nullptr;
    canSelect = nullptr;
    onSelect = nullptr;
    if (!node)
        return;
    button = dynamic_cast<eng::ui::Button*>(pro::Util::getChildByName(node, "button"));
    eng::Node* booster = pro::Util::getChildByName(node, "nodebooster");
    icon = pro::Util::getChildByName(booster, "icon");
    countBg = pro::Util::getChildByName(booster, "num_bg");
    countLabel = pro::Util::getChildByName(booster, "txt_count");
    plusBadge = pro::Util::getChildByName(booster, "num_plus");
    selectedMark = pro::Util::getChildByName(booster, "selected");
    freeBadge = pro::Util::getChildByName(booster, "imgFree");
    setShown(freeBadge, false);

    const BoosterInfo* info = BoosterManager::getInstance()->getItem(type);
    eng::Node* lock = pro::Util::getChildByName(node, "nodelock");
    // The unlock level itself is open: with unlockLevel 8, a topLevel of 7 is locked and 8 is not.
    locked = GameData::getInstance()->topLevel < info->unlockLevel;
    setShown(booster, !locked);
    setShown(lock, locked);
    if (locked) {
        if (button)
            button->setEnabled(false);
        UITools::setText(pro::Util::getChildByName(lock, "lbllock"), "Level " + std::to_string(info->unlockLevel));
    }

    if (const char* picture = BoosterManager::getInstance()->getItemImageFilename(type))
        UITools::setPicture(icon, picture);
    UITools::onClick(button, [this] { onClick(); });
    setShown(selectedMark, false);
    refresh();
}

void ItemButton::onClick()
{
    if (canSelect && !canSelect(this))
        return;
    // The badge decides, not a fresh count, so refresh() must run after each change of stock or a
    // tap takes the wrong branch.
    if (shown(plusBadge)) {
        if (onBuy)
            onBuy();
        return;
    }
    const bool selected = !shown(selectedMark);
    setShown(selectedMark, selected);
    setShown(countLabel, !selected);
    if (onSelect)
        onSelect(selected);
}

void ItemButton::refresh()
{
    // With 3 owned and 3 still arriving the count is 0 and the plus badge stays; the clamp keeps
    // it from going negative.
    const int count = std::max(0, GameData::getInstance()->getBoosterCount(type) - arriving);
    UITools::setText(countLabel, std::to_string(count));
    const bool owned = count > 0;
    setShown(countBg, owned);
    setShown(countLabel, owned);
    setShown(plusBadge, !owned);
    // Running out also disarms the button, but onSelect is not told.
    if (!owned)
        setShown(selectedMark, false);
}

void ItemButton::setSelected(bool selected)
{
    if (shown(plusBadge))
        return;
    setShown(selectedMark, selected);
    setShown(countLabel, !selected);
}

bool ItemButton::isSelected() const { return shown(selectedMark); }
