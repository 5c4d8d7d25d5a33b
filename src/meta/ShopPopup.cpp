/*
 * Ties a shop dialog's claim on purchase results to its time in the scene: onEnter takes the slot
 * for _kind and onExit gives it back.
 */
#include "meta/ShopPopup.h"

#include "meta/DialogTools.h"

#include "common/ScaledLayer.h"
#include "common/Util.h"
#include "engine/layout/LayoutLoader.h"
#include "model/Purchases.h"
#include "platform/TesselBridge.h"

// The callback set in onEnter captures this, so it must not outlive the dialog.
ShopPopup::~ShopPopup() { Purchases::clearReceiver(_kind, this); }

eng::Node* ShopPopup::initShop(const char* layout)
{
    TesselBridge::getSkuDetailsForInApp();
    eng::Node* root = DialogTools::initDialog(this, layout, true);
    if (!root)
        return nullptr;
    DialogTools::onPressClose(pro::Util::getChildByName(root, "btn_close"), this);
    return root;
}

void ShopPopup::onEnter()
{
    pro::Popup::onEnter();
    Purchases::setReceiver(_kind, this, [this](int result) { onPurchaseResult(result); });
}

void ShopPopup::onExit()
{
    Purchases::clearReceiver(_kind, this);
    pro::Popup::onExit();
}
