// The map's world on the game's stand-in layout: where the lock and the content end, scrolling to
// a level, recycling, the buttons' looks, and the lock floating above the tilted plane.

#include "MapFixture.h"

#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace {

using metatest::MapFixture;

class LevelSelectWorldTest : public MapFixture {
protected:
    float contentHeight() const { return map->scrollView->getContentSize().height; }
    float scrolled() const { return -map->scrollView->getContentOffset().y; }
    std::string lockPicture() const { return dynamic_cast<eng::Sprite*>(map->mapLock)->getDisplayName(); }
    // Every label the segments show, with whether its button is shown.
    void expectLabelsWithin(int count) const
    {
        for (BgSegment* segment : map->segments)
            for (LevelButton* button : segment->buttons) {
                const int level = button->button->getTag();
                EXPECT_GE(level, 1);
                EXPECT_EQ(button->layoutNode->isVisible(), level <= count) << level;
            }
    }
};

TEST_F(LevelSelectWorldTest, TheLockClosesTheOpenChapterAndTheContentEndsAboveIt)
{
    const std::string layoutCloud = "images/map/cloud_lock_white.png";
    struct Case {
        int levels;
        int top;
        int lock;
        std::string picture;
    };
    const Case cases[] = {
        {300, 1, 15, layoutCloud},
        {300, 16, 30, layoutCloud},
        {300, 285, 285, layoutCloud},
        {300, 286, 300, "images/cloud_comingsoon.png"},
        {20, 16, 20, "images/cloud_comingsoon.png"},
        {300, 16, 30, layoutCloud}, // a restored save back on an earlier chapter
    };
    showMap(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.levels) + " levels, top " + std::to_string(c.top));
        pro::LevelManager::getInstance()->levelCount = c.levels;
        game()->topLevel = c.top;
        map->refresh(false);
        const float expected =
            std::trunc(map->getOffsetForLevel(c.lock) + map->baseHeight) + 1280.f * 2.f / 3.f;
        EXPECT_FLOAT_EQ(contentHeight(), expected);
        EXPECT_EQ(lockPicture(), c.picture);
        EXPECT_FLOAT_EQ(map->mapLock->getPositionY(),
                        expected - map->mapLock->getContentSize().height / 2 + 100.f);
        // The map stands on the top level, a third of the view above the bottom, or at the top.
        const float wanted = map->getOffsetForLevel(c.top) + map->baseHeight - 1280.f / 3.f;
        EXPECT_NEAR(scrolled(), std::clamp(wanted, 0.f, expected - 1280.f), 0.01f);
        expectLabelsWithin(c.levels);
    }
}

TEST_F(LevelSelectWorldTest, GotoLevelStaysInsideTheContentAndJumpsWholeCycles)
{
    reached(300);
    showMap(false);
    map->gotoLevel(1);
    EXPECT_FLOAT_EQ(scrolled(), 0.f) << "level 1 lies less than a third of the view up";
    auto firstLevels = [&] {
        int lowest = 1 << 30, highest = 0;
        for (BgSegment* segment : map->segments) {
            lowest = std::min(lowest, segment->firstLevel);
            highest = std::max(highest, segment->firstLevel + segment->buttons.count - 1);
        }
        return std::pair<int, int>(lowest, highest);
    };
    EXPECT_EQ(firstLevels().first, 1);

    // To the lock level, many cycles up: whole cycles by arithmetic, then the remainder.
    const int levelsPerCycle = map->levelsPerCycle;
    ASSERT_GT(300, 5 * levelsPerCycle);
    map->gotoLevel(300);
    EXPECT_FLOAT_EQ(scrolled(), contentHeight() - 1280.f) << "the lock level stops at the top";
    EXPECT_LE(firstLevels().first, 300);
    EXPECT_GE(firstLevels().second, 300);
    // The re-lay labels them once; the button of 300 is on screen where the map says it lies.
    map->refresh(false);
    LevelButton* top = buttonFor(300);
    ASSERT_NE(top, nullptr);
    const eng::Vec2 shown = shownAt(top->button);
    EXPECT_GT(shown.y, 0.f);
    EXPECT_LT(shown.y, 1280.f);
    const eng::Vec2 onMap =
        top->layoutNode->getParent()->convertToWorldSpace(top->layoutNode->getPosition()) -
        map->scrollView->getContainer()->getPosition();
    EXPECT_NEAR(onMap.y, map->getPositionForLevel(300).y + map->baseHeight, 0.01f);
    EXPECT_NEAR(onMap.x, map->getPositionForLevel(300).x, 0.01f);

    // And back down to the bottom: no segment begins below level 1.
    map->gotoLevel(1);
    EXPECT_EQ(firstLevels().first, 1);
    map->refresh(false);
    expectLabelsWithin(300);
}

