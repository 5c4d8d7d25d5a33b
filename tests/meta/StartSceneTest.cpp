#include "CloudFixture.h"

#include "common/MessageDialog.h"
#include "common/Popup.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/Button.h"
#include "meta/StartScene.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using metatest::CloudFixture;

// A curtain that writes down what it is asked and closes at once.
class RecordingCurtain : public Curtain {
public:
    // Keeps only a reference, so the log must outlive the curtain; the fixture owns it.
    explicit RecordingCurtain(std::vector<std::string>& log) : _log(log) {}
    void init(eng::Layer*, int z) override { _log.push_back("init " + std::to_string(z)); }
    void reset(bool newPicture, int mode) override
    {
        _log.push_back(std::string("reset ") + (newPicture ? "new " : "same ") + std::to_string(mode));
    }
    void close(std::function<void()> then) override
    {
        _log.push_back("close");
        // Calling back at once leaves no closing time to wait for, so the next scene is logged
        // directly after "close".
        then();
    }

private:
    std::vector<std::string>& _log;
};

class StartSceneTest : public CloudFixture {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, and the hooks this class needs are put in place on top
        // of it.
        CloudFixture::SetUp();
        MetaHooks::createCurtain = [this] { return std::make_unique<RecordingCurtain>(log); };
        MetaHooks::createMapScene = [this] { return named("map"); };
        MetaHooks::createLevelScene = [this] { return named("level"); };
    }

    eng::Scene* named(const char* name)
    {
        // Logged when the scene is made, not when it is shown, which fixes its place after the
        // curtain's entries.
        log.push_back(std::string("scene ") + name);
        eng::Scene* made = eng::Scene::create();
        made->setName(name);
        return made;
    }

    StartScene* openTitle()
    {
        eng::Scene* title = StartScene::createScene();
        eng::Director::getInstance()->replaceScene(title);
        run(0.6f);
        // The cast is unchecked and relies on createScene() adding the StartScene as the scene's
        // first child.
        return static_cast<StartScene*>(title->getChildren().front().get());
    }

    // Logs in on the host before the title scene opens, as a player did in an earlier run.
    void loggedInEarlier()
    {
        FBHelper::login("");
        // Gives the host a few frames to answer, so the login is complete before the title opens.
        step(4);
    }

    std::vector<std::string> log;
};

} // namespace

TEST_F(StartSceneTest, PlayOpensTheFirstLevelForANewPlayerElseTheMap)
{
    struct Case {
        int topLevel;
        std::vector<std::string> log;
        const char* scene;
    };
    // Level 2 is the lowest top level that leads to the map; only a player still at level 1 goes
    // straight into a level.
    const Case cases[] = {
        {1, {"init 10000", "reset new 1", "close", "scene level"}, "level"},
        {2, {"init 10000", "reset new 1", "close", "scene map"}, "map"},
        {30, {"init 10000", "reset new 1", "close", "scene map"}, "map"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.topLevel);
        // The log carries over from the previous row, so it is emptied before the title opens and
        // its curtain is initialised.
        log.clear();
        game()->storeTopLevel(c.topLevel);
        StartScene* title = openTitle();
        tapOn(find("btn_play", title));
        // The single entry is the curtain's "init"; reset, close and the new scene follow once the
        // animation has ended.
        EXPECT_EQ(log.size(), 1u) << "the press animation runs first";
        run(0.2f);
        EXPECT_EQ(log, c.log);
        EXPECT_EQ(eng::Director::getInstance()->getRunningScene()->getName(), c.scene);
    }
}

TEST_F(StartSceneTest, TheLayoutPlaysItsStartOnceThenCycles)
{
    StartScene* title = openTitle();
    eng::Node* layout = title->getChildren().front().get();
    // The timeline runs without a tag of its own, so it is found under INVALID_TAG.
    auto* timeline = dynamic_cast<eng::Timeline*>(layout->getActionByTag(eng::Action::INVALID_TAG));
    ASSERT_NE(timeline, nullptr);
    EXPECT_TRUE(timeline->isLoop());
    EXPECT_EQ(timeline->getStartFrame(), 30) << "\"cycle\" plays once \"start\" has ended";
}

