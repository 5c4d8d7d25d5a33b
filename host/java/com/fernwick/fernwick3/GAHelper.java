package com.fernwick.fernwick3;

/** Test host: analytics. */
public final class GAHelper {
    private GAHelper() {}

    public static void logLevelUp(String json) { HostRecord.call("GAHelper.logLevelUp", json); }
    public static void logLevelStart(int level) { HostRecord.call("GAHelper.logLevelStart", level); }
    public static void logLevelEnd(String json) { HostRecord.call("GAHelper.logLevelEnd", json); }
    public static void logLevelQuit(String json) { HostRecord.call("GAHelper.logLevelQuit", json); }
    public static void setCurrentScene(String name) { HostRecord.call("GAHelper.setCurrentScene", name); }
    public static void setCurrentDialog(String name) { HostRecord.call("GAHelper.setCurrentDialog", name); }
    public static void clickButton(String name) { HostRecord.call("GAHelper.clickButton", name); }
    public static void logSpendCoin(String what, int coins, String extra) { HostRecord.call("GAHelper.logSpendCoin", what, coins, extra); }
    public static void logEarnCoin(String what, int coins, String extra) { HostRecord.call("GAHelper.logEarnCoin", what, coins, extra); }
}
