package com.fernwick.fernwick3;

/** Test host: rating and store pages. */
public final class CPController {
    private CPController() {}

    public static void rateApp() { HostRecord.call("CPController.rateApp"); }
    public static void openGooglePlayApp(String url) { HostRecord.call("CPController.openGooglePlayApp", url); }
}
