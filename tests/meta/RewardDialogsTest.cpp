/*
 * Checks how rewards are shown and when they are granted, for the reward box, the single reward
 * slot and the level's bonus gift. openBox feeds a row of rewards to a box and shows it, and the
 * tests then step through opening, OK and closing. The box grants at its OK button and the gift
 * when its animation ends, and both close about a second later. Time checks therefore come in
 * pairs, one just before the expected moment and one just after it.
 */
#include "MetaFixture.h"
#include "meta/BonusItem.h"
#include "meta/LevelBonusDialog.h"
#include "meta/OpenRewardDialog.h"

#include "engine/layout/Timeline.h"
#include "engine/render/Sprite.h"
#include "model/AchievementManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"

#include <string>
#include <vector>

namespace {

class RewardDialogsTest : public MetaFixture {
protected:
    // The items must hold at least `count` entries; the default fits a row of the reward tables.
    // Returns null when the box refuses its rewards, so callers assert the result before using it.
    OpenRewardDialog* openBox(const RewardItem* items, int count = kRewardRowSize)
    {
        OpenRewardDialog* box = OpenRewardDialog::create();
        EXPECT_NE(box, nullptr);
        if (!box || !box->initWithRewards(OpenRewardDialog::LUCKY_DAY, count, items))
            return nullptr;
        box->show(scene, 7, nullptr);
        step();
        return box;
    }
    // The shown arrangement "n=%d", or 0 when none shows.
    static int arrangementShown(OpenRewardDialog* box)
    {
        // A second visible arrangement turns the result into -1, which matches no expected number,
        // so overlapping layouts fail the test as well.
        int shown = 0;
        for (int n = 1; n <= 5; ++n) {
            eng::Node* node = find(box->root, ("n=" + std::to_string(n)).c_str());
            if (node && node->isVisible())
                shown = shown ? -1 : n;
        }
        return shown;
    }
};

TEST_F(RewardDialogsTest, LuckyBoxOfRowThreeGrantsItsThreeRewardsOnceAtOk)
{
    game().luckyDayWinCount = 20;
    const int coins = game().coin;
    const int crosses = game().getBoosterCount(BoosterType::Cross);
    // Row 3 holds 300 coins, one cross and an hour of energy, filling the slots in that order.
    eng::RefPtr<OpenRewardDialog> box(openBox(gLuckyDayBonusItems[3]));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->getPosition(), eng::Vec2::ZERO) << "the box shows where it stands";
    EXPECT_EQ(arrangementShown(box.get()), 3);
    EXPECT_EQ(textOf(box->nodes[0].countLabel), "+300");
    EXPECT_EQ(textOf(box->nodes[1].countLabel), "+1");
    EXPECT_EQ(textOf(box->nodes[2].countLabel), "+1h");
    EXPECT_TRUE(find(box->nodes[0].slot, "coin")->isVisible());
    EXPECT_FALSE(find(box->nodes[0].slot, "booster")->isVisible());
    auto* cross = dynamic_cast<eng::Sprite*>(find(box->nodes[1].slot, "booster"));
    ASSERT_NE(cross, nullptr);
    EXPECT_TRUE(cross->isVisible());
    EXPECT_EQ(cross->getDisplayName(), "images/game/icons/item_cross.png");
    EXPECT_TRUE(find(box->nodes[2].slot, "energy")->isVisible());
    EXPECT_FALSE(box->okButton->isVisible());

    tapNode(box->openButton);
    EXPECT_FALSE(box->openButton->isVisible());
    EXPECT_EQ(soundCount(92), 1);
    // These two waits bracket frame 50 of the opening: OK is still hidden after 0.5 s and visible
    // after 0.9 s.
    run(0.5f);
    EXPECT_FALSE(box->okButton->isVisible()) << "the opening reveals OK at its frame 50";
    run(0.4f);
    ASSERT_TRUE(box->okButton->isVisible());
    EXPECT_TRUE(find(box->root, "sparkle1")->isVisible()) << "its \"show\" events lit the sparkles";

    // Each slot leaves its parent once it has flown, so these references keep the nodes alive for
    // the getParent() checks below.
    std::vector<eng::RefPtr<eng::Node>> slots = {box->nodes[0].slot, box->nodes[1].slot, box->nodes[2].slot};
    tapNode(box->okButton);
    run(0.2f);
    tapNode(box->okButton);
    run(0.2f);
    tapNode(box->okButton);
    EXPECT_EQ(game().coin, coins + 300) << "OK grants once, however often it is tapped";
    EXPECT_EQ(game().getBoosterCount(BoosterType::Cross), crosses + 1);
    // The hour is granted by setting the energy time 3600 s ahead of the clock, and the same value
    // is saved as text.
    EXPECT_EQ(game().lastEnergyTime, kNow + 3600);
    EXPECT_EQ(store().getString("lasttime", ""), std::to_string(kNow + 3600));
    run(0.5f);
    for (const auto& slot : slots)
        EXPECT_EQ(slot->getParent(), nullptr) << "each reward has flown to its counter";
    EXPECT_EQ(box->getParent(), scene);
    // The taps and waits since the first OK now add up to 1.2 s; at the check before this one they
    // came to 0.9 s and the box was still there.
    run(0.3f);
    EXPECT_EQ(box->getParent(), nullptr) << "closed a second after OK";
    EXPECT_EQ(game().coin, coins + 300);
}