TEST_F(StartSceneTest, APlayerKnownToTheHostSeesNoLoginButton)
{
    StartScene* title = openTitle();
    EXPECT_TRUE(title->facebookButton->isVisible());
    EXPECT_TRUE(find("img_loginreward", title)->isVisible()) << "no login recorded: the gift is offered";

    loggedInEarlier();
    // Records the login in the saved game, which is what takes away the gift picture; the host's
    // login alone accounts for the hidden button.
    game()->setLoginFacebookSuccess();
    // The title is opened anew so that it starts with the login already known; the old pointer
    // must not be used after its scene is replaced.
    title = openTitle();
    EXPECT_EQ(FBHelper::currentUser.uid, "desktop-player");
    EXPECT_FALSE(title->facebookButton->isVisible());
    EXPECT_EQ(title->facebookButton->getOpacity(), 0);
    EXPECT_FALSE(find("img_loginreward", title)->isVisible());
}

TEST_F(StartSceneTest, ALoginThatFailedCanBeTriedAgain)
{
    StartScene* title = openTitle();
    // Any attempt now ends in an error message, and the button must stay visible for another try.
    host().setLoginCode(2);
    tapOn(title->facebookButton);
    run(1.f);
    EXPECT_NE(findOf<MessageDialog>(), nullptr);
    EXPECT_TRUE(title->facebookButton->isVisible());
    // Gives the message time to go away before the button is tapped again.
    run(3.f);

    host().setLoginCode(0);
    // Forgets the calls of the first attempt, so the download found below can only belong to the
    // second.
    host().clearCalls();
    tapOn(title->facebookButton);
    run(1.f);
    EXPECT_TRUE(called("FirebaseStorageHelper.downloadGameDataIndex()"))
        << "the second login is answered and the index asked for";
    EXPECT_FALSE(title->facebookButton->isVisible());
}

TEST_F(StartSceneTest, BackKeyOpensTheExitDialogOverTheScene)
{
    eng::RefPtr<pro::Popup> exitDialog;
    MetaHooks::createExitDialog = [&] {
        // The outer reference keeps the popup alive for the checks after the hook has returned.
        exitDialog = eng::createAutoreleasedWith<pro::Popup>(
            [](pro::Popup* p) { return p->initWithMask(true, eng::Color4B(0, 0, 0, 120)); });
        return exitDialog.get();
    };
    StartScene* title = openTitle();
    key(eng::KeyCode::KEY_BACKSPACE, true);
    key(eng::KeyCode::KEY_BACKSPACE, false);
    ASSERT_TRUE(exitDialog);
    // The dialog is a sibling of the StartScene layer, not its child, and z 50 places it above
    // that layer.
    EXPECT_EQ(exitDialog->getParent(), title->getParent());
    EXPECT_EQ(exitDialog->getLocalZOrder(), 50);
}

TEST_F(StartSceneTest, RepliesAfterTheSceneLeftAreDropped)
{
    StartScene* title = openTitle();
    tapOn(title->facebookButton);
    eng::Director::getInstance()->replaceScene(eng::Scene::create());
    // A replaced scene is swapped at the next frame, so one step is needed before the title has
    // left and cleared its listeners.
    step();
    EXPECT_FALSE(FBHelper::_onLoginListener);
    EXPECT_FALSE(FHelper::_onDownloadGameIndexListener);
    run(2.f);
    EXPECT_FALSE(called("FirebaseStorageHelper.downloadGameDataIndex()"));
    // Shows that the host's answer did come due during the 2 s, so the missing download is not the
    // result of too short a wait.
    EXPECT_EQ(host().pendingAnswers(), 0u);
}
