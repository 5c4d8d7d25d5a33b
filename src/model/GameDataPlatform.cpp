// Where the saved game reaches outside the model: the per-value cloud uploads (sent by FHelper only
// while the player is logged in), the host's atomic copies of the top level and the no-ads flag,
// and the interstitial readiness. Kept here so the rules elsewhere stay testable on their own.

#include "model/GameData.h"

// NOT WIRED YET: the platform services (FHelper, the host-state copies, TesselBridge) have not
// landed; each call below is one line to fill in when they do.

void GameData::uploadTopLevel() {}

void GameData::uploadLevelStar(int /*level*/, int /*stars*/) {}

void GameData::uploadCoin() {}

void GameData::uploadBooster(BoosterType /*t*/) {}

void GameData::mirrorHostState() {}

void GameData::forgetHostState() {}

bool GameData::interstitialReady() { return false; }
