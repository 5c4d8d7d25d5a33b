/*
 * Celebrates a won level and pays out its bonus coins. initWithLevel() fills the layout; once
 * shown, the steps follow one another through callbacks: opening timeline, the friend's win
 * animation, piggy fill, lucky day box, then the buttons. A step that cannot run hands straight on
 * to the next, so the chain still reaches showButtons(). The continue button or the result of a
 * video leads to acceptBonusCoins(), which grants the coins and starts update(); when the count-up
 * ends, update() closes the dialog.
 */
#include "play/LevelCompleteDialog.h"

#include <string>

#include "common/ParabolicSpline1To.h"
#include "common/ScaledLayer.h"
#include "common/UITools.h"
#include "common/Util.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/Actions.h"
#include "engine/core/Random.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/Timeline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Widget.h"
#include "model/GameData.h"
#include "model/Goods.h"
#include "model/Level.h"
#include "model/RewardItem.h"
#include "platform/FirebaseAnalyticsHelper.h"
#include "platform/RewardVideoDispatch.h"
#include "platform/RewardVideoType.h"
#include "platform/TesselBridge.h"
#include "play/DialogParts.h"
#include "play/GamePlayScene.h"
#include "play/MetaRoutes.h"

LevelCompleteDialog* LevelCompleteDialog::_instance = nullptr;

namespace {

constexpr const char* kLayout = "scene/LevelCompleteDlg_0.csb";
constexpr int kPiggyFrom = 15;
constexpr int kWatchAbove = 10;
constexpr float kAnimalScale = 0.6f;
constexpr int kPiggyZ = 100;
constexpr int kCoinZ = 10;
constexpr float kCoinFlight = 0.5f;
constexpr float kCoinScale = 1.25f;
// Float sums of frame times fall a hair short of the seconds they make up.
constexpr float kTimeSlack = 1e-4f;

void setShown(eng::Node* node, bool shown)
{
    if (node)
        node->setVisible(shown);
}

void setEnabled(eng::Node* node, bool enabled)
{
    if (auto* widget = dynamic_cast<eng::ui::Widget*>(node))
        widget->setEnabled(enabled);
}

} // namespace

bool LevelCompleteDialog::isPiggyShown(const Level& level, int topLevel)
{
    // A challenge is judged by the player's top level, not by its own index: with a topLevel of 14
    // the piggy stays away, with 15 it shows.
    return (level.isChallenge ? topLevel : level.index) >= kPiggyFrom;
}

int LevelCompleteDialog::getLuckyBoxRow(bool winCounted, int wins)
{
    if (!winCounted)
        return -1;
    for (int i = 0; i < kLuckyDayBoxCount; ++i)
        if (gLuckyDayWinCounts[i] == wins)
            return i;
    return -1;
}

LevelCompleteDialog::LevelCompleteDialog() { _instance = this; }

LevelCompleteDialog::~LevelCompleteDialog()
{
    RewardVideoDispatch::clearReceiver(RewardVideoType::CoinDouble, this);
    // A newer dialog may have taken over the pointer in its constructor, so it is cleared only if
    // it still refers to this one.
    if (_instance == this)
        _instance = nullptr;
}

LevelCompleteDialog* LevelCompleteDialog::create()
{
    // Creates the bare object only; initWithLevel() must follow, and succeed, before the dialog is
    // shown.
    return eng::createAutoreleasedWith<LevelCompleteDialog>([](LevelCompleteDialog*) { return true; });
}

