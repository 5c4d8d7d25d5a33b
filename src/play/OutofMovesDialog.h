#pragma once
// OutofMovesDialog: the offer shown when a level runs out of moves. It sells more moves, from
// the second continue of a play on with pieces turned into specials too, at a price that rises
// with every continue taken; the first can also be had for a video. It shows the goals still
// open. Too few coins open the coin shop over it and the offer stays.
//
// Close reasons: 0 the close button, -2 the back key (both decline), CLOSE_REASON_BOUGHT and
// CLOSE_REASON_VIDEO a continue taken; the listener of the continue runs right after the close
// begins. While it is in a scene it takes the five-moves video's result (RewardVideoDispatch);
// the video continues only an offer still open and not bought.

#include <functional>

#include "common/Localization.h"
#include "common/Popup.h"
#include "model/BoosterInfo.h"

class Level;

// One row of the continue table.
struct ContinueOffer {
    int tryNode; // the "try%d" node shown
    int price;   // coins
    int moves;
    BoosterType item1;
    BoosterType item2;
};

class OutofMovesDialog : public pro::Popup, private pro::ILocalized {
public:
    static constexpr int CLOSE_REASON_BOUGHT = 4;
    static constexpr int CLOSE_REASON_VIDEO = 5;
    static constexpr int kVideoMoves = 5;
    static constexpr int kOfferRows = 6;
    static const ContinueOffer kOffers[kOfferRows];

    // The dialog that exists, or null.
    static OutofMovesDialog* _instance;

    // The offer after `continueCount` continues taken in this play (the last row from 5 on).
    static const ContinueOffer& getOffer(int continueCount);

    OutofMovesDialog();
    ~OutofMovesDialog() override;
    [[nodiscard]] static OutofMovesDialog* create();
    // Builds the offer for the level's continues so far. False without a level or the layout.
    bool initWithLevel(Level* level);
    // "btn_continue": pays and continues, or opens the coin shop.
    void buy();
    // The video was watched through.
    void onRewardedVideoAdsForMove5();
    void onLanguageChanged() override {}

    Level* level = nullptr;
    eng::Node* titleLabel = nullptr;     // "lbl_title"
    eng::Node* textLabel = nullptr;      // "lbl_text"
    eng::Node* closeButton = nullptr;    // "btn_close"
    eng::Node* continueButton = nullptr; // "btn_continue"
    eng::Node* watchButton = nullptr;    // "btn_watch"
    // A continue bought: the moves and the two items of its row (BoosterType::None for none).
    std::function<void(int moves, BoosterType item1, BoosterType item2)> buyListener;
    // The video continue: its moves.
    std::function<void(int moves)> videoListener;

protected:
    void onEnter() override;
    void onExit() override;

private:
    bool _videoRequested = false;
};
