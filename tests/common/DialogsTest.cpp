/*
 * Runs the message box, the loading spinner and the skeleton helpers in a live scene, stepping
 * frames of a sixtieth of a second. Most checks are about timing: a dialog rises, waits and
 * closes, and a skeleton's end of animation triggers a callback or the next animation. The spinner
 * also shares one static handle among its instances, which has to follow the newest of them and be
 * cleared when that one dies.
 */
#include "common/LoadingDialog.h"
#include "common/MessageDialog.h"
#include "common/UITools.h"
#include "common/SpineObject1.h"
#include "common/Util.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/FileUtils.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Text.h"

#include "support/SceneFixture.h"

#include <string>
#include <vector>

namespace {

// The game's own assets: the stand-in layouts and skeletons under assets/.
class DialogsTest : public fwtest::SceneFixture {
protected:
    void SetUp() override
    {
        // The cache is purged after the root changes, so that no layout loaded under another
        // test's root is used again.
        eng::FileUtils::getInstance().setAssetRoot(FW_SOURCE_DIR "/assets");
        eng::LayoutLoader::purgeCache();
        SceneFixture::SetUp();
    }
};

TEST_F(DialogsTest, MessageClosesTwoAndAHalfSecondsAfterItHasRisen)
{
    int closed = 0;
    UITools::showMessage(scene, "Not enough coins", [&] { ++closed; });
    // The reference keeps the dialog alive after it leaves the scene, since its parent is still
    // read at the end.
    eng::RefPtr<MessageDialog> dialog(dynamic_cast<MessageDialog*>(scene->getChildren().back().get()));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->getLocalZOrder(), 100);
    EXPECT_EQ(dialog->getPositionY(), -1280.f) << "it rises from below";
    auto* label = dynamic_cast<eng::ui::Text*>(dialog->getLabel());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Not enough coins");
    EXPECT_NE(pro::Util::getChildByName(dialog.get(), "spine"), nullptr) << "Node_1 carries its figure";

    // Frames count from 0, so the value 26 means that 27 steps have run: 27 / 60 = 0.45 s.
    int risenAt = -1, frame = 0;
    dialog->onShowCallback = [&] { risenAt = frame; };
    for (; frame < 60 && risenAt < 0; ++frame)
        step();
    EXPECT_EQ(risenAt, 26) << "the show action ends on the 27th frame (0.45 s)";
    EXPECT_NEAR(dialog->getPositionY(), 0.f, 1e-3);
    // 149 frames and then one more make 150, which is 2.5 s counted from the end of the rise and
    // not from showMessage.
    step(149);
    EXPECT_FALSE(dialog->isClosing()) << "still up one frame before 2.5 s";
    EXPECT_EQ(closed, 0);
    step();
    EXPECT_TRUE(dialog->isClosing()) << "closes 150 frames (2.5 s) after the show action ended";
    run(0.35f);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(dialog->getParent(), nullptr);
}

TEST_F(DialogsTest, MessageClosesEarlierAtATouchAndPassesItOn)
{
    int closed = 0;
    UITools::showMessage(scene, "Saved", [&] { ++closed; });
    // Half a second lets the 0.45 s rise finish before the tap. Without a touch the box would stay
    // until 2.95 s, so being closed at 0.9 s is the tap's doing.
    run(0.5f);
    tap({100, 100});
    run(0.4f);
    EXPECT_EQ(closed, 1);
}

TEST_F(DialogsTest, ASecondSpinnerKeepsItsHandleWhenTheFirstGoes)
{
    {
        eng::RefPtr<LoadingDialog> first(LoadingDialog::create());
        ASSERT_TRUE(first);
        eng::RefPtr<LoadingDialog> second(LoadingDialog::create());
        ASSERT_TRUE(second);
        EXPECT_EQ(LoadingDialog::_instance, second.get());
        // The handle already points to the second spinner, so the death of the first must not
        // clear it.
        first.reset();
        step(); // the release pool lets go of the first
        EXPECT_EQ(LoadingDialog::_instance, second.get());
        second->show(scene, 100, nullptr);
        LoadingDialog::closeCurrent();
        step(2);
        EXPECT_EQ(second->getParent(), nullptr);
    }
    // Leaving the block drops the last reference held here, and the step empties the release pool.
    // Only then is the second spinner destroyed and the handle null.
    step();
    EXPECT_EQ(LoadingDialog::_instance, nullptr);
    LoadingDialog::closeCurrent(); // nothing to close
}

