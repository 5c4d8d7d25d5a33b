/*
 * Prepares a Level for play: the start boosters, the friend and the streak gift are written
 * straight into it as the player chooses, so the play listener needs no arguments. initWithLevel
 * clears earlier choices, loads one of two layouts and then binds the items, the friends and the
 * video offer, in that order. The booster listeners in GameData last until the close or the
 * destructor, while the video receiver is held only between onEnter and onExit. A watched video
 * ends in onRewardStartBooster, which selects an item as if the player had picked it, but free.
 */
#include "play/LevelStartDialog.h"

#include <algorithm>
#include <string>
#include <vector>

#include "board/CandyImages.h"
#include "common/Math.h"
#include "common/UITools.h"
#include "common/Util.h"
#include "engine/actions/Actions.h"
#include "engine/core/Random.h"
#include "engine/ui/Widget.h"
#include "model/BoosterManager.h"
#include "model/GameData.h"
#include "model/Level.h"
#include "platform/FirebaseAnalyticsHelper.h"
#include "platform/RewardVideoDispatch.h"
#include "platform/RewardVideoType.h"
#include "platform/TesselBridge.h"
#include "play/BuyBoosterDialog.h"
#include "play/DialogParts.h"

// Repeated entries set the odds: five of the ten are StartRainbow, three StartDoublePlanes and two
// StartLineOrBomb.
const BoosterType LevelStartDialog::kVideoPrizes[kVideoPrizeCount] = {
    BoosterType::StartRainbow,      BoosterType::StartLineOrBomb, BoosterType::StartRainbow,
    BoosterType::StartDoublePlanes, BoosterType::StartRainbow,    BoosterType::StartDoublePlanes,
    BoosterType::StartRainbow,      BoosterType::StartDoublePlanes, BoosterType::StartRainbow,
    BoosterType::StartLineOrBomb,
};

LevelStartDialog* LevelStartDialog::_instance = nullptr;

namespace {

constexpr int kBuyZ = 1;
constexpr int kVideoFromTopLevel = 6;
constexpr int kHighTopLevel = 50;
constexpr float kIconWait = 1.3f;
constexpr float kIconFade = 0.3f;

void setShown(eng::Node* node, bool shown)
{
    if (node)
        node->setVisible(shown);
}

} // namespace

LevelStartDialog::LevelStartDialog() { _instance = this; }

LevelStartDialog::~LevelStartDialog()
{
    // Needed here too for a dialog destroyed without a close: the listeners refer to this dialog's
    // items.
    clearBoosterListeners();
    RewardVideoDispatch::clearReceiver(RewardVideoType::StartBooster, this);
    // A newer dialog may already have taken the pointer, which must then stay.
    if (_instance == this)
        _instance = nullptr;
}

LevelStartDialog* LevelStartDialog::create()
{
    return eng::createAutoreleasedWith<LevelStartDialog>([](LevelStartDialog*) { return true; });
}

bool LevelStartDialog::isVideoOffered(int topLevel, bool hasVideo, int draw)
{
    if (topLevel < kVideoFromTopLevel || !hasVideo)
        return false;
    // A draw of 30 gives no offer at top level 50, where the bound is 25, but does at 51, where it
    // is 50.
    return draw < (topLevel > kHighTopLevel ? 50 : 25);
}

// A streak of 4 gives step 4, a streak of 9 stays at step 6, and 0 is raised to 1.
int LevelStartDialog::getStreakStep(int streak) { return std::clamp(streak, 1, kBundleCount); }

