/*
 * Builds the offer dialog from its layout and carries one purchase from the button press to
 * closing. A press on a pack leads to Purchases::buy, and the result comes back through
 * onPayFinish, which unblocks the buttons and, on success, flies the items and closes the dialog.
 * One offer number runs through it all: it indexes the packs, the products, the items and the
 * oneTimePurchased marks alike.
 */
#include "meta/BuyOnetimeDialog.h"

#include "meta/DialogTools.h"
#include "meta/MapHooks.h"

#include "common/Util.h"
#include "model/GameData.h"
#include "model/Purchases.h"

#include <algorithm>
#include <string>

namespace {

constexpr float kFlightTime = 0.8f;
// Longer than kFlightTime by 0.2, so the items' animation has its time before the dialog closes.
constexpr float kCloseDelay = 1.f;

std::string packName(int offer) { return "pack" + std::to_string(offer + 1); }

} // namespace

BuyOnetimeDialog* BuyOnetimeDialog::_instance = nullptr;

BuyOnetimeDialog* BuyOnetimeDialog::create() { return eng::createAutoreleased<BuyOnetimeDialog>(); }

BuyOnetimeDialog::BuyOnetimeDialog() : ShopPopup(Product::Kind::OnetimeOffer) { _instance = this; }

BuyOnetimeDialog::~BuyOnetimeDialog()
{
    // A newer dialog may have taken over _instance by now; its pointer must survive this
    // destructor.
    if (_instance == this)
        _instance = nullptr;
}

bool BuyOnetimeDialog::initWithScene(LevelSelectScene* map)
{
    scene = map;
    buying = false;
    eng::Node* root = initShop("scene/BuyOnetimeDlg.csb");
    if (!root)
        return false;
    DialogTools::restartTitleLeaf(root);
    if (eng::Node* coins = DialogTools::child(root, "lb_coin"); coins && coins->getParent())
        coins->getParent()->setVisible(false);

    // Each offer for sale moves up by as many places as offers before it were bought.
    eng::Node* packs[kOnetimeOfferCount] = {};
    eng::Vec2 places[kOnetimeOfferCount];
    // All positions are read before any pack moves, because a pack's new place is an earlier
    // pack's original one.
    for (int j = 0; j < kOnetimeOfferCount; ++j)
        if ((packs[j] = DialogTools::child(root, packName(j))))
            places[j] = packs[j]->getPosition();
    int bought = 0;
    for (int j = 0; j < kOnetimeOfferCount; ++j) {
        if (!packs[j])
            continue;
        if (GameData::getInstance()->oneTimePurchased[j]) {
            packs[j]->setVisible(false);
            ++bought;
            continue;
        }
        // With offer 0 bought, bought is 1 when j is 1, so offer 1 lands on places[0].
        packs[j]->setPosition(places[j - bought]);
        bindOffer(j, packs[j]);
    }
    return true;
}

void BuyOnetimeDialog::bindOffer(int offer, eng::Node* pack)
{
    const BundlePack& bundle = gOnetimePacks[offer];
    const CoinPack& product = gOnetimeProducts[offer];
    DialogTools::setText(DialogTools::child(pack, "lbl_name"), bundle.name);
    for (int k = 0; k < kItemsPerOffer; ++k) {
        eng::Node* slot = DialogTools::child(pack, "item" + std::to_string(k + 1));
        if (k < bundle.itemCount)
            items[offer][k].init(slot, bundle.types[k], bundle.amounts[k]);
        else if (slot)
            slot->setVisible(false);
    }
    eng::Node* buyButton = DialogTools::child(pack, "btn_buy");
    DialogTools::setText(DialogTools::child(buyButton, "label"), priceLabel(product.productId, product.priceUsd));
    DialogTools::onClick(buyButton, [this, offer, buyButton] { onBuy(offer, buyButton); });
}

void BuyOnetimeDialog::onBuy(int offer, eng::Node* button)
{
    // Two flags cover two stages: _pressing until the press callback runs, then buying until
    // onPayFinish, provided buy returned true.
    if (buying || _pressing)
        return;
    _pressing = true;
    DialogTools::press(button, [this, offer] {
        _pressing = false;
        buying = Purchases::buy(gOnetimeProducts[offer].productId);
    });
}

void BuyOnetimeDialog::onPayFinish(int index)
{
    // Cleared before the range check, so that a failure (-1) also lets the player try again.
    buying = false;
    if (index < 0 || index >= kOnetimeOfferCount)
        return;
    // Purchases granted the offer already; its items only fly.
    const int count = std::clamp(gOnetimePacks[index].itemCount, 0, kItemsPerOffer);
    // count is held to 0..4, the width of a row of items, so the loop cannot run past it.
    for (int k = 0; k < count; ++k)
        items[index][k].playGetAnimation(kFlightTime, nullptr);
    scheduleOnce(
        [this](float) {
            if (MapHooks::refreshOnetime)
                MapHooks::refreshOnetime();
            close(nullptr);
        },
        kCloseDelay, "close");
}
