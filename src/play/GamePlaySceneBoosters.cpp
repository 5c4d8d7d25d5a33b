// The level scene's boosters: the panel that holds item1 and item2 and collapses after 5 s,
// arming, aiming and firing a booster through the board layer, and buying more.

#include "play/GamePlayScene.h"

#include "common/SoundManager.h"
#include "model/BoosterManager.h"
#include "play/BuyBoosterDialog.h"
#include "model/GameData.h"
#include "model/Level.h"
#include "play/MatchGameLayer.h"

namespace {
constexpr const char* kExpandTimer = "calcExpandTime";
} // namespace

// ---- the panel ------------------------------------------------------------------------------

void GamePlayScene::collapseItems()
{
    showPanel(false);
    unschedule(kExpandTimer);
}

void GamePlayScene::expandItems()
{
    showPanel(true);
    scheduleExpandTimer();
}

void GamePlayScene::showPanel(bool open)
{
    if (moreButton)
        moreButton->setVisible(!open);
    for (int i = 0; i < kItemCount; ++i)
        if (isItemInPanel(i) && items[i].node)
            items[i].node->setVisible(open);
    // Every opening or closing restarts the count, so a freshly opened panel gets its full 5
    // seconds.
    expandTime = 0.f;
}

void GamePlayScene::scheduleExpandTimer()
{
    schedule(
        [this](float dt) {
            // The time is summed in a member rather than left to a fixed delay, so the countdown
            // can stop and go on: a panel armed after 2 seconds and then disarmed stays open for 3
            // more.
            expandTime += dt;
            if (expandTime >= kExpandTime) {
                expandTime = 0.f;
                collapseItems();
            }
        },
        kExpandTimer);
}

// ---- buying ---------------------------------------------------------------------------------

void GamePlayScene::showBuyBoosterDlg(BoosterType type)
{
    BuyBoosterDialog* dialog = BuyBoosterDialog::create();
    if (!dialog || !dialog->initWithBooster(type, this))
        return;
    dialog->setName("BuyBoosterDialog");
    dialog->show(this, kPopupZ, nullptr);
}

ItemButton* GamePlayScene::getItemButton(BoosterType type)
{
    for (ItemButton& item : items)
        if (item.type == type && type != BoosterType::None)
            return &item;
    return nullptr;
}

// ---- arming and firing ----------------------------------------------------------------------

void GamePlayScene::onItemSelect(int item, bool selected)
{
    const BoosterType type = items[item].type;
    if (!selected) {
        onEndBoosterUse();
        // The panel's countdown goes on from where arming stopped it.
        if (isItemInPanel(item) && moreButton && !moreButton->isVisible())
            scheduleExpandTimer();
        return;
    }
    // Choosing another booster disarms the current one first, which also returns the phase to 0
    // for the test below.
    if (activeBooster != BoosterType::None)
        onEndBoosterUse();
    if (boosterPhase != 0 || !matchLayer || !matchLayer->canUseBooster(type)) {
        // Not armed: the mark the tap set would say otherwise.
        items[item].setSelected(false);
        return;
    }
    pro::SoundManager::playEffectSound(0);
    // With none in stock the tap becomes an offer to buy. Nothing has been armed yet, so only the
    // button's mark has to be undone.
    if (gameData->getBoosterCount(type) < 1) {
        items[item].setSelected(false);
        if (items[item].onBuy)
            items[item].onBuy();
        return;
    }
    activeBooster = type;
    if (isItemInPanel(item))
        unschedule(kExpandTimer);
    matchLayer->boosterSelectMode = true;
    // A nonzero item phase means the booster needs a piece: it waits in phase 2 until
    // onSelectBoosterCandy supplies one. The others fire at once.
    if (boosterManager->getItemPhase(type) != 0) {
        boosterPhase = 2;
        return;
    }
    boosterPhase = 1;
    useBooster();
}

void GamePlayScene::onSelectBoosterCandy(CandySprite* piece)
{
    // Pieces count only while an armed booster waits for its target.
    if (activeBooster == BoosterType::None || boosterManager->getItemPhase(activeBooster) == 0 || boosterPhase != 2)
        return;
    firstTarget = piece;
    useBooster();
}

void GamePlayScene::useBooster()
{
    if (activeBooster == BoosterType::None || !matchLayer)
        return;
    // Copied because the end callback clears activeBooster, and it may run before the count is
    // reduced below.
    const BoosterType type = activeBooster;
    collapseItems();
    // Spent only when the board takes it: a booster the board refuses is disarmed and kept.
    if (!matchLayer->useBooster(type, firstTarget, secondTarget, [this] { onEndBoosterUse(); })) {
        onEndBoosterUse();
        return;
    }
    gameData->decBoosterCount(type);
    level->set_Booster(static_cast<int>(type));
}

void GamePlayScene::onEndBoosterUse()
{
    // The marks are cleared while activeBooster still names the button to clear. With nothing
    // armed the loop changes no button, so the firing callback, a refusal, the back key and a
    // deselection can all end up here.
    for (ItemButton& item : items)
        if (activeBooster != BoosterType::None && item.type == activeBooster)
            item.setSelected(false);
    activeBooster = BoosterType::None;
    boosterPhase = 0;
    firstTarget = secondTarget = nullptr;
    if (matchLayer)
        matchLayer->boosterSelectMode = false;
}
