/*
 * Finds layout buttons by name and attaches actions to their clicks. The onPress that takes a name
 * looks the button up and hands it to the pointer overload, which goes through
 * UITools::pressButton, while onClick calls the action directly.
 */
#include "meta/MetaButtons.h"

#include "common/UITools.h"
#include "common/Util.h"
#include "engine/ui/Button.h"

eng::ui::Button* MetaButtons::find(eng::Node* root, const char* name)
{
    // The cast makes a node of that name that is not a button count as missing.
    return dynamic_cast<eng::ui::Button*>(pro::Util::getChildByName(root, name));
}

eng::ui::Button* MetaButtons::onPress(eng::Node* root, const char* name, std::function<void()> action)
{
    eng::ui::Button* button = find(root, name);
    onPress(button, std::move(action));
    return button;
}

void MetaButtons::onPress(eng::ui::Button* button, std::function<void()> action)
{
    if (!button)
        return;
    button->addClickEventListener([button, action](eng::Ref*) { UITools::pressButton(button, action); });
}

eng::ui::Button* MetaButtons::onClick(eng::Node* root, const char* name, std::function<void()> action)
{
    eng::ui::Button* button = find(root, name);
    if (button)
        button->addClickEventListener([action](eng::Ref*) {
            // Calling an empty std::function would throw, so a click without an action does
            // nothing.
            if (action)
                action();
        });
    return button;
}
