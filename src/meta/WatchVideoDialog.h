#pragma once
// WatchVideoDialog: watch a rewarded video for 100 coins. "btn_watch" asks the host for a coin
// video; while the dialog is in the scene it takes the coin video's result (RewardVideoDispatch),
// and forgets a request still waiting when it leaves. A rewarded video grants the coins together
// with the video's time and the day's play in one commit; the count-in that follows only shows
// them arriving on the map's coin counter, with fourteen coins flying there, and the dialog closes
// itself 2 s later.
//
//     auto* dialog = WatchVideoDialog::create();
//     if (dialog && dialog->initWithScene(map))
//         dialog->show(map, 3, nullptr);

#include "common/Popup.h"

namespace eng {
class Node;
namespace ui {
class Button;
}
} // namespace eng

class LevelSelectScene;

class WatchVideoDialog : public pro::Popup {
public:
    // The dialog that exists, or null.
    static WatchVideoDialog* _instance;

    static constexpr int kRewardCoins = 100;
    static constexpr int kFlyingCoins = 14;
    static constexpr float kCountInTime = 2.f;

    static WatchVideoDialog* create();
    WatchVideoDialog();
    ~WatchVideoDialog() override;
    bool init() override { return true; }
    // `map`: the map that opened it (kept; null where there is none). False without the layout.
    bool initWithScene(LevelSelectScene* map);
    // The host's answer: a coin video watched to the end; it pays once this dialog asked for one.
    void onRewardVideoCoin();
    // Grants the reward and starts the count-in. Acts once.
    void acceptCoins();
    // The count-in: each frame shows up to the elapsed time times 50 coins more; at 2 s it closes.
    void update(float dt) override;

    void onEnter() override;
    void onExit() override;

    LevelSelectScene* scene = nullptr;
    float countElapsed = 0.f;
    int coinsLeft = 0; // coins of the reward the counter does not show yet
    eng::Node* coinIcon = nullptr; // "img_coin": where the coins start
    eng::ui::Button* watchButton = nullptr; // "btn_watch"

protected:
    // A dialog closed during the count-in leaves the counter at the whole amount.
    void onClose() override;

private:
    void flyCoins();
    void showCounter();

    eng::Node* _root = nullptr;
    bool _videoRequested = false;
    bool _accepted = false;
};
