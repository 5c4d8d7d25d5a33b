/*
 * Looks up display colours after checking both ends of the range, so a bad value can't index
 * outside the table.
 */
#include "board/CandyDefs.h"

const eng::Color3B gCandyColors[CandyColor::Count + 1] = {
    {255, 255, 255}, {255, 0, 0}, {255, 255, 0}, {0, 255, 0}, {0, 0, 255}, {255, 0, 255}, {0, 255, 255},
};

const eng::Color3B& candyDisplayColor(CandyColorValue color)
{
    if (color < CandyColor::None || color > CandyColor::Cyan)
        return gCandyColors[CandyColor::None];
    return gCandyColors[color];
}
