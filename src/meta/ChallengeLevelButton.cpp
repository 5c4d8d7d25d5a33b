/*
 * Ties a layout position to a challenge level; init must come before setLevel, which writes the
 * button's tag and the label's text and skips whichever is missing.
 */
#include "meta/ChallengeLevelButton.h"

#include "common/Util.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "model/Level.h"

void ChallengeLevelButton::init(eng::Node* node)
{
    layoutNode = node;
    button = dynamic_cast<eng::ui::Button*>(pro::Util::getChildByName(node, "button"));
    label = dynamic_cast<eng::ui::Text*>(pro::Util::getChildByName(node, "label"));
}

void ChallengeLevelButton::setLevel(int level)
{
    if (button)
        button->setTag(level);
    if (label)
        label->setString(pro::Util::getString(Level::getChallengeIndex(level)));
}
