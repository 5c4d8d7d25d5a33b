#pragma once
// The base of the two gifts that run by themselves, the bonus-level gift and the bundle reward:
// once shown, the layout's timeline plays once from frame 0 and its last frame calls
// acceptBonus(), whose items fly to their counters; a second later the gift closes. No buttons,
// and the back key does nothing.

#include "meta/BonusItem.h"
#include "meta/InPlacePopup.h"

#include "engine/core/Ref.h"
#include "engine/layout/Timeline.h"

class GiftPopup : public InPlacePopup {
public:
    virtual void acceptBonus() = 0;

protected:
    // The mask, the layout (centred, undistorted) with its title leaf, and the dialog's name for
    // analytics. False when the layout cannot be read.
    bool initGift(const char* layout, const char* dialogName);
    // Flies the first `count` items; the gift closes a second later.
    void flyAndClose(BonusItem* items, int count);
    void onShow() override;

    eng::Node* _root = nullptr;

private:
    eng::RefPtr<eng::Timeline> _timeline;
    bool _accepted = false;
};
