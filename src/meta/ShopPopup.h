#pragma once
// The base of the dialogs that sell a product (the coin shop, the one-time offer, the piggy bank).
// While one is in the scene it takes the purchase results of its kind of product (Purchases); it
// dims the screen, closes by the back key or its "btn_close", and shows the store's latest prices.

#include "common/Popup.h"
#include "model/Products.h"

class ShopPopup : public pro::Popup {
public:
    void onEnter() override;
    void onExit() override;

protected:
    explicit ShopPopup(Product::Kind kind) : _kind(kind) {}
    ~ShopPopup() override;

    // The mask, the back key, a fresh store price list and the layout (centred, undistorted) with
    // its "btn_close". The layout's root, or null when it cannot be read.
    eng::Node* initShop(const char* layout);
    // A purchase result of the dialog's kind of product: its index, or -1 for a failure.
    virtual void onPurchaseResult(int result) = 0;

private:
    Product::Kind _kind;
};
