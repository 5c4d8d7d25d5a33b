// The host's callbacks, exported under the JNI names of our Java package's host classes. Each
// turns its Java texts into UTF-8 copies (a null string is "") and hands over to HostCallbacks,
// which posts the work to the main thread; only the two ads queries answer here and now.

#ifdef FW_HAVE_JNI

#include "platform/HostCallbacks.h"
#include "platform/jni/JniHost.h"
#include "platform/jni/JniName.h"

#include <jni.h>

extern "C" {

// Both arguments are primitives, so the environment is not needed. The method's spelling is part
// of the exported symbol and has to equal the name declared in Java, or the Java call finds no
// native method.
JNIEXPORT void JNICALL FW_JNI(AdsController, rewardedVideoOnRedward)(JNIEnv*, jclass, jboolean rewarded,
                                                                    jint type)
{
    HostCallbacks::rewardedVideoOnRedward(rewarded == JNI_TRUE, type);
}

// Runs on the Java caller's thread, which waits for the number.
JNIEXPORT jint JNICALL FW_JNI(AdsController, getTopLevel)(JNIEnv*, jclass)
{
    return HostCallbacks::getTopLevel();
}

// Also answered on the caller's thread; the bool is mapped to the two JNI constants explicitly.
JNIEXPORT jboolean JNICALL FW_JNI(AdsController, isNoAds)(JNIEnv*, jclass)
{
    return HostCallbacks::isNoAds() ? JNI_TRUE : JNI_FALSE;
}

// The product id is copied before this returns, because a jstring argument is a local reference
// valid only during the native call, while the posted work runs later.
JNIEXPORT void JNICALL FW_JNI(AppActivity, onNativePayFinish)(JNIEnv* env, jclass, jstring productId,
                                                             jboolean ok)
{
    HostCallbacks::onNativePayFinish(JniHost::toUtf8(env, productId), ok == JNI_TRUE);
}

JNIEXPORT void JNICALL FW_JNI(AppActivity, onNativeBillingSetupSuccess)(JNIEnv*, jclass)
{
    HostCallbacks::onNativeBillingSetupSuccess();
}

JNIEXPORT void JNICALL FW_JNI(AppActivity, onAppUpdateNotice)(JNIEnv*, jclass)
{
    HostCallbacks::onAppUpdateNotice();
}

// The exported name does not encode the parameters, so their order and types must be kept equal to
// the Java declaration by hand. A null text and an empty one look the same from here on; the code
// is passed along unchanged.
JNIEXPORT void JNICALL FW_JNI(FirebaseStorageHelper, onDownloadGameSaveResult)(JNIEnv* env, jclass,
                                                                              jint code, jstring json,
                                                                              jstring errMsg)
{
    HostCallbacks::onDownloadGameSaveResult(code, JniHost::toUtf8(env, json), JniHost::toUtf8(env, errMsg));
}

JNIEXPORT void JNICALL FW_JNI(FirebaseStorageHelper, onGameSaveUploadResult)(JNIEnv* env, jclass,
                                                                            jint code, jstring msg)
{
    HostCallbacks::onGameSaveUploadResult(code, JniHost::toUtf8(env, msg));
}

// Same parameters as onDownloadGameSaveResult, but for the index. Both texts are plain strings by
// the time they are handed over, so swapping them would still compile.
JNIEXPORT void JNICALL FW_JNI(FirebaseStorageHelper, onDownloadGameSaveIndexResult)(JNIEnv* env, jclass,
                                                                                   jint code,
                                                                                   jstring json,
                                                                                   jstring errMsg)
{
    HostCallbacks::onDownloadGameSaveIndexResult(code, JniHost::toUtf8(env, json),
                                                 JniHost::toUtf8(env, errMsg));
}

JNIEXPORT void JNICALL FW_JNI(FacebookHelper, onPermission)(JNIEnv* env, jclass, jint code, jstring msg)
{
    HostCallbacks::onPermission(code, JniHost::toUtf8(env, msg));
}

JNIEXPORT void JNICALL FW_JNI(FacebookHelper, onLogin)(JNIEnv* env, jclass, jint code, jstring msg)
{
    HostCallbacks::onLogin(code, JniHost::toUtf8(env, msg));
}

JNIEXPORT void JNICALL FW_JNI(FacebookHelper, onLogout)(JNIEnv*, jclass, jint code)
{
    HostCallbacks::onLogout(code);
}

// The JSON goes on as text, unparsed; no result code comes with it.
JNIEXPORT void JNICALL FW_JNI(FacebookHelper, onUserInfo)(JNIEnv* env, jclass, jstring json)
{
    HostCallbacks::onUserInfo(JniHost::toUtf8(env, json));
}

} // extern "C"

#endif
