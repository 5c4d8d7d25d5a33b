/*
 * Drives a gift without player input: initGift() loads the layout and its timeline, onShow() plays
 * it, and the last frame hands over to the subclass's acceptBonus(), which can finish through
 * flyAndClose().
 */
#include "meta/GiftPopup.h"

#include "meta/DialogTools.h"

#include "common/ScaledLayer.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/Timeline.h"
#include "platform/FirebaseAnalyticsHelper.h"

namespace {
constexpr float kFlightTime = 0.8f;
// Longer than the flight, so the items land 0.2 seconds before the gift closes.
constexpr float kCloseDelay = 1.f;
} // namespace

bool GiftPopup::initGift(const char* layout, const char* dialogName)
{
    eng::Timeline* timeline = nullptr;
    _root = DialogTools::initDialog(this, layout, false, &timeline);
    if (!_root)
        return false;
    // The RefPtr keeps the timeline alive until onShow() runs it.
    _timeline = timeline;
    DialogTools::restartTitleLeaf(_root);
    FirebaseAnalyticsHelper::setCurrentDialog(dialogName);
    return true;
}

void GiftPopup::onShow()
{
    InPlacePopup::onShow();
    // With no last frame to wait for, the bonus is accepted at once.
    if (!_timeline) {
        acceptBonus();
        return;
    }
    _timeline->setLastFrameCallFunc([this] {
        // Keeps a repeated last-frame call from granting twice.
        if (_accepted)
            return;
        _accepted = true;
        acceptBonus();
    });
    _root->runAction(_timeline.get());
    _timeline->gotoFrameAndPlay(0, false);
}

void GiftPopup::flyAndClose(BonusItem* items, int count)
{
    for (int i = 0; i < count; ++i)
        items[i].playGetAnimation(kFlightTime, nullptr);
    scheduleOnce([this](float) { close(nullptr); }, kCloseDelay, "close");
}
