#include "board/pieces/TimebombCandySprite.h"

#include <string>

#include "engine/ui/Text.h"

bool TimebombCandySprite::updateTime()
{
    if (kind.value <= 0)
        return false;
    --kind.value;
    updateText();
    return kind.value > 0;
}

void TimebombCandySprite::updateText()
{
    if (auto* text = dynamic_cast<eng::ui::Text*>(timeText))
        text->setString(std::to_string(kind.value));
}
