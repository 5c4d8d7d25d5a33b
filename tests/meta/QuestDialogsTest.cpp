// The quest list and the quest toast, by touches.

#include "MetaFixture.h"
#include "meta/OpenRewardDialog.h"
#include "meta/QuestNotifyDialog.h"
#include "meta/QuestsDialog.h"

#include "engine/layout/Timeline.h"
#include "engine/render/Sprite.h"
#include "engine/ui/LoadingBar.h"
#include "model/AchievementManager.h"

#include <string>
#include <vector>

namespace {

// The quests live in the AchievementManager singleton, which outlasts a single test, so the list
// is emptied on both sides of each one. Tests write the quests first and open a dialog afterwards,
// then compare the rows with the same shared list.
class QuestDialogsTest : public MetaFixture {
protected:
    void SetUp() override
    {
        MetaFixture::SetUp();
        game().storeTopLevel(60);
        tasks().clear();
    }
    void TearDown() override
    {
        tasks().clear();
        MetaFixture::TearDown();
    }
    static pro::List<AchievementTask>& tasks() { return AchievementManager::getInstance()->tasks; }
    // Today's quests, as the map or an earlier opening drew them.
    static void todaysQuests(std::vector<AchievementTask> list)
    {
        // The entries read id, count, checkpoint, progress and whether the quest was already done
        // at load. For example {27, 30, 6, 12, false} shows as 12/30 in the list, and a toast for
        // {7, 50, 10, 30, false} starts at its checkpoint, 10/50.
        tasks().clear();
        for (const AchievementTask& t : list)
            tasks().add(t);
        // Marks the list as drawn today. With an older time, opening the list would replace the
        // seeded quests with new ones.
        game().setLastAchieveTime(kNow);
    }
    QuestsDialog* openList() { return showMade(QuestsDialog::create()); }
    // Slots count from 0 as in tasks(), while the layout names its rows from 1: slot 2 is
    // "quest3".
    static eng::Node* row(QuestsDialog* list, int slot)
    {
        return find(list->root, ("quest" + std::to_string(slot + 1)).c_str());
    }
    // Both halves matter, since a row holds the two nodes side by side: "done" has to show and
    // "active" has to be hidden.
    static bool claimable(QuestsDialog* list, int slot)
    {
        return find(row(list, slot), "done")->isVisible() && !find(row(list, slot), "active")->isVisible();
    }
    static float percentOf(eng::Node* bar) { return dynamic_cast<eng::ui::LoadingBar*>(bar)->getPercent(); }
    // The box the list opened on itself, or null.
    static OpenRewardDialog* boxOn(QuestsDialog* list)
    {
        // The box is added to the dialog itself and not to its root node, so the direct children
        // of the list are searched.
        for (eng::Node* child : list->getChildren())
            if (auto* box = dynamic_cast<OpenRewardDialog*>(child))
                return box;
        return nullptr;
    }
};

TEST_F(QuestDialogsTest, ClaimableOnlyWhenDoneSinceTheQuestsWereLoaded)
{
    // One quest of each kind: completed since loading, already complete when loaded, and
    // unfinished.
    todaysQuests({{1, 50, 50, 50, false}, {7, 40, 40, 40, true}, {27, 30, 6, 12, false}});
    eng::RefPtr<QuestsDialog> list(openList());
    ASSERT_TRUE(list);
    EXPECT_TRUE(claimable(list.get(), 0));
    EXPECT_FALSE(claimable(list.get(), 1)) << "done at load: it can only be drawn anew";
    EXPECT_EQ(textOf(find(row(list.get(), 1), "count")), "40/40");
    EXPECT_FALSE(claimable(list.get(), 2));
    eng::Node* third = row(list.get(), 2);
    EXPECT_EQ(textOf(find(third, "text")), "Collect 30 Bubbles.");
    EXPECT_EQ(textOf(find(third, "count")), "12/30");
    // 12 of 30 is 40 percent; the checkpoint of 6 plays no part in the list.
    EXPECT_FLOAT_EQ(percentOf(find(third, "progress")), 40.f);
    auto* icon = dynamic_cast<eng::Sprite*>(find(third, "icon"));
    EXPECT_EQ(icon->getDisplayName(), "images/game/candy/honey.png");
    // The picture is first fitted to a width of 96 and then scaled by 0.6, which makes it 57.6
    // wide.
    EXPECT_FLOAT_EQ(icon->getContentSize().width * icon->getScaleX(), 96.f * 0.6f)
        << "fitted, then its kind's scale";
    EXPECT_TRUE(find(third, "btn_refresh")->isVisible());
    // The gift follows completion, not claimability: the second quest cannot be claimed, yet its
    // gift is open.
    const char* gifts[] = {"opened", "opened", "closed"};
    for (int slot = 0; slot < 3; ++slot) {
        eng::Node* gift = find(row(list.get(), slot), "gift");
        // A timeline runs as an action under its node's own tag, which is how it is found here.
        // Its start frame, compared with that of the named animation, tells which animation was
        // chosen.
        auto* timeline = dynamic_cast<eng::Timeline*>(gift->getActionByTag(gift->getTag()));
        ASSERT_NE(timeline, nullptr) << slot;
        EXPECT_EQ(gift->getNumberOfRunningActions(), 1u) << "the gift's actions stopped first";
        EXPECT_EQ(timeline->getStartFrame(), timeline->getAnimationInfo(gifts[slot]).startIndex) << slot;
    }
    EXPECT_EQ(textOf(list->timeLabel), "12:00:00");
    EXPECT_FALSE(
        list->timeLabel->getBoundingBox().intersectsRect(find(list->root, "lbl_info")->getBoundingBox()))
        << "the time left stands clear of the words before it";
}

TEST_F(QuestDialogsTest, ClaimOpensTheQuestsBoxAndItsCloseDrawsTheQuestAnew)
{
    todaysQuests({{1, 50, 50, 50, false}, {7, 40, 0, 8, false}});
    eng::RefPtr<QuestsDialog> list(openList());
    ASSERT_TRUE(list);
    EXPECT_FALSE(row(list.get(), 2)->isVisible()) << "two quests: the third row hides";
    const int hammers = game().getBoosterCount(BoosterType::Hammer);
    tapNode(find(row(list.get(), 0), "done"));
    tapNode(find(row(list.get(), 0), "done")); // a second tap in the same frame
    EXPECT_EQ(soundCount(0), 0) << "the claim plays no sound";
    EXPECT_EQ(store().getString("quest1", ""), "1,50,50") << "saved before the box";
    eng::RefPtr<OpenRewardDialog> box(boxOn(list.get()));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->getLocalZOrder(), 3);
    EXPECT_EQ(box->type, OpenRewardDialog::QUEST1);
    EXPECT_EQ(textOf(box->titleLabel), "Quest Reward");
    // Counts all the boxes, because boxOn stops at the first and would not notice one opened by
    // the second tap.
    int boxes = 0;
    for (eng::Node* child : list->getChildren())
        boxes += dynamic_cast<OpenRewardDialog*>(child) ? 1 : 0;
    EXPECT_EQ(boxes, 1);

