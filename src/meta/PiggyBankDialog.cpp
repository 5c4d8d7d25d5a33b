/*
 * Shows the saved coins against the capacity and sells the full bank. refresh is the centre: it
 * brings the bank up to date, chooses the full or the not-full view, and runs the per-second tick
 * only for the full one. The tick goes through updateTime, which returns to refresh when the wait
 * is over. A purchase result arrives in onBuyFinish, which either frees the button again or starts
 * the pouring of coins, and the last coin to land calls refresh once more.
 */
#include "meta/PiggyBankDialog.h"

#include "meta/DialogTools.h"

#include "common/ParabolicSpline1To.h"
#include "common/SoundManager.h"
#include "common/Util.h"
#include "engine/actions/ActionEase.h"
#include "engine/core/Clock.h"
#include "engine/ui/Button.h"
#include "model/GameData.h"
#include "model/Products.h"
#include "model/Purchases.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

// Three days: 3 * 24 * 3600.
constexpr int64_t kKeepsFull = 259200; // seconds a full bank waits before it empties itself
constexpr int kLandingSound = 90;

} // namespace

PiggyBankDialog* PiggyBankDialog::_instance = nullptr;

PiggyBankDialog* PiggyBankDialog::create() { return eng::createAutoreleased<PiggyBankDialog>(); }

PiggyBankDialog::PiggyBankDialog() : ShopPopup(Product::Kind::PiggyBank) { _instance = this; }

PiggyBankDialog::~PiggyBankDialog()
{
    // A newer dialog may have taken the pointer before this one is destroyed; its entry must stay.
    if (_instance == this)
        _instance = nullptr;
}

bool PiggyBankDialog::init()
{
    root = initShop("scene/PiggyBankDlg.csb");
    if (!root)
        return false;
    eng::Node* counter = DialogTools::child(root, "btn_coin");
    coinIcon = DialogTools::child(counter, "img_coin");
    coinLabel = DialogTools::child(counter, "count");
    // Two nodes are named "img_coin". This one, looked up on the root, is where the pay-out coins
    // start; the one under "btn_coin" is where they land.
    piggyIcon = root->getChildByName("img_coin");
    progressLabel = DialogTools::child(root, "lbl_prog");
    progressBar = DialogTools::child(root, "prog_bar");
    fullView = DialogTools::child(root, "full");
    notFullView = DialogTools::child(root, "not_full");
    timeLabel = DialogTools::child(fullView, "lbl_time");
    buyButton = dynamic_cast<eng::ui::Button*>(DialogTools::child(fullView, "btn_buy"));
    infoLabel = DialogTools::child(notFullView, "lbl_text");
    if (counter)
        counter->setVisible(false);
    refreshCoin();
    DialogTools::onClick(buyButton, [this] {
        DialogTools::press(buyButton, [this] {
            // Off while the purchase is pending, so a second press cannot start another.
            // onBuyFinish turns it on again after a failure.
            buyButton->setEnabled(false);
            // A host that takes no purchase will never answer: the button stays usable then.
            if (!Purchases::buy(kPiggyBankProductId))
                buyButton->setEnabled(true);
        });
    });
    refresh();
    return true;
}

void PiggyBankDialog::refresh()
{
    GameData& game = *GameData::getInstance();
    // Must come before the coins are read, as it may empty a bank whose time has run out.
    game.refreshPiggyBank();
    capacity = game.getPiggyBankCapacity();
    const int coins = game.piggyCoin;
    DialogTools::setText(progressLabel, std::to_string(coins) + "/" + std::to_string(capacity));
    // A capacity of 0 would divide by zero, so the bar then shows 0.
    DialogTools::setPercent(progressBar, capacity > 0 ? coins * 100.f / capacity : 0.f);
    const bool full = coins >= capacity;
    if (fullView)
        fullView->setVisible(full);
    if (notFullView)
        notFullView->setVisible(!full);
    if (!full) {
        DialogTools::setText(infoLabel, "Store up to " + std::to_string(capacity) + " coins, then purchased at low price.");
        unscheduleUpdate();
        return;
    }
    // Called directly so that the countdown shows at once and not only after the first second.
    updateTime();
    tickElapsed = 0.f;
    scheduleUpdate();
}

void PiggyBankDialog::refreshCoin() { showCounter(GameData::getInstance()->coin); }

void PiggyBankDialog::showCounter(int coins)
{
    _shownCoins = coins;
    DialogTools::setText(coinLabel, pro::Util::getString(coins));
}

void PiggyBankDialog::update(float dt)
{
    if (DialogTools::secondPassed(tickElapsed, dt))
        updateTime();
}

void PiggyBankDialog::updateTime()
{
    // Computed in 64 bits. A bank filled at 1000 has 1000 + 259200 - 1600 = 258600 seconds left at
    // 1600.
    const int64_t left = static_cast<int64_t>(GameData::getInstance()->piggyFullTime) + kKeepsFull -
                         static_cast<int64_t>(eng::Clock::now());
    if (left <= 0) {
        refresh();
        return;
    }
    // A clock set before the moment the bank filled shows the whole wait; the bank stays full.
    const int shown = static_cast<int>(std::min(left, kKeepsFull));
    DialogTools::setText(timeLabel, pro::Util::getTimeString(shown, true));
}

void PiggyBankDialog::onBuyFinish(int result)
{
    // After a pay-out the bank is empty already: its buy button stays off until the view changes.
    if (result < 0) {
        if (buyButton)
            buyButton->setEnabled(true);
        return;
    }
    // The back key is turned off so that it does not close the dialog while coins are still
    // landing.
    closeOnBackKey = false;
    playCoinAnimation();
}

void PiggyBankDialog::playCoinAnimation()
{
    // The pay-out was granted whole; the counter counts the coins in as they land.
    const int count = std::max(1, capacity / kCoinsPerPayoutPiece);
    const int share = capacity / count;
    // The balance already includes the pay-out: with 7000 coins after a pay-out of 5000 the
    // counter starts at 2000 and climbs back to 7000.
    showCounter(GameData::getInstance()->coin - capacity);
    const eng::Vec2 start = piggyIcon ? piggyIcon->getPosition() : eng::Vec2(360.f, 640.f);
    // The icon sits inside the counter, so its position is converted to the root's coordinates, in
    // which the coins fly.
    const eng::Vec2 end = coinIcon ? DialogTools::positionIn(root, coinIcon) : start;
    auto* arc = pro::ParabolicSpline1To::create(0.5f, start, end, start.y - 50.f);
    DialogTools::sendCoins(root, "images/ui/dlg/img_coin.png", count, start, end,
                           arc ? eng::EaseSineIn::create(arc) : nullptr, [](int i) { return 1000 - i; },
                           [this, count, share](int i, eng::Node* coin) {
                               pro::SoundManager::playEffectSound(kLandingSound);
                               coin->removeFromParent();
                               const bool last = i == count - 1;
                               // The last coin carries what the division left over: 5030 - 251 *
                               // 19 = 261.
                               showCounter(_shownCoins + (last ? capacity - share * (count - 1) : share));
                               if (last)
                                   refresh();
                           });
}
