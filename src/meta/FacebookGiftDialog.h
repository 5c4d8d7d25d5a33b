#pragma once
// The one-time gift for the first social login: a thank-you and the coins it pays. Every way it
// closes ("btn_close", "btn_ok", the back key) ends in its close callbacks, where the opener pays.

#include "common/Popup.h"

class FacebookGiftDialog : public pro::Popup {
public:
    static constexpr int kGiftCoins = 500;

    [[nodiscard]] static FacebookGiftDialog* create();
    [[nodiscard]] bool init() override;
};
