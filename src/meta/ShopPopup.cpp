#include "meta/ShopPopup.h"

#include "meta/DialogTools.h"

#include "common/ScaledLayer.h"
#include "common/Util.h"
#include "engine/layout/LayoutLoader.h"
#include "model/Purchases.h"
#include "platform/TesselBridge.h"

ShopPopup::~ShopPopup() { Purchases::clearReceiver(_kind, this); }

eng::Node* ShopPopup::initShop(const char* layout)
{
    if (!initWithMask(true, eng::Color4B(0, 0, 0, 120)))
        return nullptr;
    closeOnBackKey = true;
    TesselBridge::getSkuDetailsForInApp();
    eng::Node* root = eng::LayoutLoader::createNode(layout);
    if (!root)
        return nullptr;
    addRootChild(this, root);
    eng::Node* closeButton = pro::Util::getChildByName(root, "btn_close");
    DialogTools::onClick(closeButton, [this, closeButton] {
        DialogTools::press(closeButton, [this] { close(nullptr); });
    });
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
