// The level scene's character and bonus coins, its built-in effects, and the services the board
// layer asks of it.

#include "play/GamePlayScene.h"

#include <string>

#include "common/Popup.h"
#include "common/UITools.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/Timeline.h"
#include "model/Level.h"
#include "play/LevelEndGoalsDialog.h"
#include "play/LevelStartGoalsDialog.h"
#include "play/MatchGameLayer.h"
#include "play/TutorialDialog.h"
#include "play/TutorialManager.h"

// ---- character and bonus coins --------------------------------------------------------------

void GamePlayScene::showCharacter(bool show)
{
    // Without a character node nothing happens at all, so a scene lacking one can still call this
    // freely.
    if (!character)
        return;
    if (!show) {
        if (characterTimeline)
            characterTimeline->play("hide", false);
        return;
    }
    character->setVisible(true);
    // The timeline is created on the first show and then kept, so "show" plays once; later calls
    // only make the node visible and refresh the label. If creation fails, the pointer stays null
    // and the next show tries again.
    if (!characterTimeline) {
        characterTimeline = eng::LayoutLoader::createTimeline("scene/character.csb");
        if (characterTimeline) {
            character->runAction(characterTimeline.get());
            characterTimeline->play("show", false);
        }
    }
    refreshCoinLabel();
}

void GamePlayScene::refreshCoinLabel() { UITools::setText(coinLabel, std::to_string(level->bonusCoins)); }

void GamePlayScene::onPlusBonusCoin(int n, bool counted)
{
    // The amount and the item count move separately: a counted call with n = 5 adds 5 to
    // bonusCoins but only 1 to bonusItems. The label is refreshed here as well because
    // playCharacterAnimation() returns early when there is no character.
    level->bonusCoins += n;
    refreshCoinLabel();
    if (counted)
        level->bonusItems += 1;
    playCharacterAnimation();
}

void GamePlayScene::playCharacterAnimation()
{
    if (!character)
        return;
    // A coin may arrive before the character was ever shown, so it is brought in here first.
    if (!character->isVisible() || !characterTimeline)
        showCharacter(true);
    refreshCoinLabel();
    // "idle" starts only when nothing else is playing; coins in quick succession therefore neither
    // restart it nor cut off the "show" entrance.
    if (characterTimeline && !characterTimeline->isPlaying())
        characterTimeline->play("idle", false);
}

void GamePlayScene::onStartBonusTime()
{
    if (skipButton)
        skipButton->setVisible(true);
    if (bottomBar)
        bottomBar->setVisible(false);
    showCharacter(true);
}

void GamePlayScene::onEndBonusTime()
{
    // Only the skip button is put back; the bottom bar hidden by onStartBonusTime() stays hidden
    // and the character stays as it is.
    if (skipButton)
        skipButton->setVisible(false);
}

// ---- effects and dialogs --------------------------------------------------------------------

void GamePlayScene::showBuiltinEffect(const char* name, bool loop, const std::function<void()>& done)
{
    // An effect that cannot play counts as finished: `done` runs at once, so a caller that waits
    // for it still goes on.
    if (!name || !effectsTimeline || !effectsTimeline->isAnimationInfoExists(name)) {
        if (done)
            done();
        return;
    }
    // End callbacks are kept on the timeline by animation name, so a play without `done` must
    // clear the one left by an earlier play, or that would run again.
    if (done)
        effectsTimeline->setAnimationEndCallFunc(name, done);
    else
        effectsTimeline->clearAnimationEndCallFunc(name);
    effectsTimeline->play(name, loop);
}

void GamePlayScene::showPopup(pro::Popup* popup)
{
    if (popup)
        popup->show(this, kPopupZ, nullptr);
}

namespace {

// Shows a banner that closes by itself; `closed` runs once it has (at once without a banner).
void showBanner(GamePlayScene& scene, pro::Popup* banner, bool built, const std::function<void()>& closed)
{
    if (!banner || !built) {
        if (closed)
            closed();
        return;
    }
    // The assignment replaces any callbacks already in the list. It has to come before the popup
    // is shown, as a goals banner may close as soon as it appears. `closed` is captured by value
    // because the caller's reference may be gone by then.
    banner->closeCallbacks = {[closed](int) {
        if (closed)
            closed();
    }};
    scene.showPopup(banner);
}

} // namespace

void GamePlayScene::showStartGoals(const std::function<void()>& closed)
{
    LevelStartGoalsDialog* banner = LevelStartGoalsDialog::create();
    // A banner that was not created or failed to initialise arrives as built = false, and `closed`
    // then runs straight away.
    showBanner(*this, banner, banner && banner->initWithLevel(level), closed);
}

void GamePlayScene::showEndGoals(const std::function<void()>& closed)
{
    LevelEndGoalsDialog* banner = LevelEndGoalsDialog::create();
    showBanner(*this, banner, banner && banner->initWithLevel(level), closed);
}

void GamePlayScene::showTutorialStep(TutorialInfo* step)
{
    TutorialDialog* dialog = TutorialDialog::create();
    // Needs the board layer as well as a dialog that accepts the step; otherwise no popup appears
    // and the caller gets no sign of it.
    if (dialog && matchLayer && dialog->initWithInfo(step, matchLayer))
        showPopup(dialog);
}

void GamePlayScene::closeTutorialStep()
{
    // The open dialog is found through TutorialManager, not through a member of the scene; with
    // none open this does nothing.
    if (TutorialDialog* dialog = TutorialManager::_curDlg) {
        dialog->closeReason = pro::Popup::CLOSE_REASON_NONE;
        dialog->close(nullptr);
    }
}

// ---- the board layer's services -------------------------------------------------------------

eng::Node* GamePlayScene::getTargetIcon(int index)
{
    // Only 0 and 1 are valid; any other index gives null, which callers must expect.
    return index >= 0 && index < 2 ? targetBar.targetIcons[index] : nullptr;
}

eng::Vec2 GamePlayScene::getFriendShotOffset(int friendIndex)
{
    // An index outside the table gives a zero offset instead of a read past its end.
    return friendIndex >= 0 && friendIndex < kFriendCount ? gFriendShotOffsets[friendIndex] : eng::Vec2::ZERO;
}

void GamePlayScene::playFriendAnimation(FriendAnimType type, const std::function<void()>& done)
{
    targetBar.playFriendAnimation(type, done);
}
