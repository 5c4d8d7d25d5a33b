package com.fernwick.fernwick3;

/** Test host: the social login and the profile. */
public final class FacebookHelper {
    private FacebookHelper() {}

    public static void logInWithReadPermissions(String permissions) { HostRecord.call("FacebookHelper.logInWithReadPermissions", permissions); }
    public static void logout() { HostRecord.call("FacebookHelper.logout"); }
    public static boolean isLoggedIn() { HostRecord.call("FacebookHelper.isLoggedIn"); return true; }
    public static String getCurrentUserInfo() {
        HostRecord.call("FacebookHelper.getCurrentUserInfo");
        return "{\"Uid\":\"j1\",\"DisplayName\":\"Zo\u00eb \ud83d\ude00\"}";
    }

    public static native void onPermission(int code, String msg);
    public static native void onLogin(int code, String msg);
    public static native void onLogout(int code);
    public static native void onUserInfo(String json);
}
