// The level start dialog's friend slot: no friend shows only its "disabled" picture; a friend
// stands over the slot's anchor looping "choose"; another friend replaces it.

#include "play/FriendSelect.h"

#include "engine/platform/FileUtils.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "support/SceneFixture.h"

namespace {

// Each test runs FriendSelect on a hand-built slot holding the three children it finds by name.
// The same select object takes several init calls within one test, so what an earlier call left in
// the slot is still there for the next.
class FriendSelectTest : public fwtest::SceneFixture {
protected:
    void SetUp() override
    {
        eng::FileUtils::getInstance().setAssetRoot(FW_SOURCE_DIR "/assets");
        SceneFixture::SetUp();
        slot = eng::Node::create();
        for (const char* name : {"button", "cat", "disabled"}) {
            eng::Node* child = eng::Node::create();
            child->setName(name);
            slot->addChild(child);
        }
        // An anchor away from the origin makes the position check below fail if the figure ignores
        // it.
        slot->getChildByName("cat")->setPosition(40.f, -20.f);
        scene->addChild(slot);
    }
    // Counts the slot's direct children that are skeleton animations; a figure nested deeper would
    // not be counted.
    int figures() const
    {
        int n = 0;
        for (const auto& child : slot->getChildren())
            n += dynamic_cast<eng::SkeletonAnimation*>(child.get()) != nullptr;
        return n;
    }

    eng::Node* slot = nullptr;
    FriendSelect select;
};

TEST_F(FriendSelectTest, NoFriendShowsOnlyTheDisabledPicture)
{
    select.init(slot, -1);
    EXPECT_TRUE(slot->getChildByName("disabled")->isVisible());
    EXPECT_FALSE(slot->getChildByName("cat")->isVisible());
    EXPECT_EQ(figures(), 0);
    EXPECT_EQ(select.button, slot->getChildByName("button"));
}

TEST_F(FriendSelectTest, FriendStandsOverTheAnchorAndAnotherReplacesIt)
{
    select.init(slot, 2);
    EXPECT_FALSE(slot->getChildByName("disabled")->isVisible());
    ASSERT_NE(select.animal.anim, nullptr);
    EXPECT_EQ(select.animal.anim->getPosition(), eng::Vec2(40.f, -20.f) + gFriendOffsets[2] * 0.35f);
    EXPECT_EQ(select.animal.currentAnim, FriendAnimType::Choose);
    EXPECT_EQ(figures(), 1);

    // No reset between the calls: init itself must take the old figure out, or the count would be
    // 2.
    select.init(slot, 3);
    EXPECT_EQ(select.friendIndex, 3);
    EXPECT_EQ(figures(), 1) << "the elephant took the lemur's place";
    select.init(slot, -1);
    EXPECT_EQ(figures(), 0);
    EXPECT_TRUE(slot->getChildByName("disabled")->isVisible());
}

} // namespace
