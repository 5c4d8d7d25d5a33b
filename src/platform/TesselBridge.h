#pragma once
// The game's way to the host's ads, store page, rating and level reports, and the receiver of the
// host's answers about videos, the update notice and billing. Every call runs on the main thread
// and returns at once; a host without the method does nothing (a query answers false).

#include <functional>
#include <string>

class TesselBridge {
public:
    // A newer version of the app exists: set by the host's notice, cleared by the update dialog.
    static bool _hasNewVersion;
    // The host's answer at start-up to whether in-app billing is used.
    static bool useIap;
    // Run when the host reports billing ready; set by the start-up hook.
    static std::function<void()> _onBillingSetupSuccess;
    // Takes each purchase result (product id, ok) on the main thread; set by the store billing.
    static std::function<void(const char* productId, bool ok)> _purchaseReceiver;

    // Once at start-up, before billing starts.
    static void init();

    static bool hasInterstitialAd();
    static bool hasRewardVideoAds();
    // Starts a video of a RewardVideoType; its result comes back through the video dispatch.
    static void showRewardVideoAds(int type);
    static void delayShowInterstitialAd(float delay, int flag);
    static void showBanner();
    static void hideBanner();
    static void rateApp();
    static void openGooglePlayApp(const char* url);
    // Level events: 0 started, 1 won, 2 failed or given up.
    static void sendUMEvent(int level, int event);

    // The host's answers, on the main thread (posted by HostCallbacks).
    static void onRewardedVideo(bool rewarded, int type);
    static void onAppUpdateNotice();
    static void onBillingSetupSuccess();
    static void onPayFinish(const std::string& productId, bool ok);
};

class AdsControl {
public:
    // The same as TesselBridge::delayShowInterstitialAd.
    static void delayFullAds(float delay, int flag);
};
