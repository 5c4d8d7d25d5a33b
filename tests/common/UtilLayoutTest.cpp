/*
 * Loads layout fixtures from disk through Util and checks the node tree, the timeline and the
 * animation lengths it hands back. The fixture points the asset root at the test layouts for the
 * length of each test and then restores it, so the paths in the tests are relative to that folder.
 */
#include "common/Util.h"

#include "engine/layout/LayoutLoader.h"
#include "engine/layout/Timeline.h"
#include "engine/platform/FileUtils.h"

#include "support/SceneFixture.h"

namespace {

class UtilLayoutTest : public fwtest::SceneFixture {
protected:
    void SetUp() override
    {
        eng::FileUtils::getInstance().setAssetRoot(FW_TEST_DIR "/engine/fixtures/layouts");
        // Cached layouts were read under the other asset root, so they are dropped whenever the
        // root changes, here and in TearDown.
        eng::LayoutLoader::purgeCache();
        SceneFixture::SetUp();
    }
    void TearDown() override
    {
        SceneFixture::TearDown();
        eng::FileUtils::getInstance().setAssetRoot(FW_SOURCE_DIR "/assets");
        eng::LayoutLoader::purgeCache();
    }
};

TEST_F(UtilLayoutTest, LoadsTheTreeAndHandsItOver)
{
    eng::Node* seen = nullptr;
    // The callback receives the same root that is returned, and has already run when loadCsb
    // returns.
    eng::Node* root = pro::Util::loadCsb("scene/TestDlg.csb", [&](eng::Node* n) { seen = n; });
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(seen, root);
    EXPECT_NE(pro::Util::getChildByName(root, "lbl_text"), nullptr) << "found below a child";
    EXPECT_EQ(pro::Util::loadCsb("scene/NoSuchDlg.csb", nullptr), nullptr);
}

TEST_F(UtilLayoutTest, PlaysTheNamedAnimationOrTheWholeTimeline)
{
    eng::Timeline* named = nullptr;
    eng::Node* root = pro::Util::loadCsb("scene/TestDlg.csb", "idle", true,
                                         [&](eng::Node*, eng::Timeline* t) { named = t; });
    ASSERT_NE(root, nullptr);
    ASSERT_NE(named, nullptr);
    EXPECT_TRUE(named->isPlaying());
    // "idle" begins at frame 30, which tells it apart from the whole timeline starting at 0.
    EXPECT_EQ(named->getStartFrame(), 30);
    EXPECT_EQ(root->getNumberOfRunningActions(), 1u + 0u * root->getChildrenCount());

    eng::Timeline* whole = nullptr;
    // An unknown name is not an error: the callback still gets a timeline, playing from frame 0,
    // with the loop flag as passed.
    pro::Util::loadCsb("scene/TestDlg.csb", "no_such_anim", false,
                       [&](eng::Node*, eng::Timeline* t) { whole = t; });
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->getStartFrame(), 0);
    EXPECT_FALSE(whole->isLoop());
}

TEST_F(UtilLayoutTest, AnimationLengthFollowsTheSpeed)
{
    eng::RefPtr<eng::Timeline> dialog(eng::LayoutLoader::createTimeline("scene/TestDlg.csb"));
    eng::RefPtr<eng::Timeline> leaf(eng::LayoutLoader::createTimeline("scene/TestLeaf.csb"));
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(leaf);
    EXPECT_FLOAT_EQ(pro::Util::getAnimLength(dialog.get(), "show"), 0.5f);
    // 40 / 30 is about 1.33. The lookups below show that a missing name or a null timeline counts
    // as length 0.
    EXPECT_FLOAT_EQ(pro::Util::getAnimLength(leaf.get(), "sway"), 40.f / 30.f);
    EXPECT_FLOAT_EQ(pro::Util::getAnimLength(dialog.get(), "missing"), 0.f);
    EXPECT_FLOAT_EQ(pro::Util::getAnimLength(nullptr, "show"), 0.f);
}

} // namespace
