/*
 * Checks the animated figure that FriendAnimal holds for one friend. A successful init() loads the
 * skeleton and records the friend's index, but leaves the figure without a parent: the caller adds
 * it to a scene, where frames then drive what playAnim() starts. A later init() replaces the
 * figure, while a failed one or detach() leaves neither figure nor index.
 */
#include "play/FriendAnimal.h"

#include "engine/layout/LayoutLoader.h"
#include "engine/platform/FileUtils.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "support/SceneFixture.h"

#include <string>

namespace {

class FriendAnimalTest : public fwtest::SceneFixture {
protected:
    void SetUp() override
    {
        // Set before the base SetUp, so that whatever is loaded from there on is looked up in the
        // source tree's assets.
        eng::FileUtils::getInstance().setAssetRoot(FW_SOURCE_DIR "/assets");
        SceneFixture::SetUp();
    }
};

TEST_F(FriendAnimalTest, EachFriendIsItsOwnFigureAtItsOwnScale)
{
    for (int i = 0; i < kFriendCount; ++i) {
        SCOPED_TRACE(gFriendFilenames[i]);
        FriendAnimal animal;
        ASSERT_TRUE(animal.init(i, 0.35f));
        EXPECT_EQ(animal.friendIndex, i);
        EXPECT_EQ(animal.anim->getSkeletonFile(), std::string("friends/") + gFriendFilenames[i] + ".json");
        // The caller's scale multiplies the friend's own and does not replace it.
        EXPECT_FLOAT_EQ(animal.anim->getSkeletonScale(), gFriendScales[i] * 0.35f);
        EXPECT_EQ(animal.anim->getParent(), nullptr) << "the caller adds the figure";
        for (int type = 1; type <= 7; ++type)
            EXPECT_TRUE(animal.anim->hasAnimation(gFriendAnimNames[type])) << gFriendAnimNames[type];
    }
}

TEST_F(FriendAnimalTest, PlaysByTypeRemembersItAndForgetsTheFriendOnDetach)
{
    FriendAnimal animal;
    EXPECT_EQ(animal.friendIndex, -1);
    EXPECT_EQ(animal.currentAnim, FriendAnimType::None);
    ASSERT_TRUE(animal.init(2, 0.42f));
    scene->addChild(animal.anim);
    int done = 0;
    animal.playAnim(
        FriendAnimType::Shooting, false, [&] { ++done; }, 1.f);
    EXPECT_EQ(animal.currentAnim, FriendAnimType::Shooting);
    EXPECT_EQ(animal.anim->getCurrent(0)->animation, "shooting");
    run(0.9f); // shooting lasts 0.8 s
    EXPECT_EQ(done, 1);
    animal.playAnim(FriendAnimType::Charge2, true, nullptr, 0.66f);
    EXPECT_EQ(animal.currentAnim, FriendAnimType::Charge2);
    EXPECT_TRUE(animal.anim->getCurrent(0)->loop);
    EXPECT_FLOAT_EQ(animal.anim->getTimeScale(), 0.66f);

    // Another friend replaces the figure; a friend that does not exist leaves none.
    eng::RefPtr<eng::SkeletonAnimation> old(animal.anim);
    // `old` holds a reference of its own, so the replaced figure can still be asked for its parent
    // after init() has let go of it.
    ASSERT_TRUE(animal.init(4, 0.42f));
    EXPECT_EQ(old->getParent(), nullptr);
    EXPECT_EQ(animal.friendIndex, 4);
    // Friend 4 is the last one. Asking for 5 also clears the figure and index of friend 4.
    EXPECT_FALSE(animal.init(5, 0.42f));
    EXPECT_EQ(animal.anim, nullptr);
    EXPECT_EQ(animal.friendIndex, -1);

    ASSERT_TRUE(animal.init(0, 0.22f));
    scene->addChild(animal.anim);
    animal.detach();
    EXPECT_EQ(animal.anim, nullptr);
    EXPECT_EQ(animal.friendIndex, -1);
    animal.playAnim(FriendAnimType::Standby, true, nullptr, 1.f); // no figure: nothing happens
}

} // namespace