bool LevelCompleteDialog::initWithLevel(Level* wonLevel, GamePlayScene* levelScene)
{
    if (!wonLevel || !initWithMask(true, eng::Color4B(0, 0, 0, 230)))
        return false;
    closeOnBackKey = false;
    level = wonLevel;
    scene = levelScene;
    root = eng::LayoutLoader::createNode(kLayout);
    if (!root)
        return false;
    addChild(root);
    friendIndex = level->realFriendIndex;
    GameData& game = *GameData::getInstance();

    eng::Node* coinButton = pro::Util::getChildByName(root, "btn_coin");
    pro::ScaledLayer::adjustNodeScale(coinButton, pro::ScaleMode::FIT);
    coinLabel = pro::Util::getChildByName(coinButton, "count");
    setCoinLabel(game.coin);

    eng::Node* scorePanel = pro::Util::getChildByName(root, "score_panel");
    UITools::setText(pro::Util::getChildByName(scorePanel, "lbl_title"),
                     level->isChallenge ? "Challenge " + std::to_string(level->getChallengeIndex())
                                        : "Level " + std::to_string(level->index));
    const int stars = level->getStar();
    for (int i = 0; i < 3; ++i) {
        eng::Node* slot = pro::Util::getChildByName(root, ("win_star_" + std::to_string(i + 1)).c_str());
        pro::ScaledLayer::adjustNodeScale(slot, pro::ScaleMode::FIT);
        // With 2 stars, the slots win_star_1 and win_star_2 show theirs (i = 0 and 1) and
        // win_star_3 does not.
        setShown(pro::Util::getChildByName(slot, "star"), i < stars);
    }
    scoreLabel = pro::Util::getChildByName(scorePanel, "txt_score");
    UITools::setText(scoreLabel, std::to_string(level->score));
    eng::Node* panel = pro::Util::getChildByName(root, "panel");
    bonusCoinLabel = pro::Util::getChildByName(panel, "txt_coin");
    UITools::setText(bonusCoinLabel, std::to_string(level->bonusCoins));
    UITools::setText(pro::Util::getChildByName(panel, "lbl_piggy"), std::to_string(kPiggyCoins));

    eng::Node* piggy = pro::Util::getChildByName(root, "piggy_bar");
    piggyCountLabel = pro::Util::getChildByName(piggy, "count");
    piggyBar = pro::Util::getChildByName(piggy, "prog_bar");
    showPiggy = isPiggyShown(*level, game.topLevel);
    // The bar and the panel's piggy picture and amount go together; showPiggyEffects() reads the
    // same flag and skips the fill dialog.
    if (!showPiggy)
        for (eng::Node* part : {piggy, pro::Util::getChildByName(panel, "img_piggy"),
                                pro::Util::getChildByName(panel, "lbl_piggy")})
            setShown(part, false);
    refreshPiggyCoin();

    watchButton = pro::Util::getChildByName(root, "btn_watch");
    continueButton = pro::Util::getChildByName(root, "btn_continue");
    // Decided once here and used later by showButtons(). The comparison is strict, so the offer
    // starts at a topLevel of 11.
    showWatch = TesselBridge::hasRewardVideoAds() && game.topLevel > kWatchAbove;
    setShown(watchButton, false); // shown with the continue button, once the celebration is over
    videoStarted = false;
    UITools::replayOwnTimeline(pro::Util::getChildByName(watchButton, "Video"));
    DialogParts::onPress(watchButton, this, [this] {
        if (_accepted)
            return;
        // Set before the video is requested: onLevelCompleteCoinDouble() ignores results while it
        // is false, and the pending interstitial is dropped once it is true.
        videoStarted = true;
        TesselBridge::showRewardVideoAds(RewardVideoType::CoinDouble);
        setEnabled(watchButton, false);
    });
    DialogParts::onPress(pro::Util::getChildByName(panel, "btn_rate"), this, [] { TesselBridge::rateApp(); });
    DialogParts::onPress(continueButton, this, [this] { acceptBonusCoins(false); });
    // Without the watch button beside it, the continue button takes a position of its own.
    if (!showWatch && continueButton)
        continueButton->setPositionX(360.f);
    pro::ScaledLayer::adjustNodeScale(continueButton, pro::ScaleMode::FIT);
    pro::ScaledLayer::adjustNodeScale(watchButton, pro::ScaleMode::FIT);
    catNode = pro::Util::getChildByName(root, "cat");
    onShowCallback = [this] { onShown(); };
    FirebaseAnalyticsHelper::setCurrentDialog("level_complete");
    return true;
}

void LevelCompleteDialog::setCoinLabel(int coins) { UITools::setText(coinLabel, std::to_string(coins)); }

void LevelCompleteDialog::refreshPiggyCoin()
{
    GameData& game = *GameData::getInstance();
    UITools::setText(piggyCountLabel, std::to_string(game.piggyCoin));
    const int capacity = game.getPiggyBankCapacity();
    // 50 coins in a bank of 200 give 25 percent; a capacity of zero gives an empty bar instead of
    // a division by zero.
    UITools::setPercent(piggyBar, capacity > 0 ? game.piggyCoin * 100.f / capacity : 0.f);
}

void LevelCompleteDialog::onShown()
{
    eng::Timeline* timeline = eng::LayoutLoader::createTimeline(kLayout);
    if (timeline && timeline->isAnimationInfoExists("start")) {
        root->runAction(timeline);
        // The end callback is set before play(). The friend waits for "start" to finish while
        // "winning" loops behind it; without such an animation the celebration begins immediately.
        timeline->setAnimationEndCallFunc("start", [this, timeline] {
            timeline->play("winning", true);
            playanimal();
        });
        timeline->play("start", false);
    } else {
        playanimal();
    }
    askForInterstitial();
}

