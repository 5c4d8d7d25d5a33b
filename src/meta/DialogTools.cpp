#include "meta/DialogTools.h"

#include "common/UITools.h"

#include "common/SoundManager.h"
#include "common/Util.h"
#include "engine/actions/Actions.h"
#include "engine/core/Node.h"
#include "engine/layout/Timeline.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "model/BoosterManager.h"

eng::Node* DialogTools::child(eng::Node* parent, const std::string& name)
{
    return pro::Util::getChildByName(parent, name.c_str());
}

void DialogTools::setText(eng::Node* node, const std::string& text) { UITools::setText(node, text); }

void DialogTools::setPercent(eng::Node* bar, float percent)
{
    if (auto* loading = dynamic_cast<eng::ui::LoadingBar*>(bar))
        loading->setPercent(percent);
}

void DialogTools::showBooster(eng::Node* sprite, int boosterType)
{
    auto* picture = dynamic_cast<eng::Sprite*>(sprite);
    const auto type = static_cast<BoosterType>(boosterType);
    const char* frame = BoosterManager::getInstance()->getItemImageFilename(type);
    if (!picture || !frame || !*frame)
        return;
    picture->setSpriteFrame(frame);
    picture->setVisible(true);
}

void DialogTools::onClick(eng::Node* button, std::function<void()> action)
{
    auto* widget = dynamic_cast<eng::ui::Widget*>(button);
    if (!widget)
        return;
    widget->addClickEventListener([action = std::move(action)](eng::Ref*) {
        if (action)
            action();
    });
}

void DialogTools::press(eng::Node* button, std::function<void()> action)
{
    UITools::pressButton(dynamic_cast<eng::ui::Widget*>(button), std::move(action));
}

void DialogTools::restartTitleLeaf(eng::Node* root)
{
    UITools::replayOwnTimeline(pro::Util::getChildByName(root, "title_leaf"));
}

eng::Vec2 DialogTools::positionIn(eng::Node* space, eng::Node* node)
{
    return pro::Util::getLocalPosition(space, pro::Util::getWorldPosition(node));
}

void DialogTools::sendCoins(eng::Node* parent, const char* frame, int count, const eng::Vec2& from,
                            const eng::Vec2& to, eng::ActionInterval* path, const std::function<int(int)>& z,
                            const std::function<void(int, eng::Node*)>& landed)
{
    if (!parent)
        return;
    for (int i = 0; i < count; ++i) {
        eng::Sprite* coin = eng::Sprite::createWithSpriteFrameName(frame);
        coin->setPosition(from);
        coin->setVisible(false);
        parent->addChild(coin, z ? z(i) : 0);
        eng::FiniteTimeAction* move = path ? static_cast<eng::FiniteTimeAction*>(path->clone())
                                           : eng::Place::create(to);
        coin->runAction(eng::Sequence::create(
            eng::DelayTime::create(0.2f + 0.1f * static_cast<float>(i)), eng::Show::create(), move,
            eng::CallFunc::create([i, coin, landed] {
                if (landed)
                    landed(i, coin);
            })));
    }
}