TEST_F(DialogsTest, AddSpineNeedsANamedSkeletonThatExists)
{
    // This node has no custom property, which is where addSpine takes the skeleton's name from.
    auto* plain = eng::Node::create();
    EXPECT_EQ(UITools::addSpine(plain, "idle", true, ""), nullptr);
    EXPECT_EQ(UITools::addSpine(nullptr, "idle", true, ""), nullptr);
    auto* missing = eng::Node::create();
    missing->setCustomProperty("no_such_figure");
    EXPECT_EQ(UITools::addSpine(missing, "idle", true, ""), nullptr);
    EXPECT_EQ(missing->getChildrenCount(), 0u);
}

TEST_F(DialogsTest, AddSpinePlaysOnceThenLoopsTheNext)
{
    auto* holder = eng::Node::create();
    holder->setCustomProperty("msg_fairy");
    scene->addChild(holder);
    eng::SkeletonAnimation* spine = UITools::addSpine(holder, "idle", false, "idle");
    ASSERT_NE(spine, nullptr);
    EXPECT_EQ(spine->getName(), "spine");
    EXPECT_FALSE(spine->getCurrent(0)->loop);
    // One pass of the animation lasts 1.2 s, so this ends just after the switch from the one-shot
    // to the loop.
    run(1.25f);
    ASSERT_NE(spine->getCurrent(0), nullptr);
    EXPECT_TRUE(spine->getCurrent(0)->loop);

    int done = 0;
    auto* other = eng::Node::create();
    other->setCustomProperty("msg_fairy");
    scene->addChild(other);
    // This overload takes a callback in place of a next animation. Three seconds would hold two
    // full passes, so a repeated call would show up in the count.
    UITools::addSpine(other, "idle", [&] { ++done; });
    run(3.f);
    EXPECT_EQ(done, 1) << "the one-shot callback is called once";
}

// A concrete subclass with a public destructor, so that the tests can hold it on the stack.
class Figure : public pro::SpineObject1 {
public:
    ~Figure() = default;
};

TEST_F(DialogsTest, SpineObjectCallsItsListenerAtEveryLoop)
{
    Figure figure;
    ASSERT_TRUE(figure.init("spine/msg_fairy", 1.f));
    scene->addChild(figure.anim);
    int loops = 0;
    figure.playAnim("idle", true, [&] { ++loops; }, 2.f);
    EXPECT_EQ(figure.currentAnim, "idle");
    run(1.8f); // three loops of 0.6 s at time scale 2
    EXPECT_EQ(loops, 3);
    // Detaching clears both the figure and the name of what it played, and later calls have to
    // cope with the null figure.
    figure.detach();
    EXPECT_EQ(figure.anim, nullptr);
    EXPECT_TRUE(figure.currentAnim.empty());
    EXPECT_FALSE(figure.init("spine/none", 1.f));
    figure.playAnim("idle", true, nullptr, 1.f); // no figure: nothing happens
}

TEST_F(DialogsTest, SpineObjectListenerFollowsTrackZeroOnly)
{
    Figure figure;
    ASSERT_TRUE(figure.init("spine/msg_fairy", 1.f));
    scene->addChild(figure.anim);
    int done = 0;
    figure.playAnim(
        "idle", false, [&] { ++done; }, 1.f);
    // Loops on track 1 end after 1.2 s and 2.4 s. A listener that heard every track would count 3
    // here.
    figure.anim->setAnimation(1, "idle", true); // a layer looping over it
    run(3.f); // the layer loops twice
    EXPECT_EQ(done, 1) << "only the one-shot of track 0 ends what was played";
}

} // namespace
