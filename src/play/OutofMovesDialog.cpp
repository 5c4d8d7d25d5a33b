/*
 * Sells the player a way to play on after the moves run out. initWithLevel picks the table row
 * from level->continueCount and wires the buttons; buy() then takes coins, or
 * onRewardedVideoAdsForMove5() takes the video's result. Both set closeReason, begin the close,
 * call their listener and then raise level->addMove and level->continueCount, so the next dialog
 * for the level reads the following row. The isClosing() check in both keeps one offer from being
 * taken twice.
 */
#include "play/OutofMovesDialog.h"

#include <algorithm>
#include <string>

#include "common/UITools.h"
#include "common/Util.h"
#include "engine/core/Ref.h"
#include "engine/platform/Store.h"
#include "model/GameController.h"
#include "model/GameData.h"
#include "model/Level.h"
#include "platform/FirebaseAnalyticsHelper.h"
#include "platform/RewardVideoDispatch.h"
#include "platform/RewardVideoType.h"
#include "platform/TesselBridge.h"
#include "play/DialogParts.h"

const ContinueOffer OutofMovesDialog::kOffers[kOfferRows] = {
    {1, 900, 5, BoosterType::None, BoosterType::None},
    {2, 1200, 5, BoosterType::StartLineOrBomb, BoosterType::None},
    {3, 2000, 5, BoosterType::StartRainbow, BoosterType::None},
    {4, 2800, 5, BoosterType::FreeBomb, BoosterType::FreeLine},
    {5, 3300, 5, BoosterType::FreeBomb, BoosterType::StartRainbow},
    {6, 3800, 15, BoosterType::FreeLine, BoosterType::StartRainbow},
};

OutofMovesDialog* OutofMovesDialog::_instance = nullptr;

const ContinueOffer& OutofMovesDialog::getOffer(int continueCount)
{
    // The index stays inside the table: count 0 gives the 900-coin row, 5 the 3800-coin row, and 8
    // is clamped to 5.
    return kOffers[std::clamp(continueCount, 0, kOfferRows - 1)];
}

OutofMovesDialog::OutofMovesDialog() { _instance = this; }

OutofMovesDialog::~OutofMovesDialog()
{
    RewardVideoDispatch::clearReceiver(RewardVideoType::Move5, this);
    // An older dialog destroyed after a newer one was made must not wipe the newer one's pointer.
    if (_instance == this)
        _instance = nullptr;
}

OutofMovesDialog* OutofMovesDialog::create()
{
    // Nothing is built yet: the caller must still call initWithLevel and check its result.
    return eng::createAutoreleasedWith<OutofMovesDialog>([](OutofMovesDialog*) { return true; });
}

bool OutofMovesDialog::initWithLevel(Level* lostLevel)
{
    if (!lostLevel)
        return false;
    level = lostLevel;
    eng::Node* root = DialogParts::buildLossLayout(this, "scene/OutofMovesDlg.csb", *level);
    if (!root)
        return false;
    pro::Localization::getInstance().registerLocalized(this);
    closeOnBackKey = true;
    titleLabel = pro::Util::getChildByName(root, "lbl_title");
    textLabel = pro::Util::getChildByName(root, "lbl_text");
    closeButton = pro::Util::getChildByName(root, "btn_close");
    DialogParts::onPressClose(closeButton, this, CLOSE_REASON_NONE);

    // With one continue taken the row is the 1200-coin one, so "try2" shows and the other five are
    // hidden.
    const ContinueOffer& offer = getOffer(level->continueCount);
    for (int n = 1; n <= kOfferRows; ++n)
        if (eng::Node* row = pro::Util::getChildByName(root, ("try" + std::to_string(n)).c_str()))
            row->setVisible(n == offer.tryNode);
    continueButton = pro::Util::getChildByName(root, "btn_continue");
    UITools::setText(pro::Util::getChildByName(continueButton, "lbl_coin"), std::to_string(offer.price));
    DialogParts::onPress(continueButton, this, [this] { buy(); });

    watchButton = pro::Util::getChildByName(root, "btn_watch");
    if (watchButton) {
        watchButton->setVisible(TesselBridge::hasRewardVideoAds() && level->continueCount == 0);
        UITools::replayOwnTimeline(pro::Util::getChildByName(watchButton, "Video"));
        DialogParts::onPress(watchButton, this, [this] {
            // Set before the video is asked for, so that a result delivered during the call is
            // accepted.
            _videoRequested = true;
            TesselBridge::showRewardVideoAds(RewardVideoType::Move5);
            watchButton->setVisible(false);
        });
    }
    // Both listeners are emptied here, so a caller must set them after initWithLevel.
    buyListener = nullptr;
    videoListener = nullptr;
    FirebaseAnalyticsHelper::setCurrentDialog("outofmove");
    return true;
}

void OutofMovesDialog::buy()
{
    if (isClosing())
        return;
    // The reference points into the static table, so it keeps this row's price even after
    // continueCount rises below.
    const ContinueOffer& offer = getOffer(level->continueCount);
    if (!DialogParts::canPay(this, offer.price))
        return;
    {
        // The price and whatever the continue puts in stock are one commit.
        eng::Store::Group continued(eng::Store::getInstance());
        GameData::getInstance()->plusCoin(-offer.price);
        closeReason = CLOSE_REASON_BOUGHT;
        close(nullptr);
        if (buyListener)
            buyListener(offer.moves, offer.item1, offer.item2);
    }
    // Raised after the listener has run, so the listener still sees the old values. Buying at
    // count 1 adds 5 moves and makes the count 2, whose offer costs 2000.
    level->addMove += offer.moves;
    level->continueCount += 1;
    GameController::getInstance()->notifyLevelContinue();
    FirebaseAnalyticsHelper::spendCoin("addmove", offer.price, "");
}

void OutofMovesDialog::onEnter()
{
    pro::Popup::onEnter();
    RewardVideoDispatch::setReceiver(RewardVideoType::Move5, this, [this](bool) { onRewardedVideoAdsForMove5(); });
}

void OutofMovesDialog::onExit()
{
    RewardVideoDispatch::clearReceiver(RewardVideoType::Move5, this);
    pro::Popup::onExit();
}

void OutofMovesDialog::onRewardedVideoAdsForMove5()
{
    // Only the video this offer asked for, while the offer is open and not bought.
    if (!_videoRequested || isClosing())
        return;
    // Used up first, so a second result for the same video does nothing.
    _videoRequested = false;
    closeReason = CLOSE_REASON_VIDEO;
    close(nullptr);
    if (videoListener)
        videoListener(kVideoMoves);
    level->addMove += kVideoMoves;
    // Counts like a bought continue: the next offer costs 1200 and hides the video button.
    level->continueCount += 1;
}
