/*
 * Turns the game's calls into HostCall requests, one host method each, and passes the host's
 * answers on. Requests go out by HostMethodId with their arguments; video results go to
 * RewardVideoDispatch, while the update notice and billing readiness use the static members
 * defined here. Those statics are plain variables without locks, so they stay on the main thread.
 */
#include "platform/TesselBridge.h"

#include "platform/HostCall.h"
#include "platform/RewardVideoDispatch.h"

bool TesselBridge::_hasNewVersion = false;
bool TesselBridge::useIap = false;
std::function<void()> TesselBridge::_onBillingSetupSuccess;
std::function<void(const char*, bool)> TesselBridge::_purchaseReceiver;
std::vector<BillingTableSet> TesselBridge::InAPPSkuList;
std::vector<std::string> TesselBridge::_inAppSkus;

void TesselBridge::init()
{
    _hasNewVersion = false;
    // The answer is kept in useIap, so later readers need no further host call.
    useIap = HostCall::callBool(HostMethodId::AppActivity_isUseIab);
}

bool TesselBridge::hasInterstitialAd()
{
    return HostCall::callBool(HostMethodId::AdsController_hasInterstitial);
}

bool TesselBridge::hasRewardVideoAds()
{
    return HostCall::callBool(HostMethodId::AdsController_hasRewardVideoAds);
}

// The request is marked after the host call returns, so a first result must not be delivered from
// inside that call: it would find nothing waiting and be dropped.
void TesselBridge::showRewardVideoAds(int type)
{
    // Only a request the host took can have a result; a host without ads leaves nothing waiting.
    if (HostCall::callVoid(HostMethodId::AdsController_showRewardVideoAds, {type}))
        RewardVideoDispatch::expect(type);
}

void TesselBridge::delayShowInterstitialAd(float delay, int flag)
{
    HostCall::callVoid(HostMethodId::AdsController_delayShowInterstitial, {delay, flag});
}

void TesselBridge::showBanner() { HostCall::callVoid(HostMethodId::AdsController_showBanner); }

void TesselBridge::hideBanner() { HostCall::callVoid(HostMethodId::AdsController_hideBanner); }

void TesselBridge::rateApp() { HostCall::callVoid(HostMethodId::CPController_rateApp); }

void TesselBridge::openGooglePlayApp(const char* url)
{
    // A null url is sent as an empty string, since std::string cannot be built from null.
    HostCall::callVoid(HostMethodId::CPController_openGooglePlayApp, {std::string(url ? url : "")});
}

void TesselBridge::sendUMEvent(int level, int event)
{
    HostCall::callVoid(HostMethodId::AppActivity_sendLevelLog, {level, event});
}

void TesselBridge::onRewardedVideo(bool rewarded, int type) { RewardVideoDispatch::deliver(rewarded, type); }

void TesselBridge::onAppUpdateNotice() { _hasNewVersion = true; }

void TesselBridge::onBillingSetupSuccess()
{
    // Runs a copy, so the callback may replace or clear the static member while it is running.
    auto callback = _onBillingSetupSuccess;
    if (callback)
        callback();
}


void AdsControl::delayFullAds(float delay, int flag) { TesselBridge::delayShowInterstitialAd(delay, flag); }