bool LevelStartDialog::initWithLevel(Level* startLevel, bool retry)
{
    if (!startLevel || !initWithMask(true, eng::Color4B(0, 0, 0, 120)))
        return false;
    closeOnBackKey = true;
    level = startLevel;
    // The Level outlives the dialog, so choices from an earlier one are dropped before the items
    // are bound.
    level->clearItemFlags();
    isRetry = retry;
    eng::Node* root = loadLayout();
    if (!root)
        return false;
    pro::Localization::getInstance().registerLocalized(this);

    const bool hard = level->mode == 1;
    if (hard)
        UITools::setPicture(pro::Util::getChildByName(root, "bg"), "images/ui/dlg/bg_02.png");
    setShown(pro::Util::getChildByName(root, "lbl_hard"), hard);
    closeButton = pro::Util::getChildByName(root, "btn_close");
    DialogParts::onPressClose(closeButton, this, CLOSE_REASON_NONE);
    levelLabel = pro::Util::getChildByName(root, "lbl_level");
    // The root's own child: a name search looks there before the video variant's.
    playButton = root->getChildByName("btn_play");

    level->freeStartItem = 0;
    bindItems(root);
    bindFriends(root);
    bindVideo(root);
    // Both play buttons get the text, because bindVideo has just decided which of them is visible.
    for (eng::Node* play : {playButton, videoPlayButton})
        if (retry)
            UITools::setText(pro::Util::getChildByName(play, "label"), "Retry");

    // First of the close steps: the start items' buttons go with the dialog.
    closeCallbacks.insert(closeCallbacks.begin(), [this](int) { clearBoosterListeners(); });
    FirebaseAnalyticsHelper::setCurrentDialog(retry ? "level_retry" : "level_start");
    onLanguageChanged();
    return true;
}

eng::Node* LevelStartDialog::loadLayout()
{
    GameData& game = *GameData::getInstance();
    const int streak = game.getCurWinStreak();
    // The gift belongs to the newest normal level during a streak period; a retry, a challenge or
    // an older level gets the plain layout.
    const bool streakShown = !level->isChallenge && !isRetry && game.isWinStreakPeriodNow() && streak >= 1 &&
                             level->index == game.topLevel;
    eng::Node* root = addRootLayout(streakShown ? "scene/LevelStartDlg2.csb" : "scene/LevelStartDlg.csb");
    // Reset before the early return, so that a step stored by an earlier dialog does not stay in
    // the Level when no streak is shown.
    level->winStreakStep = 0;
    if (!root || !streakShown)
        return root;
    UITools::setText(pro::Util::getChildByName(root, "lbl_streak"), "Streak: " + std::to_string(streak));
    const int step = getStreakStep(streak);
    // One bundle stays visible: a streak of 3 shows "bundle3" and hides the other five, a streak
    // of 8 shows "bundle6".
    for (int n = 1; n <= kBundleCount; ++n)
        setShown(pro::Util::getChildByName(root, ("bundle" + std::to_string(n)).c_str()), n == step);
    level->winStreakStep = step;
    return root;
}

void LevelStartDialog::bindItems(eng::Node* root)
{
    GameData& game = *GameData::getInstance();
    for (int i = 0; i < kItemCount; ++i) {
        const BoosterType type = BoosterManager::getInstance()->getStartItemType(i);
        ItemButton& item = items[i];
        // The layout counts its items from 1, the code from 0: index 0 is "item1".
        item.init(pro::Util::getChildByName(root, ("item" + std::to_string(i + 1)).c_str()), type);
        item.onBuy = [this, type] {
            if (isClosing())
                return;
            BuyBoosterDialog* dialog = BuyBoosterDialog::create();
            if (dialog && dialog->initWithBooster(type, nullptr))
                dialog->show(this, kBuyZ, nullptr);
        };
        // Keeps the Level in step with the button on each change, so nothing has to be collected
        // when play is pressed.
        item.onSelect = [this, i, type](bool selected) {
            level->startItemSelected[i] = selected;
            // A free booster put back is no longer free, nor is it when chosen again.
            if (!selected && level->freeStartItem == static_cast<int>(type)) {
                level->freeStartItem = 0;
                setShown(items[i].freeBadge, false);
            }
        };
        // The listener holds a reference into this dialog's items array, so it must be taken out
        // of GameData before the dialog goes.
        game.boosterListener[static_cast<int>(type)] = [&item] { item.refresh(); };
    }
    _listening = true;
}

