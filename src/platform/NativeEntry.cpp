#include "platform/NativeEntry.h"

#include "app/GameApplication.h"
#include "engine/AndroidLog.h"
#include "engine/JavaBridge.h"

extern "C" JNIEXPORT void JNICALL Java_com_tessavon_quazzle2_AppActivity_nativeStart(JNIEnv* env, jclass,
                                                                                     jobject activity) {
    JavaBridge::adoptStartEnvironment(env, activity);
    AndroidLog::print(AndroidLog::DEBUG, "main", "native library started, creating the application");
    // The engine keeps the one application object for the life of the process.
    if (Application::getInstance() == nullptr) {
        new GameApplication();
    }
}
