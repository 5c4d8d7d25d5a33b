/*
 * Helpers that let dialog code work on layout nodes without knowing their concrete types. Each
 * finds the type it needs by a dynamic cast, and a null node or one of another type is passed over
 * silently. The spine helpers take the figure's name from the node's custom property.
 */
#include "common/UITools.h"

#include "common/MessageDialog.h"
#include "common/SoundManager.h"
#include "common/Util.h"
#include "engine/layout/Timeline.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"

eng::SkeletonAnimation* UITools::createSpine(eng::Node* node)
{
    if (!node || node->getCustomProperty().empty())
        return nullptr;
    // A custom property of "cat" leads to spine/cat.json and spine/cat.atlas. Only the first is
    // looked for, so a node naming no figure file is skipped before loading.
    const std::string base = "spine/" + node->getCustomProperty();
    if (!eng::FileUtils::getInstance().isFileExist(base + ".json"))
        return nullptr;
    auto* spine = eng::SkeletonAnimation::createWithJsonFile(base + ".json", base + ".atlas", 1.f);
    if (spine)
        spine->setName("spine");
    return spine;
}

eng::SkeletonAnimation* UITools::addSpine(eng::Node* node, const std::string& anim, bool loop,
                                          const std::string& next)
{
    eng::SkeletonAnimation* spine = createSpine(node);
    if (!spine)
        return nullptr;
    spine->setAnimation(0, anim, loop);
    // A looping anim never hands over to next; a single run does, and next then loops.
    if (!loop && !next.empty()) {
        spine->setCompleteListener([spine, next](eng::TrackEntry*) {
            spine->setCompleteListener(nullptr);
            spine->setAnimation(0, next, true);
        });
    }
    node->addChild(spine);
    return spine;
}

// Here anim plays once and the figure stays on the node afterwards.
eng::SkeletonAnimation* UITools::addSpine(eng::Node* node, const std::string& anim,
                                          std::function<void()> onComplete)
{
    eng::SkeletonAnimation* spine = createSpine(node);
    if (!spine)
        return nullptr;
    spine->setAnimation(0, anim, false);
    if (onComplete) {
        spine->setCompleteListener([spine, onComplete](eng::TrackEntry*) {
            spine->setCompleteListener(nullptr);
            onComplete();
        });
    }
    node->addChild(spine);
    return spine;
}

bool UITools::replayOwnTimeline(eng::Node* node)
{
    // The timeline is looked up as the running action whose tag equals the node's own tag; a node
    // without one is left untouched and the answer is false.
    auto* timeline = node ? dynamic_cast<eng::Timeline*>(node->getActionByTag(node->getTag())) : nullptr;
    if (!timeline)
        return false;
    // Stopping the actions can drop the last reference to the timeline, which is needed again on
    // the next line.
    eng::RefPtr<eng::Timeline> keep(timeline);
    // Ends every other action on the node too, not just the timeline.
    node->stopAllActions();
    node->runAction(timeline);
    timeline->gotoFrameAndPlay(0, true);
    return true;
}

void UITools::pressButton(eng::ui::Widget* button, std::function<void()> action)
{
    // The click sounds first, even if the button is null.
    pro::SoundManager::playEffectSound(0);
    pro::Util::doButtonClick(button, std::move(action));
}

void UITools::setText(eng::Node* node, const std::string& text)
{
    // Layouts may hold text as a widget or as a plain label, so both are tried.
    if (auto* widget = dynamic_cast<eng::ui::Text*>(node))
        widget->setString(text);
    else if (auto* label = dynamic_cast<eng::Label*>(node))
        label->setString(text);
}

void UITools::setPercent(eng::Node* bar, float percent)
{
    if (auto* loading = dynamic_cast<eng::ui::LoadingBar*>(bar))
        loading->setPercent(percent);
}

void UITools::setPicture(eng::Node* node, const std::string& frame)
{
    if (auto* sprite = dynamic_cast<eng::Sprite*>(node))
        sprite->setSpriteFrame(frame);
    else if (auto* view = dynamic_cast<eng::ui::ImageView*>(node))
        view->loadTexture(frame);
}

void UITools::onClick(eng::Node* button, std::function<void()> action)
{
    auto* widget = dynamic_cast<eng::ui::Widget*>(button);
    if (!widget)
        return;
    widget->addClickEventListener([action = std::move(action)](eng::Ref*) {
        // Calling an empty std::function throws, so a button without an action is checked here and
        // its click does nothing.
        if (action)
            action();
    });
}

void UITools::showMessage(eng::Node* parent, const char* text, std::function<void()> onClosed)
{
    // Without a parent or a dialog onClosed is never called, so do not rely on it for steps that
    // must happen.
    if (!parent)
        return;
    MessageDialog* dialog = MessageDialog::create();
    if (!dialog)
        return;
    dialog->setText(text ? text : "");
    // Added before show(), so it is in place however the dialog closes; the reason is ignored.
    dialog->closeCallbacks.push_back([onClosed](int) {
        if (onClosed)
            onClosed();
    });
    dialog->show(parent, 100, nullptr);
}
