/*
 * Fills the coin shop's collapsed and expanded views from the product tables and runs a purchase
 * from the tap to the reward. A tap goes through onBuy to Purchases, and onPayFinish later takes
 * the outcome, flies coins to the counter and refreshes the balance. After a pause, a bundle
 * replaces the shop with a reward dialog, while other products leave it open. The _pressing and
 * buying flags together keep a second purchase from starting during the press or while an answer
 * is awaited.
 */
#include "meta/BuyCoinDialog.h"

#include "meta/DialogTools.h"
#include "meta/RewardDialog.h"

#include "common/ParabolicSpline1To.h"
#include "common/SoundManager.h"
#include "common/Util.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/Actions.h"
#include "model/GameData.h"
#include "model/Purchases.h"
#include "platform/FirebaseAnalyticsHelper.h"

#include <string>

namespace {

constexpr int kBundleRows = 6;         // rows 0..5: a bundle with the coins
constexpr int kCoinRows = 12;          // rows 6..11: coins alone
constexpr int kFlyingCoins = 9;
constexpr int kCoinSound = 35;
constexpr float kAfterPurchase = 1.5f; // the coins' show, then the reward dialog or the shop again

} // namespace

BuyCoinDialog* BuyCoinDialog::_instance = nullptr;

BuyCoinDialog* BuyCoinDialog::create() { return eng::createAutoreleased<BuyCoinDialog>(); }

BuyCoinDialog::BuyCoinDialog() : ShopPopup(Product::Kind::CoinShop)
{
    _instance = this;
    pro::Localization::getInstance().registerLocalized(this);
}

BuyCoinDialog::~BuyCoinDialog()
{
    // A newer shop may have taken over _instance before this one is destroyed; its pointer must
    // then stay.
    if (_instance == this)
        _instance = nullptr;
}

bool BuyCoinDialog::init()
{
    buying = false;
    root = initShop("scene/BuyCoinDlg.csb");
    if (!root)
        return false;
    DialogTools::restartTitleLeaf(root);
    coinLabel = DialogTools::child(DialogTools::child(root, "coin_bar"), "lb_coin");
    refreshCoins();

    collapsedView = DialogTools::child(root, "collapsed");
    expandedView = DialogTools::child(root, "expanded");
    if (collapsedView)
        collapsedView->setVisible(true);
    if (expandedView)
        expandedView->setVisible(false);
    // Both views are bound up front, so switching between them later just changes visibility. A
    // missing view is skipped by buildView.
    buildView(0, collapsedView);
    buildView(1, expandedView);
    FirebaseAnalyticsHelper::setCurrentDialog("BuyCoinDialog");
    return true;
}

void BuyCoinDialog::buildView(int view, eng::Node* node)
{
    if (!node)
        return;
    for (int row = 0; row < kCoinRows; ++row) {
        const bool bundle = row < kBundleRows;
        // Rows 0 to 5 look for "pack1" to "pack6" and rows 6 to 11 for "coin1" to "coin6"; row 7
        // gives 7 % 6 + 1, so "coin2". A view may lack some of them.
        const std::string name = (bundle ? "pack" : "coin") + std::to_string(row % kBundleRows + 1);
        if (eng::Node* pack = DialogTools::child(node, name))
            bindPack(view, row, pack);
    }
    bindRemoveAdsPack(view, DialogTools::child(node, "pack_removeAd"));

    struct Switch {
        const char* button;
        const char* event;
        bool expand;
    };
    const Switch switches[] = {{"btn_more", "dlg_buycoin_more", true}, {"btn_less", "dlg_buycoin_less", false}};
    for (const Switch& s : switches) {
        eng::Node* button = DialogTools::child(node, s.button);
        if (!button)
            continue;
        // The click handler outlives this loop and its local table, so it captures a copy of the
        // flag and not the entry.
        const bool expand = s.expand;
        DialogTools::onClick(button, [this, button, expand] {
            DialogTools::press(button, [this, expand] {
                if (expandedView)
                    expandedView->setVisible(expand);
                if (collapsedView)
                    collapsedView->setVisible(!expand);
            });
        });
        FirebaseAnalyticsHelper::clickButton(s.event);
    }
}

// Binds one row in one view. The row indexes gCoinPacks for coins and price, and for rows 0 to 5
// also gBundlePacks for the name and boosters, so both tables must keep the same order.
void BuyCoinDialog::bindPack(int view, int row, eng::Node* pack)
{
    const CoinPack& product = gCoinPacks[row];
    if (row < kBundleRows) {
        const BundlePack& bundle = gBundlePacks[row];
        DialogTools::setText(DialogTools::child(pack, "lbl_name"), bundle.name);
        for (int i = 0; i < kBundleItemSlots; ++i) {
            eng::Node* item = DialogTools::child(pack, "item" + std::to_string(i + 1));
            eng::Node* count = DialogTools::child(pack, "count" + std::to_string(i + 1));
            const bool used = i < bundle.itemCount;
            // Hidden first, so slots beyond the bundle's item count stay empty; with an itemCount
            // of 3 the items from "item4" on remain hidden.
            if (item)
                item->setVisible(false);
            if (used)
                DialogTools::showBooster(item, bundle.types[i]);
            if (count) {
                count->setVisible(used);
                DialogTools::setText(count, "x" + std::to_string(bundle.amounts[i]));
            }
        }
    }
    DialogTools::setText(DialogTools::child(pack, "lbl_coin"), pro::Util::getCommaString(product.coins, ","));
    // Kept per view, because the coins later start from the picture in the view that is on screen.
    packImages[view][row] = DialogTools::child(pack, "img_pack");
    eng::Node* buyButton = DialogTools::child(pack, "btn_buy");
    DialogTools::setText(DialogTools::child(buyButton, "label"), priceLabel(product.productId, product.priceUsd));
    DialogTools::onClick(buyButton, [this, row, buyButton] { onBuy(row, buyButton); });
}

