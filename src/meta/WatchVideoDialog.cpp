#include "meta/WatchVideoDialog.h"

#include "meta/DialogTools.h"
#include "meta/MapHooks.h"
#include "meta/RewardFlight.h"

#include "common/ParabolicSpline1To.h"
#include "common/ScaledLayer.h"
#include "common/Util.h"
#include "engine/actions/ActionEase.h"
#include "engine/core/Clock.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "model/GameData.h"
#include "model/Goods.h"
#include "platform/FirebaseAnalyticsHelper.h"
#include "platform/RewardVideoDispatch.h"
#include "platform/RewardVideoType.h"
#include "platform/TesselBridge.h"

#include <algorithm>

namespace {

constexpr float kCoinsPerSecond = 50.f;
constexpr float kFlightTime = 0.5f;
constexpr float kFlightDip = 50.f;
constexpr int kFlyingCoinZ = 10;
// Float sums of frame times fall a hair short of the second they make up.
constexpr float kTimeSlack = 1e-4f;

} // namespace

WatchVideoDialog* WatchVideoDialog::_instance = nullptr;

WatchVideoDialog* WatchVideoDialog::create() { return eng::createAutoreleased<WatchVideoDialog>(); }

WatchVideoDialog::WatchVideoDialog() { _instance = this; }

WatchVideoDialog::~WatchVideoDialog()
{
    RewardVideoDispatch::clearReceiver(RewardVideoType::Coin, this);
    if (_instance == this)
        _instance = nullptr;
}

bool WatchVideoDialog::initWithScene(LevelSelectScene* map)
{
    scene = map;
    _root = DialogTools::initDialog(this, "scene/WatchVideoDlg.csb", true);
    if (!_root)
        return false;
    DialogTools::restartTitleLeaf(_root);
    DialogTools::onPressClose(DialogTools::child(_root, "btn_close"), this);
    DialogTools::setText(DialogTools::child(_root, "lbl_coin"), pro::Util::getString(kRewardCoins));
    coinIcon = DialogTools::child(_root, "img_coin");
    watchButton = dynamic_cast<eng::ui::Button*>(DialogTools::child(_root, "btn_watch"));
    DialogTools::onPress(watchButton, [this] {
        _videoRequested = true;
        TesselBridge::showRewardVideoAds(RewardVideoType::Coin);
    });
    FirebaseAnalyticsHelper::setCurrentDialog("watchvideo");
    return true;
}

void WatchVideoDialog::onEnter()
{
    pro::Popup::onEnter();
    RewardVideoDispatch::setReceiver(RewardVideoType::Coin, this, [this](bool) { onRewardVideoCoin(); });
}

void WatchVideoDialog::onExit()
{
    RewardVideoDispatch::clearReceiver(RewardVideoType::Coin, this);
    pro::Popup::onExit();
}

void WatchVideoDialog::onRewardVideoCoin()
{
    // Only a video this dialog asked for pays here: an answer to one asked for by a dialog that
    // went while it played is not this dialog's.
    if (_videoRequested)
        acceptCoins();
}

void WatchVideoDialog::acceptCoins()
{
    if (_accepted)
        return;
    _accepted = true;
    // The coins, the video's time and the day's play are one commit: a dialog closed or a game
    // killed during the count-in keeps all three, so neither the coins nor the daily cap and the
    // wait before the next video can be had without the other.
    Goods reward;
    reward.coins = kRewardCoins;
    reward.grant("video", [] {
        GameData& game = *GameData::getInstance();
        game.setLastWatchVideoTime(eng::Clock::now());
        game.setTodayAdsClick();
    });
    if (MapHooks::refreshVideo)
        MapHooks::refreshVideo();

    closeOnBackKey = false;
    if (watchButton)
        watchButton->setEnabled(false);
    countElapsed = 0.f;
    coinsLeft = kRewardCoins;
    showCounter();
    flyCoins();
    scheduleUpdate();
}

void WatchVideoDialog::flyCoins()
{
    const eng::Vec2 from = coinIcon ? DialogTools::positionIn(this, coinIcon) : eng::Vec2(360.f, 640.f);
    const eng::Vec2 to = convertToNodeSpace(RewardFlight::targetInWorld(RewardFlight::Target::Coins));
    auto* arc = pro::ParabolicSpline1To::create(kFlightTime, from, to, from.y - kFlightDip);
    const auto coins = DialogTools::sendCoins(
        this, "images/ui/dlg/img_coin_big.png", kFlyingCoins, from, to,
        arc ? eng::EaseSineIn::create(arc) : nullptr, [](int) { return kFlyingCoinZ; },
        [](int, eng::Node* coin) { coin->removeFromParent(); });
    for (eng::Node* coin : coins) {
        // A sparkle trail: the particles stay where the coin left them.
        auto* trail = eng::ParticleSystemQuad::create("effects/particles/BombSparkle.plist");
        if (!trail)
            continue;
        const eng::Size size = coin->getContentSize();
        trail->setPosition(size.width / 2.f, size.height / 2.f);
        trail->setPositionType(eng::ParticleSystem::PositionType::FREE);
        coin->addChild(trail, -1);
    }
}

void WatchVideoDialog::update(float dt)
{
    countElapsed += dt;
    if (countElapsed + kTimeSlack < kCountInTime) {
        const int shown = std::min(coinsLeft, static_cast<int>(countElapsed * kCoinsPerSecond));
        coinsLeft -= shown;
        showCounter();
        return;
    }
    coinsLeft = 0;
    showCounter();
    unscheduleUpdate();
    close(nullptr);
}

void WatchVideoDialog::showCounter()
{
    eng::Node* counter = MapHooks::coinCounter ? MapHooks::coinCounter() : nullptr;
    DialogTools::setText(counter, pro::Util::getString(GameData::getInstance()->coin - coinsLeft));
}

void WatchVideoDialog::onClose()
{
    if (_accepted && coinsLeft > 0) {
        coinsLeft = 0;
        showCounter();
    }
    pro::Popup::onClose();
}
