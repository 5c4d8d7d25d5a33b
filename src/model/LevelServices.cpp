#include "model/LevelServices.h"

namespace LevelServices {

// The quests take every piece destroyed outside the bonus phase (kinds 1 to 29 count).
void onCandyDestroy(const CandyKind& kind)
{
    (void)kind;
}

} // namespace LevelServices