TEST_F(LevelSelectWorldTest, ScrollingRelabelsOnlyTheSegmentThatWraps)
{
    reached(300);
    showMap(false);
    map->gotoLevel(1);
    std::vector<int> shown;
    for (BgSegment* segment : map->segments)
        shown.push_back(segment->shownFirstLevel);
    // Drag the content up a little at a time, as a finger does, and count the relabelled segments.
    int relabels = 0;
    for (int frame = 0; frame < 400; ++frame) {
        const std::vector<int> before = [&] {
            std::vector<int> v;
            for (BgSegment* s : map->segments)
                v.push_back(s->index * 100000 + s->shownFirstLevel);
            return v;
        }();
        map->scrollView->setContentOffset(map->scrollView->getContentOffset() - eng::Vec2(0, 20));
        int changed = 0;
        for (BgSegment* s : map->segments)
            changed += std::find(before.begin(), before.end(), s->index * 100000 + s->shownFirstLevel) ==
                       before.end();
        EXPECT_LE(changed, 1) << "frame " << frame;
        relabels += changed;
    }
    // 8000 units up: the first wrap once the view is two thirds of a cycle (less the base) up,
    // then one about every segment's height (1100).
    EXPECT_GE(relabels, 4);
    EXPECT_LE(relabels, 6);
    expectLabelsWithin(300);
}

TEST_F(LevelSelectWorldTest, DraggingBelowTheBaseSnapsBackAndTheCloudFadesAtTheTop)
{
    reached(20);
    showMap(false);
    map->scrollView->setContentOffset(eng::Vec2(0, 150));
    EXPECT_FLOAT_EQ(map->scrollView->getContentOffset().y, 0.f);
    map->scrollView->setContentOffset(eng::Vec2(0, -(contentHeight() - 1280.f) - 100.f));
    run(0.3f);
    EXPECT_EQ(map->mapLock->getOpacity(), 125);
    map->scrollView->setContentOffset(eng::Vec2(0, -(contentHeight() - 1280.f)));
    EXPECT_EQ(map->mapLock->getOpacity(), 255);
}

