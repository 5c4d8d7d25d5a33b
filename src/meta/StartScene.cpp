/*
 * Runs the title screen: it loads the layout, plays its opening animation and routes the play
 * button, the login button and the back key. Play ends in leaveFor, which swaps scenes behind the
 * curtain when there is one, the next scene being made by a MetaHooks function. Login and cloud
 * saves are handed to the CloudSync object that init creates, so the forwarding methods at the end
 * need a successful init first. The key listener starts once the enter transition is done.
 */
#include "meta/StartScene.h"

#include "meta/BackKey.h"
#include "meta/CloudSync.h"

#include "common/LevelManager.h"
#include "common/Popup.h"
#include "common/ScaledLayer.h"
#include "common/Util.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/Button.h"
#include "model/GameData.h"
#include "platform/FBHelper.h"
#include "platform/FirebaseAnalyticsHelper.h"

namespace {
constexpr int kCurtainZ = 10000;
constexpr int kExitDialogZ = 50;
} // namespace

eng::Scene* StartScene::createScene()
{
    eng::Scene* scene = eng::Scene::create();
    // create gives null when the layout cannot be read; the caller then gets an empty scene, not a
    // null one.
    if (StartScene* layer = create())
        scene->addChild(layer);
    return scene;
}

StartScene* StartScene::create() { return eng::createAutoreleased<StartScene>(); }

bool StartScene::init()
{
    if (!eng::Layer::init())
        return false;
    eng::Timeline* timeline = nullptr;
    eng::Node* root = eng::LayoutLoader::createNodeWithTimeline("scene/StartScene.csb", &timeline);
    if (!root) {
        eng::log("StartScene: no layout");
        return false;
    }
    pro::ScaledLayer::adjustNodeScale(root, pro::ScaleMode::FILL);
    const eng::Size box = root->getBoundingBox().size;
    // Should the scaled box be wider than 720, x turns negative and both sides overhang evenly: a
    // width of 800 gives -40.
    root->setPosition((720.f - box.width) / 2.f, (1280.f - box.height) / 2.f);
    addChild(root);
    if (timeline) {
        root->runAction(timeline);
        // Registered before "start" is played; when that clip ends, it hands over to the looping
        // "cycle".
        timeline->setAnimationEndCallFunc("start", [timeline] { timeline->play("cycle", true); });
        timeline->play("start", false);
    }

    if (auto* playButton = dynamic_cast<eng::ui::Button*>(pro::Util::getChildByName(root, "btn_play")))
        playButton->addClickEventListener([this, playButton](eng::Ref*) {
            FirebaseAnalyticsHelper::clickButton("start_play");
            pro::Util::doButtonClick(playButton, [this] { play(); });
        });

    // Both the hook and what it returns may be null; leaveFor then changes scenes without a
    // curtain.
    if (MetaHooks::createCurtain && (curtain = MetaHooks::createCurtain()))
        curtain->init(this, kCurtainZ);

    _sync = CloudSync::create({this, [this] { hideFacebookButton(); }, false, nullptr});
    facebookButton = dynamic_cast<eng::ui::Button*>(pro::Util::getChildByName(root, "btn_facebook"));
    if (facebookButton) {
        if (eng::Node* badge = pro::Util::getChildByName(facebookButton, "img_loginreward"))
            badge->setVisible(GameData::getInstance()->isFirstLoginFacebook());
        facebookButton->addClickEventListener([this](eng::Ref*) { _sync->login(); });
    }
    // Comes after the lookup of facebookButton, since hideFacebookButton does nothing while that
    // is null. A login without a uid leaves the button showing here.
    if (FBHelper::isLogged()) {
        FBHelper::handleUserData(false);
        if (!FBHelper::currentUser.uid.empty())
            hideFacebookButton();
    }
    FirebaseAnalyticsHelper::setCurrentScene("Start");
    return true;
}

void StartScene::hideFacebookButton()
{
    if (!facebookButton)
        return;
    facebookButton->setVisible(false);
    facebookButton->setOpacity(0);
}

void StartScene::play()
{
    // With a topLevel of 0 or 1 the map is skipped; from 2 on it opens.
    if (GameData::getInstance()->topLevel < 2) {
        startFirstLevel();
        return;
    }
    leaveFor(MetaHooks::createMapScene);
}

void StartScene::startFirstLevel()
{
    pro::LevelManager::getInstance()->setCurrentLevel(1);
    leaveFor(MetaHooks::createLevelScene);
}

void StartScene::leaveFor(const std::function<eng::Scene*()>& next)
{
    // next is captured by value because the curtain may run this after leaveFor has returned. An
    // empty hook or a null scene never reaches replaceScene.
    auto change = [next] {
        eng::Scene* scene = next ? next() : nullptr;
        if (scene)
            eng::Director::getInstance()->replaceScene(scene);
    };
    if (!curtain) {
        change();
        return;
    }
    curtain->reset(true, 1);
    curtain->close(change);
}

void StartScene::onEnterTransitionDidFinish()
{
    eng::Layer::onEnterTransitionDidFinish();
    BackKey::listen(_keys, this,
                    [this](eng::KeyCode code, eng::Event* event) { onKeyReleased(code, event); });
}

void StartScene::onKeyReleased(eng::KeyCode code, eng::Event* event)
{
    if (!BackKey::take(code, event))
        return;
    pro::Popup* dialog = MetaHooks::createExitDialog ? MetaHooks::createExitDialog() : nullptr;
    // Shown on the parent, which makes the dialog a sibling of this layer and not its child;
    // without a parent nothing is shown.
    if (dialog && getParent())
        dialog->show(getParent(), kExitDialogZ, nullptr);
}

void StartScene::onExit()
{
    eng::Layer::onExit();
    CloudSync::stopListening();
}

void StartScene::uploadLocalData(bool handleResult) { _sync->uploadLocalData(handleResult); }

void StartScene::showConflictDialog(const DeviceData& cloud) { _sync->showConflictDialog(cloud); }

void StartScene::showFacebookReward() { _sync->showFacebookReward(); }
