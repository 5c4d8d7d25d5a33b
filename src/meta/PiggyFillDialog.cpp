/*
 * Pours the coins won into the piggy bank, storing them as they land. initWithCount prepares the
 * view, and the first entry into the scene sends the coins and schedules the close. Each landing
 * goes through land, which adds a share to the saved bank and refreshes the view. Once
 * refreshPiggyCoin finds the bank full it sets isFull, and coins landing after that bounce away
 * without being stored.
 */
#include "meta/PiggyFillDialog.h"

#include "meta/DialogTools.h"

#include "common/Math.h"
#include "common/ParabolicSpline1To.h"
#include "common/SoundManager.h"
#include "common/Util.h"
#include "engine/actions/Actions.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/Timeline.h"
#include "model/GameData.h"

#include <string>

namespace {

constexpr int kFullAnimationTag = 1002;
constexpr int kLandingSound = 90;
constexpr int kBounceSound = 91;
// Counted from the moment the coins are sent. A share is stored only when its coin lands, so a
// longer flight needs a longer delay here.
constexpr float kCloseAfter = 2.f;

} // namespace

PiggyFillDialog* PiggyFillDialog::create() { return eng::createAutoreleased<PiggyFillDialog>(); }

bool PiggyFillDialog::initWithCount(int coins)
{
    if (!initWithMask(true, eng::Color4B(0, 0, 0, 120)))
        return false;
    closeOnBackKey = false;
    isFull = false;
    count = coins;
    root = eng::LayoutLoader::createNode("scene/PiggyFillDlg.csb");
    if (!root)
        return false;
    addChild(root);
    piggy = DialogTools::child(root, "piggy");
    progressLabel = DialogTools::child(root, "lbl_prog");
    progressBar = DialogTools::child(root, "prog_bar");
    coinFrom = DialogTools::child(root, "coin_0");
    coinTo = DialogTools::child(root, "coin_1");
    // The markers only give the start and the end of the flight; hidden nodes keep their
    // positions.
    for (eng::Node* marker : {coinFrom, coinTo})
        if (marker)
            marker->setVisible(false);
    // A bank that is full already sets isFull here, before any coin flies, so then every coin
    // bounces off.
    refreshPiggyCoin();
    return true;
}

void PiggyFillDialog::refreshPiggyCoin()
{
    GameData& game = *GameData::getInstance();
    const int capacity = game.getPiggyBankCapacity();
    DialogTools::setText(progressLabel, std::to_string(game.piggyCoin) + "/" + std::to_string(capacity));
    DialogTools::setPercent(progressBar, capacity > 0 ? game.piggyCoin * 100.f / capacity : 0.f);
    if (game.piggyCoin < capacity)
        return;
    isFull = true;
    // The tag finds an animation still running, so a further refresh does not start a second one
    // over it.
    if (!piggy || piggy->getActionByTag(kFullAnimationTag))
        return;
    if (eng::Timeline* full = eng::LayoutLoader::createTimeline("elems/piggy.csb")) {
        full->setTag(kFullAnimationTag);
        piggy->runAction(full);
        full->play("full", false);
    }
}

void PiggyFillDialog::onEnterTransitionDidFinish()
{
    // The layer's own hook only: a fill dialog lets keys and touches through.
    eng::Layer::onEnterTransitionDidFinish();
    // The layer can enter a scene again; the coins and the close belong to the first time only.
    if (_started)
        return;
    _started = true;
    const eng::Vec2 from = coinFrom ? coinFrom->getPosition() : eng::Vec2::ZERO;
    // Without an end marker the coins land where they start, and their shares are still stored.
    const eng::Vec2 to = coinTo ? coinTo->getPosition() : from;
    DialogTools::sendCoins(root, "images/ui/dlg/img_coin_big.png", kCoins, from, to,
                           pro::ParabolicSpline1To::create(0.5f, from, to, to.y + 50.f),
                           [](int i) { return 100 - i; }, [this](int i, eng::Node* coin) { land(i, coin); });
    scheduleOnce([this](float) { close(nullptr); }, kCloseAfter, "close");
}

void PiggyFillDialog::land(int coin, eng::Node* sprite)
{
    if (isFull) {
        bounceOff(sprite);
        return;
    }
    pro::SoundManager::playEffectSound(kLandingSound);
    sprite->removeFromParent();
    // The division drops a remainder, which the last coin brings. If kCoins were 5, a count of 23
    // would give four coins of 4 and a last one of 7.
    const int share = count / kCoins;
    GameData::getInstance()->plusPiggyCoin(coin == kCoins - 1 ? count - share * (kCoins - 1) : share);
    // This may set isFull, which decides how the next coin is treated.
    refreshPiggyCoin();
}

void PiggyFillDialog::bounceOff(eng::Node* sprite)
{
    pro::SoundManager::playEffectSound(kBounceSound);
    const eng::Vec2 at = sprite->getPosition();
    const float reach = pro::Math::random(120.f, 140.f);
    // A coin toss picks the side. From (300, 500) with a reach of 130, the left side and a drop of
    // -95, the sprite ends at (170, 405).
    const float side = pro::Math::random() ? 1.f : -1.f;
    const float drop = pro::Math::random(-100.f, -90.f);
    const eng::Vec2 away(at.x + reach * side, at.y + drop);
    auto* bounce = pro::ParabolicSpline1To::create(0.15f, at, away, at.y + 45.f);
    // Without an arc the sprite is removed at once, since no action would remove it later.
    if (!bounce) {
        sprite->removeFromParent();
        return;
    }
    sprite->runAction(eng::Sequence::create(bounce, eng::RemoveSelf::create()));
}
