/*
 * Shows the platform's alert through a static Java method and brings the user's choice back to
 * C++. The string that method returns identifies the dialog; when a callback was given, tag and
 * callback are filed under it in one process-wide table. The JNI function at the end delivers the
 * dismissal with that identifier, and alertDidDismiss moves to the engine thread, finds the entry,
 * runs the callback and erases it. The mutex guards the table alone and is not held while a
 * callback runs.
 */
#include "ui/NativeAlert.h"

#include <mutex>
#include <unordered_map>

#include "engine/AndroidLog.h"
#include "engine/EngineThread.h"
#include "engine/JavaBridge.h"
#include "platform/PlatformConfig.h"

namespace {

const char* const kLogTag = "NativeAlert";
const char* const kShowMethod = "showNativeAlert";
const char* const kShowSignature =
    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;";

struct Pending {
    int tag = 0;
    NativeAlert::Callback callback;
};

struct PendingTable {
    std::mutex mutex;
    std::unordered_map<std::string, Pending> entries;
};

PendingTable& table() {
    static PendingTable pending;
    return pending;
}

// The signs differ between the two sides: the platform's -1 becomes kPositive (1) and its -2
// becomes kNegative (-1). Other numbers, such as -3, give kOther.
NativeAlert::ButtonType buttonFor(int which) {
    if (which == -1) return NativeAlert::kPositive;
    if (which == -2) return NativeAlert::kNegative;
    return NativeAlert::kOther;
}

}  // namespace

void NativeAlert::show(std::string title, std::string message, std::string cancelCaption) {
    showWithCallback(std::move(title), std::move(message), std::move(cancelCaption), "", "", 0, Callback());
}

void NativeAlert::showWithCallback(std::string title, std::string message, std::string cancelCaption,
                                   std::string secondCaption, std::string thirdCaption, int tag, Callback callback) {
    JavaStaticMethod method = JavaBridge::findStaticMethod(PlatformConfig::kAlertClassPath, kShowMethod, kShowSignature);
    // Without the Java method no dialog appears and the callback is dropped uncalled.
    if (!method) return;
    const std::string alertId =
        JavaBridge::callStaticStringMethod(method, {title, message, cancelCaption, secondCaption, thirdCaption});
    AndroidLog::print(AndroidLog::INFO, kLogTag, "nativeAlert showing %s", alertId.c_str());
    if (!callback) return;
    std::lock_guard<std::mutex> lock(table().mutex);
    // Filed after the dialog is already up. A dismissal from another thread cannot overtake this,
    // since it is posted to the engine thread, which is still busy here.
    table().entries[alertId] = Pending{tag, std::move(callback)};
}

void NativeAlert::alertDidDismiss(std::string alertId, int which) {
    if (!EngineThread::isCurrent()) {
        EngineThread::post([alertId, which]() { alertDidDismiss(alertId, which); });
        return;
    }
    Pending entry;
    {
        // The lock must end before the callback runs: std::mutex is not recursive, and a callback
        // that calls showWithCallback would lock it again.
        std::lock_guard<std::mutex> lock(table().mutex);
        auto found = table().entries.find(alertId);
        if (found == table().entries.end()) {
            AndroidLog::print(AndroidLog::INFO, kLogTag, "nativeAlert alertDidDismiss NO CALLBACK");
            return;
        }
        entry = found->second;
    }
    const ButtonType button = buttonFor(which);
    AndroidLog::print(AndroidLog::INFO, kLogTag, "nativeAlert alertDidDismiss %i (%s) with %i", entry.tag,
                      alertId.c_str(), static_cast<int>(button));
    // From a copy: the callback may show further alerts.
    entry.callback(entry.tag, button);
    std::lock_guard<std::mutex> lock(table().mutex);
    // Until here the dialog still counts as pending, even inside its own callback. Erasing by key
    // does nothing if the callback has cleared the table.
    table().entries.erase(alertId);
}

std::size_t NativeAlert::pendingCount() {
    std::lock_guard<std::mutex> lock(table().mutex);
    return table().entries.size();
}

void NativeAlert::clearPending() {
    std::lock_guard<std::mutex> lock(table().mutex);
    table().entries.clear();
}

extern "C" JNIEXPORT void JNICALL Java_com_tessavon_quazzle2_alert_NativeAlertWrapper_alertDidDismiss(
    JNIEnv* env, jclass, jstring alertId, jint which) {
    // The jstring is a local reference, valid only during this call, so the text is copied before
    // any switch of threads.
    NativeAlert::alertDidDismiss(JavaBridge::toStdString(env, alertId), static_cast<int>(which));
}
