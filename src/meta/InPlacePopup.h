#pragma once
// A dialog that appears and vanishes where it stands, without a show or close movement (the
// reward box, the bonus-level gift, the bundle reward).

#include "common/Popup.h"

class InPlacePopup : public pro::Popup {
protected:
    void onBeforeShow() override {}
    // No movement: the popup shows and hides at once.
    eng::FiniteTimeAction* getDefaultShowAction() override { return nullptr; }
    eng::FiniteTimeAction* getDefaultCloseAction() override { return nullptr; }
};