    step();
    tapNode(box->openButton);
    run(1.f);
    tapNode(box->okButton);
    run(0.2f);
    // The fresh game starts with 1000 coins, so the box has granted 100 coins and one hammer. That
    // happens at OK, while the quest itself is replaced only later, when the box is gone.
    EXPECT_EQ(game().coin, 1100);
    EXPECT_EQ(game().getBoosterCount(BoosterType::Hammer), hammers + 1);
    EXPECT_EQ(tasks()[0].id, 1) << "drawn anew only when the box closes";
    run(1.f);
    EXPECT_EQ(box->getParent(), nullptr);
    EXPECT_NE(tasks()[0].id, 1);
    EXPECT_EQ(tasks()[0].progress, 0);
    EXPECT_EQ(game().lastAchieveRefreshTime, kNow);
    EXPECT_FALSE(claimable(list.get(), 0));
    EXPECT_EQ(textOf(find(row(list.get(), 0), "text")), tasks()[0].getString());
}

TEST_F(QuestDialogsTest, RefreshDrawsOneQuestAnewAndANewDayDrawsAllThree)
{
    todaysQuests({{1, 50, 10, 10, false}, {7, 40, 0, 8, false}, {33, 20, 0, 3, false}});
    eng::RefPtr<QuestsDialog> list(openList());
    ASSERT_TRUE(list);
    tapNode(find(row(list.get(), 1), "btn_refresh"));
    EXPECT_EQ(soundCount(0), 0);
    EXPECT_NE(tasks()[1].id, 7);
    EXPECT_EQ(tasks()[0].id, 1);
    EXPECT_EQ(tasks()[2].id, 33);
    // A single refresh is stamped in lastAchieveRefreshTime, whereas the day's whole draw is dated
    // by lastAchieveTime, which the next part sets back.
    EXPECT_EQ(game().lastAchieveRefreshTime, kNow);
    EXPECT_EQ(textOf(find(row(list.get(), 1), "count")), "0/" + std::to_string(tasks()[1].count));

    // Dating the draw one day back makes the next opening treat the list as yesterday's. It then
    // replaces all three quests, sets their progress to 0 and saves the new date.
    game().setLastAchieveTime(kNow - 86400);
    eng::RefPtr<QuestsDialog> tomorrow(openList());
    EXPECT_EQ(tasks().count, 3);
    for (const AchievementTask& t : tasks())
        EXPECT_EQ(t.progress, 0);
    EXPECT_EQ(game().lastAchieveTime, kNow);
    EXPECT_EQ(store().getString("questtime", ""), std::to_string(kNow));
}

