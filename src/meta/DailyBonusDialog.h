#pragma once
// DailyBonusDialog: the seven-day login calendar. Opened on a day whose reward is still to take,
// it shows that day's reward and, once its "show" animation has played, a "Claim" button; a
// missed day starts the calendar again at day 1. Opened on a day whose reward is taken, it counts
// down to local midnight and becomes claimable then, without reopening. "Claim" acts once: after
// its "collect" animation the reward, the next day and the claim time are stored in one commit,
// and the dialog closes a second later.
//
//     auto* calendar = DailyBonusDialog::create();
//     if (calendar && calendar->initWithFlag(force))
//         map->registerPopupToShow(calendar);

#include "meta/BonusItem.h"

#include "meta/CountdownPopup.h"

#include "engine/core/Ref.h"

namespace eng {
class Node;
class Timeline;
namespace ui {
class Button;
}
} // namespace eng

class DailyBonusDialog : public CountdownPopup {
public:
    static DailyBonusDialog* create();
    bool init() override { return true; }
    // `force` is the map's (whether to open the calendar at all); it changes nothing here. False
    // without the layout.
    bool initWithFlag(bool force);
    // Shows the seconds left to midnight on the claim button.
    void updateTime() override;
    // The reward can be claimed: "Claim" enabled, no close button, the back key off.
    void activate();
    void refresh() {}

    // secondsLeft counts to local midnight once today's reward is taken; -1 until then.
    DailyBonusDialog() { secondsLeft = -1; }

    int day = 0; // the calendar day shown, 0..6
    eng::Node* root = nullptr;
    eng::RefPtr<eng::Timeline> timeline; // the layout's own, run on root
    eng::Node* closeButton = nullptr;
    eng::ui::Button* claimButton = nullptr;
    eng::Node* claimLabel = nullptr;
    eng::Node* targetMark = nullptr;
    eng::Node* dayLabel = nullptr;
    BonusItem reward;

protected:
    void onShow() override;
    // Midnight: the next day's reward can be claimed.
    void onCountdownEnd() override { activate(); }

private:
    void onClaim();
    void collect();

    bool _takenToday = false;
    bool _claimed = false;
};
