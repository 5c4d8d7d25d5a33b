/*
 * Draws the quest rows from the list that AchievementManager holds and sends changes back to it.
 * refresh() replaces the whole set on a new day and passes each filled row to showRow(), which
 * ties the row's buttons to claim() and drawAnew(). A claim reaches drawAnew() when its reward box
 * closes, and drawAnew() ends in refresh(), so the rows follow every replaced quest.
 */
#include "meta/QuestsDialog.h"

#include "meta/DialogTools.h"
#include "meta/OpenRewardDialog.h"

#include "common/ScaledLayer.h"
#include "common/Util.h"
#include "engine/core/Clock.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/Timeline.h"
#include "model/AchievementManager.h"
#include "model/GameData.h"
#include "model/RewardItem.h"

#include <string>

QuestsDialog* QuestsDialog::create() { return eng::createAutoreleased<QuestsDialog>(); }

bool QuestsDialog::init()
{
    manager = AchievementManager::getInstance();
    root = DialogTools::initDialog(this, "scene/QuestDlg.csb", true);
    if (!root)
        return false;
    DialogTools::onPressClose(DialogTools::child(root, "btn_close"), this);
    timeLabel = DialogTools::child(root, "lbl_time");
    refresh();
    schedule([this](float) { updateTime(); }, 1.f, "update_time");
    // Fills the label at once instead of leaving the layout's text until the first tick.
    updateTime();
    return true;
}

void QuestsDialog::updateTime()
{
    const long left = GameData::getInstance()->getAchieveRemainTime();
    DialogTools::setText(timeLabel, pro::Util::getTimeString(static_cast<int>(left), true));
}

void QuestsDialog::refresh()
{
    GameData& game = *GameData::getInstance();
    const time_t now = eng::Clock::now();
    // The day is compared here and not in updateTime(), which changes just the label. Storing
    // today's time after the reset keeps later refreshes of the same day from replacing the quests
    // again.
    if (!pro::Util::isSameDay(game.lastAchieveTime, now)) {
        manager->resetAllTasks(getAchieveTaskFactor());
        game.setLastAchieveTime(now);
    }
    for (int slot = 0; slot < kQuestSlotCount; ++slot) {
        eng::Node* row = DialogTools::child(root, "quest" + std::to_string(slot + 1));
        if (!row)
            continue;
        // The list may hold fewer than three quests (no kind fits a slot): those rows hide.
        row->setVisible(slot < manager->tasks.count);
        if (slot < manager->tasks.count)
            showRow(slot, row);
    }
}

void QuestsDialog::showRow(int slot, eng::Node* row)
{
    const AchievementTask& task = manager->tasks[slot];
    // A quest that was done when loaded is not claimable and therefore shows its "active" part,
    // refresh button included.
    const bool claimable = task.isDone() && !task.doneOnLoad;
    DialogTools::showQuest(row, task, task.progress, task.getScale());
    eng::Node* active = DialogTools::child(row, "active");
    eng::Node* done = DialogTools::child(row, "done");
    if (active)
        active->setVisible(!claimable);
    if (done)
        done->setVisible(claimable);
    // Neither button sounds nor plays the press.
    DialogTools::onClick(done, [this, slot] { claim(slot); });
    if (eng::Node* refreshButton = DialogTools::child(active, "btn_refresh")) {
        refreshButton->setVisible(true);
        DialogTools::onClick(refreshButton, [this, slot] { drawAnew(slot); });
    }

    eng::Node* gift = DialogTools::child(row, "gift");
    if (!gift)
        return;
    // Every refresh() comes through here, so the timeline of the previous pass is stopped before a
    // new one runs on the same gift.
    gift->stopAllActions();
    const std::string file = "elems/quest_gift" + std::to_string(slot + 1) + ".csb";
    if (eng::Timeline* timeline = eng::LayoutLoader::createTimeline(file)) {
        // Under the gift's own tag, where a nested layout keeps its timeline.
        timeline->setTag(gift->getTag());
        gift->runAction(timeline);
        // This asks isDone() alone, so a quest done on load shows an opened gift although its row
        // offers no claim.
        timeline->play(task.isDone() ? "opened" : "closed", false);
    }
}

void QuestsDialog::claim(int slot)
{
    // One box at a time: a second tap before the box covers the list opens nothing.
    if (_claiming || slot >= manager->tasks.count)
        return;
    _claiming = true;
    manager->save();
    OpenRewardDialog* box = OpenRewardDialog::create();
    // Relies on the quest box types following QUEST1 in slot order: slot 2 opens QUEST1 + 2 with
    // the rewards of gQuestBonusItems[2].
    const auto type = static_cast<OpenRewardDialog::TYPE>(OpenRewardDialog::QUEST1 + slot);
    if (!box || !box->initWithRewards(type, kRewardRowSize, gQuestBonusItems[slot])) {
        // Without this reset a box that failed to open would block every later claim in this
        // dialog.
        _claiming = false;
        return;
    }
    DialogTools::setText(box->titleLabel, "Quest Reward");
    // The quest keeps its slot while the box is open; closing the box first frees the claim flag
    // and then replaces the quest.
    box->closeCallbacks.push_back([this, slot](int) {
        _claiming = false;
        drawAnew(slot);
    });
    box->show(this, 3, nullptr);
}

void QuestsDialog::drawAnew(int slot)
{
    // Only this slot is reset, but the refresh() below redraws all rows and, if the day has
    // changed meanwhile, replaces the whole set, this new quest included.
    manager->resetTask(slot, getAchieveTaskFactor());
    GameData::getInstance()->setLastAchieveRefreshTime(eng::Clock::now());
    refresh();
}