TEST_F(RewardDialogsTest, LuckyBarShowsTheWinsAndTheBoxesReached)
{
    game().luckyDayWinCount = 6;
    eng::RefPtr<OpenRewardDialog> box(openBox(gLuckyDayBonusItems[1]));
    ASSERT_TRUE(box);
    eng::Node* lucky = find(box->root, "lucky_bar");
    EXPECT_TRUE(lucky->isVisible());
    EXPECT_FALSE(find(box->root, "quest_bar")->isVisible());
    // 6 wins out of 20 fill 30 percent of the bar.
    EXPECT_FLOAT_EQ(dynamic_cast<eng::ui::LoadingBar*>(find(lucky, "bar"))->getPercent(), 30.f);
    const bool open[] = {true, true, false, false};
    for (int i = 0; i < 4; ++i) {
        // Each box has two pictures, "box1" while closed and "box1_" once reached, and exactly one
        // of the two may show.
        const std::string box_ = "box" + std::to_string(i + 1);
        EXPECT_EQ(find(lucky, box_.c_str())->isVisible(), !open[i]) << box_;
        EXPECT_EQ(find(lucky, (box_ + "_").c_str())->isVisible(), open[i]) << box_;
    }
}

TEST_F(RewardDialogsTest, QuestBoxShowsItsQuestAndItsOwnGift)
{
    auto& tasks = AchievementManager::getInstance()->tasks;
    tasks.clear();
    // The quests have to exist before the box is set up, since it reads its quest from this list.
    // Slot 1 gets progress 1 * 2 + 2 = 4 of 10, which gives the 4/10 and the 40 percent checked
    // below.
    for (int slot = 0; slot < 3; ++slot)
        tasks.add(AchievementTask{slot + 1, 10, 0, slot * 2 + 2});
    OpenRewardDialog* box = OpenRewardDialog::create();
    // QUEST2 stands for the list's index 1 and for gift2.
    ASSERT_TRUE(box->initWithRewards(OpenRewardDialog::QUEST2, kRewardRowSize, gQuestBonusItems[1]));
    eng::RefPtr<OpenRewardDialog> keep(box);
    EXPECT_FALSE(find(box->root, "lucky_bar")->isVisible());
    eng::Node* quest = find(box->root, "quest_bar");
    EXPECT_TRUE(quest->isVisible());
    EXPECT_EQ(textOf(find(quest, "text")), tasks[1].getString());
    EXPECT_EQ(textOf(find(quest, "count")), "4/10");
    EXPECT_FLOAT_EQ(dynamic_cast<eng::ui::LoadingBar*>(find(quest, "progress"))->getPercent(), 40.f);
    auto* icon = dynamic_cast<eng::Sprite*>(find(quest, "icon"));
    EXPECT_EQ(icon->getDisplayName(), tasks[1].getIconPath());
    EXPECT_FLOAT_EQ(icon->getContentSize().width * icon->getScaleX(), 96.f);
    for (int gift = 1; gift <= 3; ++gift) {
        eng::Node* node = find(quest, ("gift" + std::to_string(gift)).c_str());
        EXPECT_EQ(node->isVisible(), gift == 2) << gift;
    }
    auto* closed = dynamic_cast<eng::Timeline*>(find(quest, "gift2")->getActionByTag(find(quest, "gift2")->getTag()));
    ASSERT_NE(closed, nullptr);
    EXPECT_TRUE(closed->isPlaying()) << "its own gift plays \"closed\"";
    // The list belongs to a singleton and this fixture does not empty it, so the quests would
    // otherwise reach the next test.
    tasks.clear();
}

TEST_F(RewardDialogsTest, BoxKeepsTheRewardsAmongItsFirstFiveEntries)
{
    struct Case {
        std::vector<RewardItem> items;
        int shown; // the arrangement, 0 for none
    };
    // In the first case {1, 0, 10} and {2, 4, 1} remain: the empty entry, the one of type 5 and
    // the one with amount 0 drop out, and the sixth lies beyond the first five. The second case
    // loses only its sixth entry. In the third an empty entry and a negative amount leave nothing,
    // and the box still opens.
    const Case cases[] = {
        {{{1, 0, 10}, {0, 0, 0}, {2, 4, 1}, {5, 0, 9}, {1, 0, 0}, {1, 0, 50}}, 2},
        {{{1, 0, 1}, {1, 0, 2}, {1, 0, 3}, {1, 0, 4}, {1, 0, 5}, {1, 0, 6}}, 5},
        {{{0, 0, 0}, {3, 1, -2}}, 0},
    };
    for (const Case& c : cases) {
        eng::RefPtr<OpenRewardDialog> box(openBox(c.items.data(), static_cast<int>(c.items.size())));
        ASSERT_TRUE(box);
        EXPECT_EQ(box->rewards.count, c.shown);
        EXPECT_EQ(arrangementShown(box.get()), c.shown);
        box->close(nullptr);
        step();
    }
}