void LevelCompleteDialog::askForInterstitial()
{
    GameData& game = *GameData::getInstance();
    if (!game.canShowIntAd() || game.isNoAds())
        return;
    // Each star adds 0.3 s, so the wait covers the stars' share of the show: 3 stars give 0.9 +
    // 0.2 + 0.3 to 0.8, that is 1.4 to 1.9 s.
    const float wait = 0.3f * level->getStar() + 0.2f + (0.5f * eng::rand_0_1() + 0.3f);
    const int flag = game.topLevel > 30 ? 1 : 0;
    // The delay runs on a child node, so it belongs to the dialog and goes away with it.
    eng::Node* timer = eng::Node::create();
    addChild(timer);
    timer->runAction(eng::Sequence::create(eng::DelayTime::create(wait), eng::CallFunc::create([this, flag] {
        // Tested when the wait is over, not when it begins, so a reward video started in the
        // meantime keeps the interstitial from following it.
        if (!videoStarted)
            AdsControl::delayFullAds(0.f, flag);
    })));
}

void LevelCompleteDialog::playanimal()
{
    // A friend that cannot celebrate (no figure, no "win2") lets the dialog go on at once:
    // its buttons must come, as the back key does nothing here.
    auto goOn = [this] {
        // The animation's end may be reported more than once; the flag lets the rest of the chain
        // start a single time.
        if (_animalDone)
            return;
        _animalDone = true;
        showPiggyEffects();
    };
    // init() is tested first because the skeleton is only looked at once it has succeeded. A
    // figure without the animation is detached again before the chain goes on.
    if (!animal.init(friendIndex, kAnimalScale) ||
        !animal.anim->hasAnimation(gFriendAnimNames[static_cast<int>(FriendAnimType::Win2)])) {
        animal.detach();
        goOn();
        return;
    }
    const eng::Vec2 at = catNode ? catNode->getPosition() : eng::Vec2(360.f, 640.f);
    // The friend's offset is scaled along with the figure, so the smaller figure keeps its place
    // relative to the anchor.
    animal.anim->setPosition(at + gFriendOffsets[friendIndex] * kAnimalScale);
    addChild(animal.anim);
    pro::ScaledLayer::adjustNodeScale(animal.anim, pro::ScaleMode::FIT);
    animal.playAnim(FriendAnimType::Win2, true, [this, goOn] {
        animal.playAnim(FriendAnimType::Standby, true, nullptr, 1.f);
        goOn();
    }, 1.f);
}

void LevelCompleteDialog::showPiggyEffects()
{
    pro::Popup* fill = showPiggy ? MetaRoutes::get().createPiggyFillDialog(kPiggyCoins) : nullptr;
    if (!fill) {
        showLuckyBonusEffects();
        return;
    }
    // The callback is added to the list rather than replacing it, so callbacks the fill dialog
    // already has are kept. The bar is read again on closing, since the stored amount may have
    // changed by then.
    fill->closeCallbacks.push_back([this](int) {
        refreshPiggyCoin();
        showLuckyBonusEffects();
    });
    fill->show(this, kPiggyZ, nullptr);
}

void LevelCompleteDialog::showLuckyBonusEffects()
{
    const bool counted = scene && scene->luckyDayWin;
    // -1 comes back both for a win that did not count and for a count without a box; either way
    // the buttons follow directly.
    const int row = getLuckyBoxRow(counted, GameData::getInstance()->luckyDayWinCount);
    pro::Popup* box = row >= 0 && scene ? MetaRoutes::get().createLuckyDayBox(row, "Lucky Day Reward") : nullptr;
    if (!box) {
        showButtons();
        return;
    }
    // The dialog hides itself while the box is open, which is why the box is shown on the scene:
    // as a child of this dialog it would be hidden too. showButtons() makes the dialog visible
    // again.
    setVisible(false);
    box->closeCallbacks.push_back([this](int) { showButtons(); });
    box->show(scene, getLocalZOrder() + 1, nullptr);
}

void LevelCompleteDialog::showButtons()
{
    setVisible(true);
    setShown(continueButton, true);
    setShown(watchButton, showWatch);
}

void LevelCompleteDialog::onEnter()
{
    pro::Popup::onEnter();
    // Registered only while the dialog is on stage; onExit() and the destructor both clear it, so
    // no result is delivered to a dialog that is gone.
    RewardVideoDispatch::setReceiver(RewardVideoType::CoinDouble, this,
                                     [this](bool rewarded) { onLevelCompleteCoinDouble(rewarded); });
}

