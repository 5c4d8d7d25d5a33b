/*
 * Counts one quest's bar up from its checkpoint to its progress. initWithQuest() draws the
 * starting state and sets the closing rules, onShow() starts the timer, and advance() looks the
 * quest up again at each tick and draws the next step.
 */
#include "meta/QuestNotifyDialog.h"

#include "meta/DialogTools.h"

#include "engine/layout/LayoutLoader.h"
#include "model/AchievementManager.h"

namespace {

constexpr float kFirstStepDelay = 0.5f;
constexpr float kStepInterval = 0.12f;
constexpr float kShownFor = 2.f;

const AchievementTask* taskAt(int slot)
{
    const auto& tasks = AchievementManager::getInstance()->tasks;
    return slot >= 0 && slot < tasks.count ? &tasks[slot] : nullptr;
}

} // namespace

QuestNotifyDialog* QuestNotifyDialog::create() { return eng::createAutoreleased<QuestNotifyDialog>(); }

bool QuestNotifyDialog::initWithQuest(int index)
{
    const AchievementTask* task = taskAt(index);
    if (!task || !initWithMask(false, eng::Color4B(0, 0, 0, 120)))
        return false;
    closeOnBackKey = true;
    closeOnTouchOutside = true;
    autoClose = true;
    autoCloseDelay = kShownFor;
    eng::Node* root = eng::LayoutLoader::createNode("scene/QuestNotify.csb");
    if (!root)
        return false;
    addChild(root);
    questIndex = index;
    step = 0;
    _bar = DialogTools::child(root, "quest_bar");
    DialogTools::showQuest(_bar, *task, task->checkpoint, 1.f);
    DialogTools::showOwnGift(_bar, index + 1);
    return true;
}

void QuestNotifyDialog::onShow()
{
    InPlacePopup::onShow();
    // Step 20 would fall at 0.5 + 19 * 0.12 = 2.78 s, later than the 2 s close.
    schedule([this](float) { advance(); }, kStepInterval, kSteps - 1, kFirstStepDelay, "advance");
}

void QuestNotifyDialog::advance()
{
    const AchievementTask* task = taskAt(questIndex);
    // A quest that has left the list ends the timer, and so does a count of zero, which would be a
    // divisor below.
    if (!task || task->count <= 0) {
        unschedule("advance");
        return;
    }
    const int k = step + 1;
    step = k;
    const int n = task->count;
    const int c = task->checkpoint;
    const int gain = task->progress - c;
    const float percent = c * 100.f / n + gain * 100.f / n / kSteps * k;
    // With n 50, checkpoint 10 and progress 30, step 5 gives 20 + 2 * 5 = 30 percent and the count
    // 10 + 5 * 20 / 20 = 15. Multiplying before the integer division matters: a gain of 3 divided
    // first would stay 0.
    DialogTools::showQuestProgress(_bar, percent, c + k * gain / kSteps, n);
}
