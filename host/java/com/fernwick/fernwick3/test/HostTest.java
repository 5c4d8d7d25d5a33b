package com.fernwick.fernwick3.test;

import com.fernwick.fernwick3.AdsController;
import com.fernwick.fernwick3.AppActivity;
import com.fernwick.fernwick3.FacebookHelper;
import com.fernwick.fernwick3.FirebaseStorageHelper;

/** Loads the game's library and runs its native checks of the JNI layer against this host. */
public final class HostTest {
    private HostTest() {}

    private static native int runChecks();

    /**
     * Fires every callback from a thread of the host's own, as a device does, and answers what
     * the two queries said: "topLevel noAds".
     */
    public static String fireAllCallbacksFromHostThread() throws InterruptedException {
        final String[] queries = new String[1];
        Thread host = new Thread(() -> {
            AdsController.rewardedVideoOnRedward(true, 2);
            AppActivity.onNativePayFinish("pay_gems1000_onetime", true);
            AppActivity.onNativeBillingSetupSuccess();
            AppActivity.onAppUpdateNotice();
            FirebaseStorageHelper.onDownloadGameSaveResult(0, "{\"name\":\"\u00e9\ud83d\ude00\"}", null);
            FirebaseStorageHelper.onGameSaveUploadResult(4, "quota");
            FirebaseStorageHelper.onDownloadGameSaveIndexResult(0, "[]", "");
            FacebookHelper.onPermission(1, "denied");
            FacebookHelper.onLogin(0, null);
            FacebookHelper.onLogout(0);
            FacebookHelper.onUserInfo("{\"Uid\":\"u\",\"Email\":\"secret@mail.test\",\"PhoneNumber\":\"+4455501\"}");
            queries[0] = AdsController.getTopLevel() + " " + AdsController.isNoAds();
        }, "host-callbacks");
        host.start();
        host.join();
        return queries[0];
    }

    /** The billing-ready callback, from a host thread. */
    public static void fireBillingReadyFromHostThread() throws InterruptedException {
        Thread host = new Thread(AppActivity::onNativeBillingSetupSuccess, "host-billing");
        host.start();
        host.join();
    }

    /** Purchase answers as a host may give them: one without a product id, then one answer twice. */
    public static void firePurchaseAnswersFromHostThread(String productId) throws InterruptedException {
        Thread host = new Thread(() -> {
            AppActivity.onNativePayFinish(null, true);
            AppActivity.onNativePayFinish(productId, true);
            AppActivity.onNativePayFinish(productId, true);
        }, "host-purchases");
        host.start();
        host.join();
    }

    /** The Java package of the host classes, which the exported callbacks are named after. */
    public static String hostPackage() {
        return AppActivity.class.getPackage().getName();
    }

    public static void main(String[] args) {
        System.loadLibrary("fw_jnihost_test");
        int failures = runChecks();
        System.out.println(failures == 0 ? "JNI host checks passed" : failures + " JNI host check(s) failed");
        System.exit(failures == 0 ? 0 : 1);
    }
}