void LevelCompleteDialog::onExit()
{
    RewardVideoDispatch::clearReceiver(RewardVideoType::CoinDouble, this);
    pro::Popup::onExit();
}

void LevelCompleteDialog::onLevelCompleteCoinDouble(bool rewarded)
{
    // Results that do not belong to a video started from this dialog are ignored. A video that
    // ended without a reward still pays, but the plain amount.
    if (!videoStarted)
        return;
    acceptBonusCoins(rewarded);
}

void LevelCompleteDialog::acceptBonusCoins(bool doubled)
{
    // One payout: the continue button and a video result that comes after it pay once.
    if (_accepted || isClosing())
        return;
    // Set before anything is granted, so a second call arriving from here on finds the payout
    // taken.
    _accepted = true;
    setEnabled(continueButton, false);
    setEnabled(watchButton, false);
    if (doubled) {
        // The level's own value is doubled, so the label, the grant and the count-up all work with
        // the same number: 40 becomes 80 in each.
        level->bonusCoins *= 2;
        UITools::setText(bonusCoinLabel, std::to_string(level->bonusCoins));
    }
    GameData& game = *GameData::getInstance();
    // Must be read before grant(), as the count-up starts from the old balance.
    _coinsBefore = game.coin;
    Goods coins;
    coins.coins = level->bonusCoins;
    coins.grant("level_up");
    countTime = 0.f;
    flyCoins();
    // From here update() runs each frame and ends by closing the dialog.
    scheduleUpdate();
}

void LevelCompleteDialog::flyCoins()
{
    eng::Node* from = pro::Util::getChildByName(pro::Util::getChildByName(root, "panel"), "img_coin");
    eng::Node* to = pro::Util::getChildByName(pro::Util::getChildByName(root, "btn_coin"), "img_coin");
    // The flight is decoration: without either end no coins fly, while the grant and the count-up
    // go on as usual.
    if (!from || !to)
        return;
    // The two icons sit under different parents, so both positions are brought into the dialog's
    // own space, where the coins are added.
    const eng::Vec2 start = convertToNodeSpace(pro::Util::getWorldPosition(from));
    const eng::Vec2 end = convertToNodeSpace(pro::Util::getWorldPosition(to));
    for (int i = 0; i < kFlyingCoins; ++i) {
        eng::Timeline* spin = nullptr;
        eng::Node* coin = eng::LayoutLoader::createNodeWithTimeline("elems/coin_elm.csb", &spin);
        if (!coin)
            return;
        if (spin) {
            coin->runAction(spin);
            spin->setTimeSpeed(2.f);
            spin->play("animation0", true);
        }
        coin->setScale(kCoinScale);
        coin->setPosition(start);
        // Hidden until its turn comes, or all the coins would lie on the start icon during their
        // delays.
        coin->setVisible(false);
        addChild(coin, kCoinZ);
        if (auto* sparkle = eng::ParticleSystemQuad::create("effects/particles/BombSparkle1.plist")) {
            sparkle->setPositionType(eng::ParticleSystem::PositionType::FREE);
            coin->addChild(sparkle, -1);
        }
        auto* arc = pro::ParabolicSpline1To::create(kCoinFlight, start, end, start.y - 50.f);
        // If no arc can be made, the coin is placed at the target directly and then removed like
        // the others.
        eng::FiniteTimeAction* flight = arc ? static_cast<eng::FiniteTimeAction*>(eng::EaseSineIn::create(arc))
                                            : eng::Place::create(end);
        // Starts are 0.1 s apart after a first 0.2 s: the coin with i = 2 appears at 0.4 s and,
        // with a flight of 0.5 s, lands at 0.9 s. Each coin removes itself at the end.
        coin->runAction(eng::Sequence::create(eng::DelayTime::create(i * 0.1f + 0.2f), eng::Show::create(), flight,
                                              eng::RemoveSelf::create()));
    }
}

void LevelCompleteDialog::update(float dt)
{
    countTime += dt;
    if (countTime + kTimeSlack < kCountTime) {
        // The label climbs by half the bonus per second: with 40 coins, 0.5 s shows 10 more than
        // before. The cast drops fractions.
        setCoinLabel(_coinsBefore + static_cast<int>(countTime * level->bonusCoins * 0.5f));
        return;
    }
    // The last value comes from the real balance, so rounding in the count-up does not remain on
    // screen.
    setCoinLabel(GameData::getInstance()->coin);
    // Updates stop before close(), so a closing dialog does not get here a second time.
    unscheduleUpdate();
    closeReason = CLOSE_REASON_NONE;
    close(nullptr);
}
