#pragma once
// LevelStartDialog: the dialog before a level is played, from the level map, the challenge page
// and as the retry offer after a lost or quit level. It shows the level, lets the player pick up
// to three start boosters (buying more when none is left), choose the friend among those that
// suit the level's colours, see the win streak's gift, sometimes watch a video for a free start
// booster, and press play. The choices go into the Level; the board applies them at the start.
//
// Close reasons: 0 the close button, -2 the back key, CLOSE_REASON_PLAY a play button (the play
// listener runs right after the close begins). While it is in a scene it takes the start
// booster video's result (RewardVideoDispatch); one video grants one booster.
//
//     auto* dialog = LevelStartDialog::create();
//     if (dialog && dialog->initWithLevel(level, retry)) {
//         dialog->setOnPlayListener([] { ... });
//         dialog->show(parent, z, nullptr);
//     }

#include <functional>

#include "common/List.h"
#include "common/Localization.h"
#include "common/Popup.h"
#include "model/BoosterInfo.h"
#include "play/FriendSelect.h"
#include "play/ItemButton.h"

class Level;

class LevelStartDialog : public pro::Popup, private pro::ILocalized {
public:
    static constexpr int CLOSE_REASON_PLAY = 6;
    static constexpr int kItemCount = 3;
    static constexpr int kBundleCount = 6;
    static constexpr int kVideoPrizeCount = 10;
    // The start boosters a video may give, one drawn uniformly.
    static const BoosterType kVideoPrizes[kVideoPrizeCount];

    // The dialog that exists, or null.
    static LevelStartDialog* _instance;

    LevelStartDialog();
    ~LevelStartDialog() override;
    [[nodiscard]] static LevelStartDialog* create();

    // Builds the dialog for the level; `retry` for the offer after a loss (the plain layout, the
    // play buttons read "Retry"). Clears the level's start-item choices. False without a level or
    // the layout.
    bool initWithLevel(Level* level, bool retry);
    // Both play buttons: the close with CLOSE_REASON_PLAY, then `listener`.
    void setOnPlayListener(const std::function<void()>& listener);
    // The start booster video was watched: one booster of the prize list, free and chosen.
    void onRewardStartBooster();
    // The friend arrows: the next or previous friend of the list, round.
    void onFriendSelect(bool next);
    void onLanguageChanged() override;

    // Whether the dialog offers the video for a free booster: from top level 6 on, with a video
    // at hand, for a draw (0 to 100) below 25, or below 50 above top level 50.
    static bool isVideoOffered(int topLevel, bool hasVideo, int draw);
    // The step of the streak's gift shown for a streak: 1 to 6.
    static int getStreakStep(int streak);

    Level* level = nullptr;
    bool isRetry = false;
    pro::List<int> friendList{8};
    int friendPos = 0;
    eng::Node* closeButton = nullptr;     // "btn_close"
    eng::Node* levelLabel = nullptr;      // "lbl_level"
    eng::Node* playButton = nullptr;      // "btn_play" of the root
    ItemButton items[kItemCount];         // "item1".."item3"
    eng::Node* videoPlayButton = nullptr; // "btn_play" inside "nodeVideoStart"
    eng::Node* watchButton = nullptr;     // "btn_play_video" inside "nodeVideoStart"
    eng::Node* videoNode = nullptr;       // "nodeVideoStart"
    FriendSelect friendSelect;            // on "friend"
    eng::Node* friendItem = nullptr;      // "friend_item": the special the friend makes

protected:
    void onEnter() override;
    void onExit() override;

private:
    eng::Node* loadLayout();
    void bindItems(eng::Node* root);
    void bindFriends(eng::Node* root);
    void showFriend(int friendIndex);
    void bindVideo(eng::Node* root);
    void cycleVideoIcon(eng::Node* icon);
    void onWatch();
    void clearBoosterListeners();

    bool _videoRequested = false;
    bool _listening = false; // the start items' booster listeners point here
};