// Runs as the first close callback and again from the destructor. The flag makes the second run do
// nothing, so listeners that a newer dialog has set in the meantime survive.
void LevelStartDialog::clearBoosterListeners()
{
    if (!_listening)
        return;
    _listening = false;
    GameData& game = *GameData::getInstance();
    for (int i = 0; i < kItemCount; ++i)
        game.boosterListener[static_cast<int>(BoosterManager::getInstance()->getStartItemType(i))] = nullptr;
}

void LevelStartDialog::bindFriends(eng::Node* root)
{
    GameData& game = *GameData::getInstance();
    friendList.clear();
    const int own = level->realFriendIndex;
    // The level's present friend comes first, whether or not its colour suits, so friendPos 0
    // matches what is shown.
    friendList.add(own);
    const int unlocked = game.getUnlockedFriendCount();
    // With own friend 2, four friends unlocked and a level that makes the colours of 0 and 3, the
    // list becomes 2, 0, 3.
    for (int i = 0; i < unlocked && i < kFriendCount; ++i)
        if (i != own && level->hasGenColor(gFriendCandyColors[i]))
            friendList.add(i);
    friendPos = 0;
    friendItem = pro::Util::getChildByName(root, "friend_item");
    friendSelect.slot = pro::Util::getChildByName(root, "friend");
    showFriend(own);
    for (auto [name, next] : {std::pair{"btn_prev", false}, std::pair{"btn_next", true}}) {
        eng::Node* arrow = pro::Util::getChildByName(root, name);
        setShown(arrow, unlocked != 1);
        // The init capture copies the flag; a structured binding cannot be captured directly
        // before C++20.
        DialogParts::onPress(arrow, this, [this, next = next] { onFriendSelect(next); });
    }
}

void LevelStartDialog::showFriend(int friendIndex)
{
    friendSelect.init(friendSelect.slot, friendIndex);
    // An index outside the friend tables leaves the picture of the special as it is.
    if (friendIndex >= 0 && friendIndex < kFriendCount) {
        CandyKind special;
        special.type = gFriendCandyTypes[friendIndex];
        UITools::setPicture(friendItem, getDefaultCandySpriteFrameName(special));
    }
}

void LevelStartDialog::onFriendSelect(bool next)
{
    // With one friend in the list the arrows have nowhere to go.
    if (friendList.count <= 1)
        return;
    // Going back adds count - 1 instead of subtracting 1, which keeps the value from turning
    // negative: in a list of 3, position 0 goes to (0 + 2) % 3 = 2.
    friendPos = (friendPos + (next ? 1 : friendList.count - 1)) % friendList.count;
    level->setRealFriendIndex(friendList[friendPos]);
    showFriend(friendList[friendPos]);
}

void LevelStartDialog::bindVideo(eng::Node* root)
{
    videoNode = pro::Util::getChildByName(root, "nodeVideoStart");
    videoPlayButton = pro::Util::getChildByName(videoNode, "btn_play");
    watchButton = pro::Util::getChildByName(videoNode, "btn_play_video");
    const int top = GameData::getInstance()->topLevel;
    bool offered = false;
    // The draw is made once per dialog, and the ad service is asked only from top level 6 on.
    if (top >= kVideoFromTopLevel && TesselBridge::hasRewardVideoAds())
        offered = isVideoOffered(top, true, eng::random(0, 100));
    // The two play buttons exclude each other: the video node brings its own, so the root's is
    // hidden with an offer.
    setShown(playButton, !offered);
    setShown(videoNode, offered);
    UITools::replayOwnTimeline(pro::Util::getChildByName(watchButton, "Video"));
    cycleVideoIcon(pro::Util::getChildByName(pro::Util::getChildByName(watchButton, "imgbg"), "icon"));
    auto* watch = dynamic_cast<eng::ui::Widget*>(watchButton);
    UITools::onClick(watch, [this] { onWatch(); });
}

