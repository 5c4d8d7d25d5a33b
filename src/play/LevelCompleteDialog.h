#pragma once
// LevelCompleteDialog: the win screen. It shows the level, its stars and score; the friend
// celebrates; from level 15 on 500 coins go into the piggy bank; a lucky-day win that reaches
// one of the day's marks opens its reward box; then the coins won in the level are paid, doubled
// for a video. An interstitial may be asked for while it shows. Once the coins are counted in it
// closes itself (0); the back key does nothing. It shows and goes without any movement.
//
// The coins are stored when the count-in starts (one payout, whichever of the continue button or
// the video's result comes first); the count-in only shows them. While it is in a scene it takes
// the doubling video's result (RewardVideoDispatch), rewarded or not.

#include "common/Popup.h"
#include "play/FriendAnimal.h"

class GamePlayScene;
class Level;

class LevelCompleteDialog : public pro::Popup {
public:
    static constexpr int kPiggyCoins = 500;
    static constexpr int kFlyingCoins = 20;
    // Seconds the coins take to be counted in.
    static constexpr float kCountTime = 2.f;

    // The dialog that exists, or null.
    static LevelCompleteDialog* _instance;

    // Whether the win fills the piggy bank: a normal level above 14, a challenge level once the
    // top level is above 14.
    static bool isPiggyShown(const Level& level, int topLevel);
    // The lucky-day box a win opens: the row of the mark that `wins` (the period's wins after it)
    // reaches, when the win counted for the lucky day; else -1.
    static int getLuckyBoxRow(bool winCounted, int wins);

    LevelCompleteDialog();
    ~LevelCompleteDialog() override;
    [[nodiscard]] static LevelCompleteDialog* create();
    // Builds the screen for the won level; `scene` is the level scene it shows on (it tells
    // whether the win counted for the lucky day). False without a level or the layout.
    bool initWithLevel(Level* level, GamePlayScene* scene);
    void update(float dt) override;

    // The doubling video's result.
    void onLevelCompleteCoinDouble(bool rewarded);
    // Pays the level's coins (doubled or not) and counts them in; once only.
    void acceptBonusCoins(bool doubled);
    void refreshPiggyCoin();
    void playanimal();
    void showPiggyEffects();
    void showLuckyBonusEffects();

    Level* level = nullptr;
    GamePlayScene* scene = nullptr;
    float countTime = 0.f;
    bool showPiggy = false;
    eng::Node* root = nullptr;
    eng::Node* coinLabel = nullptr;       // "count" inside "btn_coin"
    eng::Node* scoreLabel = nullptr;      // "txt_score"
    eng::Node* bonusCoinLabel = nullptr;  // "txt_coin"
    eng::Node* piggyCountLabel = nullptr; // "count" inside "piggy_bar"
    eng::Node* piggyBar = nullptr;        // "prog_bar" inside "piggy_bar"
    eng::Node* watchButton = nullptr;     // "btn_watch"
    eng::Node* continueButton = nullptr;  // "btn_continue"
    bool videoStarted = false;
    bool showWatch = false;
    FriendAnimal animal;
    int friendIndex = 0;
    eng::Node* catNode = nullptr; // "cat"

protected:
    void onBeforeShow() override {}
    eng::FiniteTimeAction* getDefaultShowAction() override { return nullptr; }
    eng::FiniteTimeAction* getDefaultCloseAction() override { return nullptr; }
    void onEnter() override;
    void onExit() override;

private:
    void onShown();
    void askForInterstitial();
    void showButtons();
    void flyCoins();
    void setCoinLabel(int coins);

    bool _accepted = false;
    bool _animalDone = false;
    int _coinsBefore = 0;
};
