// Where the saved game reaches outside the model: the per-value cloud uploads (FHelper sends them
// only while the player is logged in), the host's atomic copies of the top level and the no-ads
// flag, and the interstitial readiness. Kept in one place so the rules elsewhere stay plain.

#include "model/GameData.h"

#include "platform/FHelper.h"
#include "platform/HostState.h"
#include "platform/TesselBridge.h"

#include <algorithm>

// Never below the top level of a restored copy from a build with more levels: the cloud keeps it.
void GameData::uploadTopLevel() { FHelper::uploadTopLevel(std::max(topLevel, cloudTopLevel)); }

void GameData::uploadLevelStar(int level, int stars) { FHelper::uploadLevelStar(level, stars); }

void GameData::uploadCoin() { FHelper::uploadCoin(coin); }

void GameData::uploadBooster(BoosterType t)
{
    const int type = static_cast<int>(t);
    FHelper::uploadBooster(type, boosterCount[type]);
}

void GameData::mirrorHostState()
{
    HostState::setTopLevel(topLevel);
    HostState::setNoAds(noAds);
}

void GameData::forgetHostState() { HostState::clear(); }

bool GameData::interstitialReady() { return TesselBridge::hasInterstitialAd(); }