TEST_F(RewardDialogsTest, BonusItemShowsItsCountAboveOne)
{
    struct Case {
        int type, amount;
        const char* picture;
        const char* count; // "" when hidden
        int amountKept;
    };
    // An amount of -1 asks for the default, which is 100 for coins and 1 for a booster. Booster
    // counts carry an "x", coin counts do not, and an amount of 1 shows no count for either.
    const Case cases[] = {
        {Goods::COIN_ITEM, 3, "coin", "3", 3},  {Goods::COIN_ITEM, -1, "coin", "100", 100},
        {Goods::COIN_ITEM, 1, "coin", "", 1},   {6, 3, "booster", "x3", 3},
        {6, 1, "booster", "", 1},               {4, -1, "booster", "", 1},
    };
    for (const Case& c : cases) {
        eng::Node* slot = eng::LayoutLoader::createNode("elems/reward_slot.csb");
        ASSERT_NE(slot, nullptr);
        BonusItem item;
        item.init(slot, c.type, c.amount);
        EXPECT_EQ(item.amount, c.amountKept);
        for (const char* picture : {"coin", "booster", "energy"})
            EXPECT_EQ(find(slot, picture)->isVisible(), std::string(picture) == c.picture) << picture;
        eng::Node* count = find(slot, "count");
        EXPECT_EQ(count->isVisible() ? textOf(count) : "", c.count) << c.type << " x " << c.amount;
    }
}

TEST_F(RewardDialogsTest, BonusGiftGrantsTwoBoostersWithTheLevelsMarkWhenItsAnimationEnds)
{
    // Sums all eight booster types because the gift draws its types at random; the sum grows by
    // two even when both slots draw the same type.
    auto total = [] {
        int n = 0;
        for (int t = 1; t <= 8; ++t)
            n += game().getBoosterCount(static_cast<BoosterType>(t));
        return n;
    };
    const int before = total();
    // Seeding again with 11 further down replays the same sequence, so the expected types can be
    // worked out with the same calls. This holds only while creating and setting up the gift takes
    // no other number from std::rand before the two types, and while the slots draw in order.
    std::srand(11);
    eng::RefPtr<LevelBonusDialog> gift(LevelBonusDialog::create());
    ASSERT_TRUE(gift->initWithLevel(40, false));
    const int first = gift->items[0].type;
    const int second = gift->items[1].type;
    std::srand(11);
    EXPECT_EQ(first, 1 + pro::Math::random(8)) << "each slot draws its own type";
    EXPECT_EQ(second, 1 + pro::Math::random(8));
    EXPECT_FALSE(find(gift->items[0].slot, "count")->isVisible()) << "one booster shows no count";
    EXPECT_EQ(host().getCalls().back(), "GAHelper.setCurrentDialog(\"levelbonus\")");

    gift->show(scene, 3, nullptr);
    // 0.95 s and then 1.05 s lie on either side of the animation's end, where the boosters and the
    // level mark are granted together.
    run(0.95f);
    EXPECT_EQ(total(), before) << "nothing before the animation's end";
    run(0.1f);
    EXPECT_EQ(total(), before + 2);
    EXPECT_EQ(game().lastBonusLevel, 40);
    EXPECT_EQ(store().getInt("lastbonus", 0), 40);
    // 1.9 s and then 2.1 s after showing lie on either side of the close.
    run(0.85f);
    EXPECT_EQ(gift->getParent(), scene);
    run(0.2f);
    EXPECT_EQ(gift->getParent(), nullptr) << "closed a second after its animation";
    EXPECT_EQ(total(), before + 2);

    // A challenge gift has its own box picture and grants two boosters too, but it leaves
    // lastBonusLevel at 40 instead of setting it to 5.
    eng::RefPtr<LevelBonusDialog> challenge(LevelBonusDialog::create());
    ASSERT_TRUE(challenge->initWithLevel(5, true));
    EXPECT_EQ(dynamic_cast<eng::Sprite*>(find(challenge.get(), "box"))->getDisplayName(), "images/ui/level/bonus_cha.png");
    challenge->show(scene, 1, nullptr);
    run(2.5f);
    EXPECT_EQ(total(), before + 4);
    EXPECT_EQ(game().lastBonusLevel, 40) << "a challenge position is no map level";
}

} // namespace