TEST_F(QuestDialogsTest, ToastStepsFromTheCheckpointTowardsTheProgress)
{
    todaysQuests({{1, 50, 0, 0, false}, {7, 50, 10, 30, false}});
    eng::RefPtr<QuestNotifyDialog> toast(QuestNotifyDialog::create());
    // The index counts from 0, so this is the second quest, and gift2 is the one to show.
    ASSERT_TRUE(toast->initWithQuest(1));
    EXPECT_FALSE(toast->mask->isVisible());
    eng::Node* bar = find(toast.get(), "quest_bar");
    EXPECT_EQ(textOf(find(bar, "count")), "10/50");
    EXPECT_FLOAT_EQ(percentOf(find(bar, "progress")), 20.f);
    for (int gift = 1; gift <= 3; ++gift)
        EXPECT_EQ(find(bar, ("gift" + std::to_string(gift)).c_str())->isVisible(), gift == 2);
    toast->show(scene, 3, nullptr);
    EXPECT_EQ(toast->getPosition(), eng::Vec2::ZERO) << "it shows in place";
    run(0.48f);
    EXPECT_EQ(toast->step, 0) << "the first step comes at 0.5 s";
    std::vector<std::string> counts;
    int lastStep = 0;
    // Ends when the toast has removed itself; 120 frames are only the upper limit. The RefPtr
    // keeps the toast and its bar readable after that.
    for (int frame = 0; frame < 120 && toast->getParent(); ++frame) {
        step();
        // Frames without a new step are skipped, so counts gets one text per step.
        if (toast->step == lastStep)
            continue;
        lastStep = toast->step;
        // Each step adds one to the count, which is 2 percent of 50: after step 3 the bar stands
        // at 26 percent and the text reads 13/50.
        EXPECT_NEAR(percentOf(find(bar, "progress")), 20.f + 2.f * lastStep, 1e-3f) << lastStep;
        counts.push_back(textOf(find(bar, "count")));
    }
    EXPECT_EQ(toast->getParent(), nullptr);
    // The last text is 23/50, so the toast closes before it reaches the progress of 30.
    ASSERT_EQ(counts.size(), 13u) << "13 steps before the close at 2 s";
    for (int k = 1; k <= 13; ++k)
        EXPECT_EQ(counts[k - 1], std::to_string(10 + k) + "/50");
    EXPECT_FALSE(QuestNotifyDialog::create()->initWithQuest(2)) << "no third quest";
}

} // namespace
