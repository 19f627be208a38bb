#pragma once
#include <jni.h>

// The native start entry: the activity's static native `nativeStart(Context)`,
// called once on its UI thread with itself. The implementation takes the VM
// and the context (JavaBridge::adoptStartEnvironment), logs "main" and creates
// the application object. The desktop host calls it with the desktop
// environment and the bridge's activity context.
extern "C" JNIEXPORT void JNICALL Java_com_tessavon_quazzle2_AppActivity_nativeStart(JNIEnv* env, jclass clazz,
                                                                                     jobject activity);
