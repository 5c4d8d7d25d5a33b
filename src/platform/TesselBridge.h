#pragma once
// The game's way to the host's ads, store page, rating and level reports, and the receiver of the
// host's answers about videos, the update notice and billing. Every call runs on the main thread
// and returns at once; a host without the method does nothing (a query answers false).

#include <functional>
#include <string>
#include <vector>

// One product's details as the store reports them.
struct BillingTableSet {
    std::string price; // the localised price text shown on buy buttons
    std::string sku;   // the product id
    std::string code;  // a third text of the store's (its currency), read by nothing
};

class TesselBridge {
public:
    // A newer version of the app exists: set by the host's notice, cleared by the update dialog.
    static bool _hasNewVersion;
    // The host's answer at start-up to whether in-app billing is used.
    static bool useIap;
    // Run when the host reports billing ready; startBilling() sets it.
    static std::function<void()> _onBillingSetupSuccess;
    // Takes each purchase result (product id, ok) on the main thread; the game's purchases
    // (model/Purchases) set it.
    static std::function<void(const char* productId, bool ok)> _purchaseReceiver;
    // The latest price list of the in-app products; shops look prices up in it by product id.
    static std::vector<BillingTableSet> InAPPSkuList;
    // The in-app product ids told to the store, in catalogue order; startBilling() sets them.
    static std::vector<std::string> _inAppSkus;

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

    // ---- store billing ----
    // The launch's billing steps: keeps the in-app ids, asks for the price lists once the host
    // reports billing ready (each unless the host already has it), and starts billing.
    static void startBilling(std::vector<std::string> inAppSkus);
    static void initGoogleBilling();
    // Tells the store the in-app ids ("|" between them) and asks for their details.
    static void queryInAppSkuDetails();
    // The same for the subscriptions "pack.monthly" and "pack.yearly".
    static void querySubsSkuDetails();
    static bool isReadyForInAppSkuList();
    static bool isReadyForSubsSkuList();
    // Refreshes InAPPSkuList from the store's text, once the store has the details.
    static void getSkuDetailsForInApp();
    // The rows of a price list text: each object of the array, in order, with its string members
    // "price", "sku" and "code" (a missing or non-string member gives ""); anything else in the
    // text is skipped, and a text that is not an array gives no row.
    static std::vector<BillingTableSet> parseSkuDetails(const std::string& json);
    // Starts a purchase; the result comes back later through buySuccess. Answers whether the host
    // took the request (false: the host has no billing, and no result will come).
    static bool buyProduct(const char* productId);
    // Reports a purchase to the host's purchase log: its price in US dollars and its coins.
    static void sendUmengPayInfo(float priceUsd, float coins);

    // The host's answers, on the main thread (posted by HostCallbacks).
    static void onRewardedVideo(bool rewarded, int type);
    static void onAppUpdateNotice();
    static void onBillingSetupSuccess();
    // A purchase result: handed to _purchaseReceiver, which decides what it grants.
    static void buySuccess(const char* productId, bool ok);
};

class AdsControl {
public:
    // The same as TesselBridge::delayShowInterstitialAd.
    static void delayFullAds(float delay, int flag);
};
