package com.fernwick.fernwick3;

/** Test host: the cloud save. */
public final class FirebaseStorageHelper {
    private FirebaseStorageHelper() {}

    public static void uploadGameData(String json) { HostRecord.call("FirebaseStorageHelper.uploadGameData", json); }
    public static void downloadGameData(String deviceId) { HostRecord.call("FirebaseStorageHelper.downloadGameData", deviceId); }
    public static void downloadGameDataIndex() { HostRecord.call("FirebaseStorageHelper.downloadGameDataIndex"); }
    public static void setGameSaveData(String key, int value) { HostRecord.call("FirebaseStorageHelper.setGameSaveData", key, value); }

    public static native void onDownloadGameSaveResult(int code, String json, String errMsg);
    public static native void onGameSaveUploadResult(int code, String msg);
    public static native void onDownloadGameSaveIndexResult(int code, String json, String errMsg);
}
