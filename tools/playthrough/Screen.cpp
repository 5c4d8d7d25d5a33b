/*
 * Answers questions about the scene graph as it stands at the call, keeping no state of its own.
 * Nodes come back as raw pointers that own nothing, so a caller must not hold one past the node's
 * removal.
 */
#include "Screen.h"

#include "common/Popup.h"
#include "common/Util.h"
#include "engine/camera/Camera.h"
#include "engine/core/Director.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "meta/LevelSelectScene.h"

eng::Scene* Screen::running() { return eng::Director::getInstance()->getRunningScene(); }

std::vector<pro::Popup*> Screen::openDialogs(eng::Node* parent)
{
    std::vector<pro::Popup*> dialogs;
    if (!parent)
        return dialogs;
    // Direct children only: a dialog nested deeper is not found.
    for (const auto& child : parent->getChildren())
        if (auto* dialog = dynamic_cast<pro::Popup*>(child.get()); dialog && !dialog->isClosing())
            dialogs.push_back(dialog);
    return dialogs;
}

bool Screen::inPlace(const pro::Popup* dialog)
{
    // Every show action ends where the dialog stands (some dialogs run their timelines on
    // themselves for as long as they show).
    return dialog && !dialog->isClosing() && dialog->isVisible() && dialog->getPosition() == eng::Vec2::ZERO;
}

eng::Node* Screen::findShown(eng::Node* root, const std::string& name)
{
    return pro::Util::getShownChildByName(root, name);
}

bool Screen::shown(const eng::Node* node)
{
    if (!node)
        return false;
    // A node's own flag can stay true under a hidden parent, so the whole chain is walked.
    for (; node; node = node->getParent())
        if (!node->isVisible())
            return false;
    return true;
}

bool Screen::live(eng::Node* node)
{
    if (!shown(node))
        return false;
    auto* widget = dynamic_cast<eng::ui::Widget*>(node);
    return !widget || (widget->isEnabled() && widget->isTouchEnabled());
}

eng::Vec2 Screen::seenAt(eng::Node* node)
{
    // `node` must not be null here, unlike in shown() or textOf().
    const eng::Size size = node->getContentSize();
    const eng::Vec2 world = node->convertToWorldSpace({size.width / 2.f, size.height / 2.f});
    LevelSelectScene* map = LevelSelectScene::_instance;
    // A mask of 3 has the low bit set and keeps its world point; a mask of 2 is projected,
    // provided the map and its camera exist.
    if ((node->getCameraMask() & 1) || !map || !map->camera)
        return world;
    return map->camera->projectToSurface(world, node->getWorldPositionZ());
}

std::string Screen::textOf(eng::Node* node)
{
    auto* text = dynamic_cast<eng::ui::Text*>(node);
    return text ? text->getString() : std::string();
}
