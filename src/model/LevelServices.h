#pragma once
// The daily quests' count of destroyed pieces, as the level passes them on.

#include "model/CandyKind.h"

namespace LevelServices {
void onCandyDestroy(const CandyKind& kind);
} // namespace LevelServices
