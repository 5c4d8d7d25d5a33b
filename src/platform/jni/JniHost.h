#pragma once
// The call facility on a device: each call looks its static method up in the host's Java
// package by class path, name and signature, converts the texts, calls, and releases every local
// reference it made. A class or method the host lacks (or a call that throws) leaves no Java
// exception pending and gives the skipped-call answer.
//
// Loading the library (JNI_OnLoad) keeps the Java VM and makes a JniHost for our package the
// backend of every host call.

#ifdef FW_HAVE_JNI

#include "platform/HostCall.h"

#include <jni.h>

#include <string>

class JniHost : public HostBackend {
public:
    // package: the Java package path (HostMethods::kPackage on the device).
    explicit JniHost(std::string package);

    std::optional<HostValue> call(const HostMethod& method, const HostArgs& args) override;

    // The VM the library was loaded into; null before.
    static JavaVM* getJavaVM();
    static void setJavaVM(JavaVM* vm);
    // This thread's JNI environment, attaching the thread when it is not yet attached.
    static JNIEnv* currentEnv();

    // Java texts to and from UTF-8 (a null string is "").
    static std::string toUtf8(JNIEnv* env, jstring text);
    static jstring toJava(JNIEnv* env, const std::string& text);

private:
    std::optional<HostValue> invoke(JNIEnv* env, jclass cls, jmethodID id, char result,
                                    const jvalue* args);
    std::string _package;
};

#endif
