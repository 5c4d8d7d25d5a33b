/*
 * Shows a closed box of rewards, reveals them by a timeline and hands them out on one press.
 * initWithRewards filters the items, loads the layout and calls initUI, which picks the
 * arrangement made for that number of rewards and the bar that fits the box type. The open button
 * starts the timeline, whose "show" events make nodes visible through onFrameEvent. The OK button
 * leads to acceptRewards, which grants first and animates afterwards. The list and the reward
 * nodes share their indices: nodes[i] displays rewards[i].
 */
#include "meta/OpenRewardDialog.h"

#include "meta/DialogTools.h"

#include "common/SoundManager.h"
#include "common/Util.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/Timeline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "model/AchievementManager.h"
#include "model/GameData.h"
#include "model/Goods.h"

#include <algorithm>
#include <string>

namespace {

const char* const kLayout = "scene/OpenRewardDlg.csb";
constexpr int kOpenSound = 92;
constexpr float kFlightTime = 0.6f;
// Longer than the 0.6 seconds given to the flights, so the dialog does not start closing before
// that time is up.
constexpr float kCloseDelay = 1.f;

} // namespace

OpenRewardDialog* OpenRewardDialog::create() { return eng::createAutoreleased<OpenRewardDialog>(); }

bool OpenRewardDialog::initWithRewards(TYPE boxType, int count, const RewardItem* items)
{
    if (!initWithMask(true, eng::Color4B(0, 0, 0, 230)))
        return false;
    // The rewards are granted only through the OK button, so the back key must not close the box
    // before that.
    closeOnBackKey = false;
    type = boxType;
    rewards.clear();
    // The limit of five applies before the filter, so a sixth entry never replaces a dropped one.
    // Kept items move together: a reward, an empty entry and a reward give a count of 2. Null
    // items leave the list empty.
    for (int i = 0; items && i < std::min(count, kMaxRewards); ++i)
        if (items[i].isReward())
            rewards.add(items[i]);

    root = eng::LayoutLoader::createNode(kLayout);
    if (!root)
        return false;
    addChild(root);
    titleLabel = DialogTools::child(root, "lbl_title");
    openButton = dynamic_cast<eng::ui::Button*>(DialogTools::child(root, "btn_open"));
    okButton = dynamic_cast<eng::ui::Button*>(DialogTools::child(root, "btn_ok"));
    DialogTools::onClick(openButton, [this] {
        pro::SoundManager::playEffectSound(0);
        openButton->setVisible(false);
        openRewards();
    });
    DialogTools::onClick(okButton, [this] {
        // One press grants: the button stays live after its press animation.
        if (_okPressed)
            return;
        _okPressed = true;
        DialogTools::press(okButton, [this] { acceptRewards(); });
    });
    // Hidden at first, so that a box still closed cannot be accepted.
    if (okButton)
        okButton->setVisible(false);
    initUI();
    return true;
}

void OpenRewardDialog::initUI()
{
    for (int n = 1; n <= kMaxRewards; ++n) {
        eng::Node* arrangement = DialogTools::child(root, "n=" + std::to_string(n));
        if (!arrangement)
            continue;
        // Exactly the arrangement matching the count is shown: 3 rewards show "n=3" and fill its
        // "item1" to "item3". With no rewards every arrangement is hidden.
        const bool shown = n == rewards.count;
        arrangement->setVisible(shown);
        if (!shown)
            continue;
        for (int i = 0; i < n; ++i)
            nodes[i].init(DialogTools::child(arrangement, "item" + std::to_string(i + 1)), rewards[i]);
    }
    if (type == LUCKY_DAY)
        initLuckyBar();
    else
        initQuestBar();
}

void OpenRewardDialog::initQuestBar()
{
    if (eng::Node* lucky = DialogTools::child(root, "lucky_bar"))
        lucky->setVisible(false);
    eng::Node* bar = DialogTools::child(root, "quest_bar");
    if (!bar)
        return;
    bar->setVisible(true);
    // Quest types count from 1 and tasks from 0, so QUEST2 reads tasks[1]. A type without a task
    // leaves the bar unfilled.
    const int slot = static_cast<int>(type) - 1;
    const auto& tasks = AchievementManager::getInstance()->tasks;
    if (slot < 0 || slot >= tasks.count)
        return;
    DialogTools::showQuest(bar, tasks[slot], tasks[slot].progress, 1.f);
    DialogTools::showOwnGift(bar, static_cast<int>(type));
}

void OpenRewardDialog::initLuckyBar()
{
    if (eng::Node* quest = DialogTools::child(root, "quest_bar"))
        quest->setVisible(false);
    DialogTools::showLuckyDayProgress(DialogTools::child(root, "lucky_bar"));
}

void OpenRewardDialog::openRewards()
{
    eng::Timeline* timeline = eng::LayoutLoader::createTimeline(kLayout);
    if (timeline) {
        timeline->setFrameEventCallFunc([this](const eng::FrameEvent& event) { onFrameEvent(event); });
        root->runAction(timeline);
        timeline->play("open_box", false);
    }
    pro::SoundManager::playEffectSound(kOpenSound);
}

void OpenRewardDialog::onFrameEvent(const eng::FrameEvent& event)
{
    if (event.name != "show" || !event.node)
        return;
    // The particles are restarted here so that their effect begins when the node appears.
    if (auto* particles = dynamic_cast<eng::ParticleSystem*>(event.node))
        particles->resetSystem();
    event.node->setVisible(true);
}

void OpenRewardDialog::acceptRewards()
{
    // The method is public, so it guards itself as well as relying on the button's flag.
    if (_accepted)
        return;
    _accepted = true;
    Goods goods;
    for (const RewardItem& item : rewards)
        goods.addReward(item);
    goods.grant("bonus", alsoStoreWithRewards);
    // The goods are already granted at this point; the flights only illustrate it.
    for (int i = 0; i < rewards.count; ++i)
        nodes[i].playGetAnimation(kFlightTime, nullptr);
    scheduleOnce([this](float) { close(nullptr); }, kCloseDelay, "close");
}
