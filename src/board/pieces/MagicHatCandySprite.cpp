#include "board/pieces/MagicHatCandySprite.h"

#include <string>

#include "engine/ui/Text.h"

float MagicHatCandySprite::destroyByFunction(int, ExplosionReason, bool, bool)
{
    return -1.f;
}

bool MagicHatCandySprite::isAcceptableTarget(const CandyKind& piece) const
{
    return target.unreserved > 0 && target.isAcceptable(piece);
}

void MagicHatCandySprite::accept(const CandyKind& piece)
{
    if (target.remaining <= 0)
        return;
    target.accept(piece);
    if (auto* text = dynamic_cast<eng::ui::Text*>(countText))
        text->setString(std::to_string(target.remaining));
}
