#pragma once
#include <jni.h>

// The library's entries from the app's Java side, all static natives of the
// activity class (PlatformConfig::kActivityClassPath) but JNI_OnLoad.
//
// Order of use: the VM loads the library (JNI_OnLoad keeps the VM); the
// activity calls `nativeStart(Context)` once, on its UI thread, with itself;
// the thread that draws calls `nativeSurfaceCreated` once the surface exists
// and from then on `nativeRender` for every frame. That thread becomes the
// engine thread: every frame and every hand-off runs on it. The lifecycle
// calls and the back key may come from any thread; from another one they are
// handed to the engine thread and run at the start of the next frame.
extern "C" {

// Keeps the VM, and has links outside the app (Application::openURL: store
// pages, mail) opened by the activity's `static boolean openURL(String)`.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved);

// The native start entry: takes the VM and the context
// (JavaBridge::adoptStartEnvironment), logs "main" and creates the
// application object. The desktop host calls it with the desktop environment
// and the bridge's activity context.
JNIEXPORT void JNICALL Java_com_tessavon_quazzle2_AppActivity_nativeStart(JNIEnv* env, jclass clazz, jobject activity);

// `static native boolean nativeSurfaceCreated(int widthPixels, int heightPixels,
// int dpi, String assetFolder, String writableFolder)`: the device's frame
// and the two folders (the writable one holds the learner database and the
// settings); binds the engine thread to the caller and runs the launch.
// False, with one log line, before the start entry or for a frame of no
// size or an empty writable folder. A second call launches nothing again.
JNIEXPORT jboolean JNICALL Java_com_tessavon_quazzle2_AppActivity_nativeSurfaceCreated(
    JNIEnv* env, jclass clazz, jint widthPixels, jint heightPixels, jint dpi, jstring assetFolder,
    jstring writableFolder);

// `static native boolean nativeRender()`: one frame of 1/60 s. False, and no
// frame, before the launch or when called from a thread other than the
// engine thread.
JNIEXPORT jboolean JNICALL Java_com_tessavon_quazzle2_AppActivity_nativeRender(JNIEnv* env, jclass clazz);

// `static native void nativeOnPause()`, `nativeOnResume()`: the app leaves
// and regains the screen (the application's background and foreground
// handlers). `static native void nativeKeyReleased(int keyCode)`: a key was
// released (6 is the back key).
JNIEXPORT void JNICALL Java_com_tessavon_quazzle2_AppActivity_nativeOnPause(JNIEnv* env, jclass clazz);
JNIEXPORT void JNICALL Java_com_tessavon_quazzle2_AppActivity_nativeOnResume(JNIEnv* env, jclass clazz);
JNIEXPORT void JNICALL Java_com_tessavon_quazzle2_AppActivity_nativeKeyReleased(JNIEnv* env, jclass clazz,
                                                                                 jint keyCode);
}
