package com.fernwick.fernwick3;

/** Test host: billing and level logs. */
public final class AppActivity {
    private AppActivity() {}

    /** Whether the store already has the in-app and the subscription details. */
    private static volatile boolean inAppReady = true;
    private static volatile boolean subsReady = true;

    public static void setQueriesReady(boolean inApp, boolean subs) {
        inAppReady = inApp;
        subsReady = subs;
    }

    public static void initGoogleBilling() { HostRecord.call("AppActivity.initGoogleBilling"); }
    public static boolean isUseIab() { HostRecord.call("AppActivity.isUseIab"); return true; }
    public static void addInAppSku(String ids) { HostRecord.call("AppActivity.addInAppSku", ids); }
    public static void queryInventoryInApp() { HostRecord.call("AppActivity.queryInventoryInApp"); }
    public static void addSubsSuk(String ids) { HostRecord.call("AppActivity.addSubsSuk", ids); }
    public static void queryInventorySubs() { HostRecord.call("AppActivity.queryInventorySubs"); }
    public static boolean isQuerySuccessInApp() { HostRecord.call("AppActivity.isQuerySuccessInApp"); return inAppReady; }
    public static boolean isQuerySuccessSubs() { HostRecord.call("AppActivity.isQuerySuccessSubs"); return subsReady; }
    public static String getSkuDetailsForInApp() {
        HostRecord.call("AppActivity.getSkuDetailsForInApp");
        return "[{\"price\":\"1,99\u00a0\u20ac\",\"sku\":\"pay_gems1000\",\"code\":\"EUR\"},"
             + "{\"price\":\"\u20b985\",\"sku\":\"pay_gems5000\",\"code\":\"INR\"}]";
    }
    public static void buyProduct(String id) { HostRecord.call("AppActivity.buyProduct", id); }
    public static void sendUmengPayInfo(float price, float coins) { HostRecord.call("AppActivity.sendUmengPayInfo", price, coins); }
    public static void sendLevelLog(int level, int event) { HostRecord.call("AppActivity.sendLevelLog", level, event); }

    public static native void onNativePayFinish(String productId, boolean ok);
    public static native void onNativeBillingSetupSuccess();
    public static native void onAppUpdateNotice();
}