TEST_F(LevelSelectWorldTest, ButtonsShowHowFarThePlayerGot)
{
    // Level 3 passed with 3 stars, 4 with none; 8 is a bonus level (current); 21 is one too.
    reached(8);
    store().setInt("star3", 3);
    store().setInt("star4", 0);
    delete GameData::getInstance();
    showMap(false);
    auto visible = [](eng::Node* n) { return n && n->isVisible(); };

    LevelButton* gold = buttonFor(3);
    ASSERT_NE(gold, nullptr);
    EXPECT_TRUE(gold->button->isEnabled());
    EXPECT_TRUE(visible(gold->goldImage));
    EXPECT_FALSE(visible(gold->blueImage));
    EXPECT_FALSE(visible(gold->silverImage));
    EXPECT_TRUE(visible(gold->threeStarBack));
    for (eng::Node* star : gold->stars)
        EXPECT_TRUE(visible(star));
    EXPECT_EQ(gold->label->getString(), "3");

    LevelButton* blue = buttonFor(4);
    EXPECT_FALSE(visible(blue->goldImage));
    EXPECT_TRUE(visible(blue->blueImage));
    EXPECT_TRUE(visible(blue->threeStarBack));
    for (eng::Node* star : blue->stars)
        EXPECT_FALSE(visible(star));

    LevelButton* current = buttonFor(8);
    EXPECT_TRUE(current->button->isEnabled());
    EXPECT_TRUE(visible(current->blueImage));
    EXPECT_FALSE(visible(current->threeStarBack));
    EXPECT_TRUE(visible(current->bonusMark)) << "not rewarded yet";
    game()->setLastBonusLevel(8);
    map->refresh(false);
    EXPECT_FALSE(visible(current->bonusMark)) << "rewarded";

    LevelButton* locked = buttonFor(21);
    ASSERT_NE(locked, nullptr);
    EXPECT_FALSE(locked->button->isEnabled());
    EXPECT_TRUE(visible(locked->silverImage));
    EXPECT_TRUE(visible(locked->bonusMark));
    // The bonus mark loops its animation, one of it however often the button is relabelled.
    map->refresh(false);
    map->refresh(false);
    EXPECT_EQ(locked->layoutNode->getNumberOfRunningActionsByTag(LevelButton::BONUS_ANIMATION_TAG), 1u);
    const float before = locked->bonusMark->getScale();
    run(0.5f);
    EXPECT_NE(locked->bonusMark->getScale(), before);
    EXPECT_FALSE(visible(buttonFor(9)->bonusMark));
}

TEST_F(LevelSelectWorldTest, TheFriendBadgeStaysOnFiftyUntilItIsPassed)
{
    reached(40);
    showMap(false);
    LevelButton* fifty = buttonFor(50);
    ASSERT_NE(fifty, nullptr);
    ASSERT_NE(fifty->friendNode, nullptr);
    EXPECT_EQ(fifty->friendAnimal.friendIndex, 2);
    EXPECT_EQ(fifty->friendAnimal.anim->getParent(), fifty->friendNode);
    EXPECT_EQ(fifty->friendNode->getCameraMask(), LevelSelectScene::MAP_CAMERA_MASK);
    EXPECT_FALSE(fifty->friendNode->getChildByName("cat")->isVisible());
    EXPECT_EQ(buttonFor(49)->friendNode, nullptr);
    // Its button plays the choice once, then the figure stands by again.
    map->gotoLevel(50);
    eng::Node* badge = fifty->friendNode->getChildByName("button");
    tapNode(badge);
    EXPECT_EQ(fifty->friendAnimal.currentAnim, FriendAnimType::Choose);
    run(1.1f);
    EXPECT_EQ(fifty->friendAnimal.currentAnim, FriendAnimType::Standby);

    game()->topLevel = 51;
    map->refresh(false);
    fifty = buttonFor(50);
    ASSERT_NE(fifty, nullptr);
    EXPECT_EQ(fifty->friendNode, nullptr);
    EXPECT_EQ(fifty->friendAnimal.anim, nullptr);
}

TEST_F(LevelSelectWorldTest, TheLockFloatsAboveThePlaneAndTheHudIsFlat)
{
    reached(20);
    showMap();
    map->gotoLevel(20);
    step();
    const auto& commands = eng::Director::getInstance()->getDrawList().commands;
    const eng::DrawCommand* lock = nullptr;
    const eng::DrawCommand* coin = nullptr;
    for (const auto& c : commands) {
        if (c.node == map->mapLock)
            lock = &c;
        if (c.node == findIn(map->hud, "btn_coin"))
            coin = &c;
    }
    ASSERT_NE(lock, nullptr);
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(lock->cameraFlag, 2);
    const eng::Vec2 centre(550, 300);
    const eng::Vec2 world = map->mapLock->convertToWorldSpace(centre);
    const eng::Vec2 drawn = lock->projection.apply(lock->transform.apply(centre));
    EXPECT_TRUE(drawn.fuzzyEquals(map->camera->projectToSurface(world, 150.f), 0.5f));
    EXPECT_FALSE(drawn.fuzzyEquals(map->camera->projectToSurface(world), 10.f));
    EXPECT_EQ(coin->cameraFlag, 1);
    EXPECT_TRUE(coin->projection.isIdentity());
}

} // namespace
