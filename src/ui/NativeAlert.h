#pragma once
#include <jni.h>

#include <functional>
#include <string>

// The platform's own alert dialog (title, message, up to three buttons)
// shown from game code, with the user's choice routed back to a callback.
//
// For each dialog shown with a callback, the caller's tag and callback are
// kept under the dialog's identifier until its dismissal is handled. The
// dismissal may arrive on any thread; it is handled on the engine thread
// (in the next frame when it comes from another thread), where the callback
// runs once with the tag and the button: 1 for the platform's positive
// button, -1 for its negative one, 0 for any other.
class NativeAlert {
public:
    enum ButtonType { kOther = 0, kPositive = 1, kNegative = -1 };
    using Callback = std::function<void(int tag, ButtonType button)>;

    // Only the cancel caption; nothing is kept.
    static void show(std::string title, std::string message, std::string cancelCaption);
    // Empty captions show no button. Engine thread.
    static void showWithCallback(std::string title, std::string message, std::string cancelCaption,
                                 std::string secondCaption, std::string thirdCaption, int tag, Callback callback);
    // `which` is the platform's button number (-1 positive, -2 negative). Any thread.
    static void alertDidDismiss(std::string alertId, int which);

    // Dialogs waiting for their dismissal.
    static std::size_t pendingCount();
    // Test hook: forget every pending dialog.
    static void clearPending();
};

// The native callback of the platform's alert-dialog class.
extern "C" JNIEXPORT void JNICALL Java_com_tessavon_quazzle2_alert_NativeAlertWrapper_alertDidDismiss(
    JNIEnv* env, jclass clazz, jstring alertId, jint which);
