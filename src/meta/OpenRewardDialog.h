#pragma once
// OpenRewardDialog: the reward box of the lucky day and of the daily quests. It opens on a press
// of "btn_open" (the layout's "open_box" animation reveals the rewards and "btn_ok"); "btn_ok"
// grants every reward at once, flies them to their counters and closes the box a second later.
//
//     auto* box = OpenRewardDialog::create();
//     box->initWithRewards(OpenRewardDialog::LUCKY_DAY, kRewardRowSize, gLuckyDayBonusItems[row]);
//     DialogTools::setText(box->titleLabel, "Lucky Day Reward");
//     box->closeCallbacks.push_back(...);
//     box->show(parent, z, nullptr);

#include "meta/InPlacePopup.h"
#include "meta/RewardNode.h"

#include "common/List.h"
#include "model/RewardItem.h"

#include <functional>

namespace eng {
struct FrameEvent;
class Node;
namespace ui {
class Button;
}
} // namespace eng

class OpenRewardDialog : public InPlacePopup {
public:
    // 0 the lucky-day box, 1 to 3 the reward of quest 1 to 3.
    enum TYPE { LUCKY_DAY = 0, QUEST1 = 1, QUEST2 = 2, QUEST3 = 3 };
    static constexpr int kMaxRewards = 5;

    static OpenRewardDialog* create();
    bool init() override { return true; }
    // Keeps the rewards among the first min(count, 5) entries (a kind of 1 to 3, an amount of at
    // least 1) and builds the box. False when its layout cannot be read.
    bool initWithRewards(TYPE boxType, int count, const RewardItem* items);
    void initUI();
    // "btn_open": the box opens.
    void openRewards();
    // "btn_ok": grants every kept reward in one commit, with alsoStoreWithRewards, then flies them
    // and closes the box a second later. Acts once.
    void acceptRewards();

    // The opener's own writes that belong with the rewards (the mark that they were handed out),
    // stored in the same commit, so a crash leaves both or neither.
    std::function<void()> alsoStoreWithRewards;

    TYPE type = LUCKY_DAY;
    pro::List<RewardItem> rewards{8};
    eng::Node* root = nullptr;
    eng::Node* titleLabel = nullptr; // "lbl_title"; the opener sets its text
    RewardNode nodes[kMaxRewards];
    eng::ui::Button* openButton = nullptr;
    eng::ui::Button* okButton = nullptr;

private:
    void initQuestBar();
    void initLuckyBar();
    void onFrameEvent(const eng::FrameEvent& event);

    bool _okPressed = false;
    bool _accepted = false;
};
