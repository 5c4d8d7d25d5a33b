package com.fernwick.fernwick3;

/** Test host: banner, interstitial and rewarded video. */
public final class AdsController {
    private AdsController() {}

    public static boolean hasInterstitial() { HostRecord.call("AdsController.hasInterstitial"); return true; }
    public static boolean hasRewardVideoAds() { HostRecord.call("AdsController.hasRewardVideoAds"); return true; }
    public static void showRewardVideoAds(int type) { HostRecord.call("AdsController.showRewardVideoAds", type); }
    public static void delayShowInterstitial(float delay, int flag) { HostRecord.call("AdsController.delayShowInterstitial", delay, flag); }
    public static void showBanner() { HostRecord.call("AdsController.showBanner"); }
    public static void hideBanner() { HostRecord.call("AdsController.hideBanner"); }

    public static native void rewardedVideoOnRedward(boolean rewarded, int type);
    public static native int getTopLevel();
    public static native boolean isNoAds();
}
