#pragma once
// The exported name of a native method of a host class: Java_<package>_<Class>_<method>, the
// package being the build's FW_JNI_PACKAGE (FW_ANDROID_PACKAGE with its dots as "_"). A class of
// a sub-package is named with that part first: FW_JNI(test_HostTest, runChecks).

#define FW_JNI_JOIN(package, cls, method) Java_##package##_##cls##_##method
#define FW_JNI_EXPAND(package, cls, method) FW_JNI_JOIN(package, cls, method)
#define FW_JNI(cls, method) FW_JNI_EXPAND(FW_JNI_PACKAGE, cls, method)