// This pack is itself the buy button, unlike the other rows, which have a "btn_buy" child.
void BuyCoinDialog::bindRemoveAdsPack(int view, eng::Node* pack)
{
    if (!pack)
        return;
    const CoinPack& product = gCoinPacks[kRemoveAdsRow];
    removeAdsPacks[view] = pack;
    DialogTools::setText(DialogTools::child(pack, "lbl_count"), pro::Util::getCommaString(product.coins, ","));
    packImages[view][kRemoveAdsRow] = DialogTools::child(pack, "img_pack");
    DialogTools::setText(DialogTools::child(pack, "label"), priceLabel(product.productId, product.priceUsd));
    DialogTools::onClick(pack, [this, pack] { onBuy(kRemoveAdsRow, pack); });
    // Hidden after binding, so its picture and handler are in place even for a player who already
    // has no ads.
    if (GameData::getInstance()->isNoAds())
        pack->setVisible(false);
}

void BuyCoinDialog::onBuy(int row, eng::Node* button)
{
    // One purchase at a time: a press while one is under way (or pressed) does nothing at all.
    if (buying || _pressing)
        return;
    // Covers the time from the tap to the end of the press animation; from there on buying takes
    // over.
    _pressing = true;
    FirebaseAnalyticsHelper::clickButton((std::string("dlg_buycoin_") + gCoinPacks[row].productId).c_str());
    DialogTools::press(button, [this, row] {
        _pressing = false;
        // A host that takes no purchase will never answer: the shop stays usable then.
        buying = Purchases::buy(gCoinPacks[row].productId);
    });
    if (row == kRemoveAdsRow)
        FirebaseAnalyticsHelper::clickButton("dlg_buy_noads");
}

void BuyCoinDialog::onPayFinish(int index)
{
    // Cleared before the index check, so an outcome outside the table, such as a negative index,
    // still frees the shop for another try.
    buying = false;
    if (index < 0 || index >= kCoinPackCount)
        return;
    // Purchases granted the product already; the shop shows it.
    coinPerformAction(index);
    refreshCoins();
}

void BuyCoinDialog::refreshCoins()
{
    // The balance is shown as plain digits, while the packs use commas: 12500 here, "12,500"
    // there.
    DialogTools::setText(coinLabel, pro::Util::getString(GameData::getInstance()->coin));
}

// Answers the first index of packImages and removeAdsPacks: 0 collapsed, 1 expanded. Without a
// collapsed view it is 1.
int BuyCoinDialog::shownView() const { return collapsedView && collapsedView->isVisible() ? 0 : 1; }

// Does not check the index itself; the caller must have done so. The result is null when neither
// view has the picture.
eng::Node* BuyCoinDialog::packImageForFlight(int index) const
{
    const int shown = shownView();
    // A row missing from the view on screen starts from its place in the other view.
    return packImages[shown][index] ? packImages[shown][index] : packImages[1 - shown][index];
}

// Plays the coins' flight from the bought pack to the counter and schedules what follows. It
// grants nothing itself.
void BuyCoinDialog::coinPerformAction(int index)
{
    if (index < 0 || index >= kCoinPackCount)
        return;
    const int shown = shownView();
    eng::Node* picture = packImageForFlight(index);
    // Both ends are in this dialog's space, because the coins are its children. Without a picture
    // a fixed world point serves as the start, and without a counter icon the end equals the
    // start.
    const eng::Vec2 start = picture ? DialogTools::positionIn(this, picture) : convertToNodeSpace({360.f, 640.f});
    eng::Node* coinIcon = DialogTools::child(DialogTools::child(root, "coin_bar"), "img_coin");
    const eng::Vec2 end = coinIcon ? DialogTools::positionIn(this, coinIcon) : start;
    pro::SoundManager::playEffectSound(kCoinSound);
    auto* arc = pro::ParabolicSpline1To::create(0.5f, start, end, start.y - 50.f);
    DialogTools::sendCoins(this, "images/ui/dlg/img_coin_big.png", kFlyingCoins, start, end,
                           arc ? eng::EaseSineIn::create(arc) : nullptr, [](int) { return 10; },
                           [](int, eng::Node* coin) { coin->removeFromParent(); });

    if (index == kRemoveAdsRow && removeAdsPacks[shown])
        removeAdsPacks[shown]->runAction(
            eng::Sequence::create(eng::DelayTime::create(kAfterPurchase), eng::Hide::create()));
    scheduleOnce(
        [this, index](float) {
            buying = false;
            // Rows 0 to 5 go on to a reward dialog; for the rest the shop stays open.
            if (index >= kBundleRows)
                return;
            // Parent and z order are read before close, which may detach the dialog from its
            // parent. The RefPtr keeps the parent alive until the reward dialog has been shown on
            // it.
            eng::RefPtr<eng::Node> parent(getParent());
            const int z = getLocalZOrder();
            close(nullptr);
            // The reward dialog appears only when it can be created and filled for this bundle;
            // otherwise the shop just closes.
            if (RewardDialog* reward = RewardDialog::create(); reward && reward->initWithPack(index))
                reward->show(parent.get(), z, nullptr);
        },
        kAfterPurchase, "after_purchase");
}
