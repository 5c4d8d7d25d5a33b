/*
 * Builds a placeholder scene in code, a coloured background with two labels, and stacks the
 * buttons that callers add once create has run initWithClass. A tap only runs the button's
 * callback: leaving the scene is up to that action.
 */
#include "meta/StandInScene.h"

#include "meta/StandInDialog.h"

#include "engine/render/Label.h"
#include "engine/ui/Button.h"

StandInScene* StandInScene::create(const std::string& className)
{
    return eng::createAutoreleasedWith<StandInScene>(
        [&](StandInScene* scene) { return scene->initWithClass(className); });
}

bool StandInScene::initWithClass(const std::string& className)
{
    if (!eng::Scene::init())
        return false;
    setName(className);
    addChild(eng::LayerColor::create(eng::Color4B(30, 70, 50, 255)));
    eng::Label* title = eng::Label::createWithSystemFont(className, "", 48.f);
    title->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    title->setPosition(360.f, 900.f);
    addChild(title);
    eng::Label* hint = eng::Label::createWithSystemFont("(stand-in)", "", 30.f);
    hint->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    hint->setPosition(360.f, 830.f);
    addChild(hint);
    return true;
}

void StandInScene::addAction(const std::string& name, const std::string& title, std::function<void()> action)
{
    eng::ui::Button* button = makeStandInButton(name, title, eng::Size(260.f, 100.f), 36.f);
    addChild(button);
    // The index in this list sets the height: y = 640 for the first button, 500 for the second,
    // 360 for the third. Being 100 high, they stay 40 apart.
    _actions.push_back(button);
    // One above the other, down the middle of the screen.
    for (size_t i = 0; i < _actions.size(); ++i)
        _actions[i]->setPosition(360.f, 640.f - 140.f * static_cast<float>(i));
    // The action is captured by value, so it outlives this call; an empty one makes the tap do
    // nothing.
    button->addClickEventListener([action](eng::Ref*) {
        if (action)
            action();
    });
}