void LevelStartDialog::cycleVideoIcon(eng::Node* icon)
{
    if (!icon)
        return;
    std::vector<eng::FiniteTimeAction*> steps;
    for (int i = 0; i < kItemCount; ++i) {
        const char* picture =
            BoosterManager::getInstance()->getItemImageFilename(BoosterManager::getInstance()->getStartItemType(i));
        steps.push_back(eng::DelayTime::create(kIconWait));
        steps.push_back(eng::FadeOut::create(kIconFade));
        steps.push_back(eng::CallFunc::create([icon, picture] { UITools::setPicture(icon, picture); }));
        steps.push_back(eng::FadeIn::create(kIconFade));
    }
    icon->runAction(eng::RepeatForever::create(eng::Sequence::create(steps)));
}

void LevelStartDialog::onWatch()
{
    if (isClosing() || _videoRequested)
        return;
    auto* watch = dynamic_cast<eng::ui::Widget*>(watchButton);
    eng::Node* iconBg = pro::Util::getChildByName(watchButton, "imgbg");
    // Ends the endless picture cycle before its background is hidden.
    if (eng::Node* icon = pro::Util::getChildByName(iconBg, "icon"))
        icon->stopAllActions();
    setShown(iconBg, false);
    FirebaseAnalyticsHelper::clickButton("dlg_levelstart_watchad");
    UITools::pressButton(watch, [this, watch] {
        // Checked again, as the dialog may have begun to close since the press.
        if (isClosing())
            return;
        // Set before the video is asked for, so that a result delivered during that very call is
        // still accepted.
        _videoRequested = true;
        TesselBridge::showRewardVideoAds(RewardVideoType::StartBooster);
        watch->setEnabled(false);
    });
}

void LevelStartDialog::onEnter()
{
    pro::Popup::onEnter();
    RewardVideoDispatch::setReceiver(RewardVideoType::StartBooster, this, [this](bool) { onRewardStartBooster(); });
}

void LevelStartDialog::onExit()
{
    // Once out of the scene the dialog must not be called with a result any more.
    RewardVideoDispatch::clearReceiver(RewardVideoType::StartBooster, this);
    pro::Popup::onExit();
}

void LevelStartDialog::onRewardStartBooster()
{
    // One booster for the one video this dialog asked for, while it is still open.
    if (!_videoRequested || isClosing())
        return;
    // Cleared before the grant, so a repeated result for the same video gives nothing.
    _videoRequested = false;
    const BoosterType type = kVideoPrizes[pro::Math::random(2000) % kVideoPrizeCount];
    const int i = BoosterManager::getInstance()->getStartItemIndex(type);
    if (i < 0 || i >= kItemCount)
        return;
    ItemButton& item = items[i];
    // A button that shows its plus badge is not switched to selected; the Level gets the choice
    // directly below in either case.
    if (!(item.plusBadge && item.plusBadge->isVisible()))
        item.setSelected(true);
    setShown(item.freeBadge, true);
    level->startItemSelected[i] = true;
    // The item's onSelect compares against this type and takes the free mark away if the player
    // puts the booster back.
    level->freeStartItem = static_cast<int>(type);
}

// Wires both play buttons alike, as either may be the visible one. The listener is copied into
// each handler.
void LevelStartDialog::setOnPlayListener(const std::function<void()>& listener)
{
    for (eng::Node* play : {playButton, videoPlayButton}) {
        auto* widget = dynamic_cast<eng::ui::Widget*>(play);
        UITools::onClick(widget, [this, widget, listener] {
            if (isClosing())
                return;
            FirebaseAnalyticsHelper::clickButton("dlg_levelstart_play");
            UITools::pressButton(widget, [this, listener] {
                // A second press that was under way when the first one closed the dialog must not
                // start the level twice.
                if (isClosing())
                    return;
                // Set before close, which reports the reason to the close callbacks.
                closeReason = CLOSE_REASON_PLAY;
                close(nullptr);
                if (listener)
                    listener();
            });
        });
    }
}

void LevelStartDialog::onLanguageChanged()
{
    // Without a level there is no number to show; initWithLevel calls this once the label is
    // bound.
    if (!level)
        return;
    const std::string text = level->isChallenge ? "Challenge " + std::to_string(level->getChallengeIndex())
                                                : "Level " + std::to_string(level->index);
    UITools::setText(levelLabel, text);
}
