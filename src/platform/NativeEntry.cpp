#include "platform/NativeEntry.h"

#include <atomic>
#include <functional>
#include <string>

#include "app/GameApplication.h"
#include "engine/AndroidLog.h"
#include "engine/EngineThread.h"
#include "engine/JavaBridge.h"
#include "engine/PlatformHarness.h"
#include "platform/PlatformConfig.h"

namespace {

const char* const kTag = "NativeEntry";

// Made by the first surface, kept for the life of the process.
std::atomic<PlatformHarness*> surface{nullptr};

std::string asFolder(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

// Runs the work now on the engine thread, else at the start of the next frame.
void onEngineThread(std::function<void(PlatformHarness&)> work) {
    PlatformHarness* harness = surface.load();
    if (harness == nullptr) {
        AndroidLog::print(AndroidLog::WARN, kTag, "no surface yet: the call is left out");
        return;
    }
    if (EngineThread::isCurrent()) {
        work(*harness);
    } else {
        EngineThread::post([harness, work]() { work(*harness); });
    }
}

}  // namespace

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    JavaBridge::setJavaVM(vm);
    // Links outside the app (store pages, mail) are the activity's to open.
    Application::setURLOpener([](const std::string& url) {
        JavaStaticMethod open =
            JavaBridge::findStaticMethod(PlatformConfig::kActivityClassPath, "openURL", "(Ljava/lang/String;)Z");
        if (!open) {
            AndroidLog::print(AndroidLog::WARN, kTag, "the activity has no openURL: a link is not opened");
            return false;
        }
        return JavaBridge::callStaticBooleanMethod(open, {url});
    });
    return JNI_VERSION_1_6;
}

extern "C" JNIEXPORT void JNICALL Java_com_tessavon_quazzle2_AppActivity_nativeStart(JNIEnv* env, jclass,
                                                                                     jobject activity) {
    JavaBridge::adoptStartEnvironment(env, activity);
    AndroidLog::print(AndroidLog::DEBUG, "main", "native library started, creating the application");
    // The engine keeps the one application object for the life of the process.
    if (Application::getInstance() == nullptr) {
        new GameApplication();
    }
}

extern "C" JNIEXPORT jboolean JNICALL Java_com_tessavon_quazzle2_AppActivity_nativeSurfaceCreated(
    JNIEnv* env, jclass, jint widthPixels, jint heightPixels, jint dpi, jstring assetFolder, jstring writableFolder) {
    if (surface.load() != nullptr) {
        AndroidLog::print(AndroidLog::INFO, kTag, "the surface was made again: the running game goes on");
        return JNI_TRUE;
    }
    Application* app = Application::getInstance();
    if (app == nullptr) {
        AndroidLog::print(AndroidLog::ERROR, kTag, "a surface before the native start entry: nothing is launched");
        return JNI_FALSE;
    }
    const std::string writable = JavaBridge::toStdString(env, writableFolder);
    if (widthPixels <= 0 || heightPixels <= 0 || dpi <= 0 || writable.empty()) {
        AndroidLog::print(AndroidLog::ERROR, kTag,
                          "a surface of %dx%d pixels at %d dpi with the writable folder \"%s\": nothing is launched",
                          static_cast<int>(widthPixels), static_cast<int>(heightPixels), static_cast<int>(dpi),
                          writable.c_str());
        return JNI_FALSE;
    }
    PlatformHarness::Config config;
    config.frameWidth = widthPixels;
    config.frameHeight = heightPixels;
    config.dpi = dpi;
    config.assetRoot = asFolder(JavaBridge::toStdString(env, assetFolder));
    config.writableDir = asFolder(writable);
    auto* harness = new PlatformHarness(config);
    surface.store(harness);
    return harness->start(*app) ? JNI_TRUE : JNI_FALSE;
}

extern "C" JNIEXPORT jboolean JNICALL Java_com_tessavon_quazzle2_AppActivity_nativeRender(JNIEnv*, jclass) {
    PlatformHarness* harness = surface.load();
    if (harness == nullptr) return JNI_FALSE;
    if (!EngineThread::isCurrent()) {
        AndroidLog::print(AndroidLog::ERROR, kTag,
                          "a frame asked for from a thread that is not the engine thread: left out");
        return JNI_FALSE;
    }
    harness->tick();
    return JNI_TRUE;
}

extern "C" JNIEXPORT void JNICALL Java_com_tessavon_quazzle2_AppActivity_nativeOnPause(JNIEnv*, jclass) {
    onEngineThread([](PlatformHarness& harness) { harness.enterBackground(); });
}

extern "C" JNIEXPORT void JNICALL Java_com_tessavon_quazzle2_AppActivity_nativeOnResume(JNIEnv*, jclass) {
    onEngineThread([](PlatformHarness& harness) { harness.enterForeground(); });
}

extern "C" JNIEXPORT void JNICALL Java_com_tessavon_quazzle2_AppActivity_nativeKeyReleased(JNIEnv*, jclass,
                                                                                           jint keyCode) {
    const int code = static_cast<int>(keyCode);
    onEngineThread([code](PlatformHarness& harness) { harness.keyReleased(code); });
}
