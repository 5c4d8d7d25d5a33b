#include "model/LevelServices.h"

namespace LevelServices {

void sendLevelUp(const LevelUpReport& report)
{
    (void)report;
}

void sendLevelEnd(bool quit, const LevelEndReport& report)
{
    (void)quit;
    (void)report;
}

void onCandyDestroy(const CandyKind& kind)
{
    (void)kind;
}

} // namespace LevelServices
