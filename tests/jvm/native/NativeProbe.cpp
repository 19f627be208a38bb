// Entries of the JVM test's own Java class com.tessavon.jvmtest.NativeProbe,
// linked only into the test's copy of the library: they make the library's
// Java calls on request, show an alert with a callback, read the learner
// logins back from the database, stand in for a peer strategy and open a
// board of two nearby devices.
#include <jni.h>

#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/AppDetails.h"
#include "app/CLSLOG.h"
#include "app/JNIHelper.h"
#include "app/Session.h"
#include "app/configuration/LocalStorage.h"
#include "app/configuration/StorageJNIHelper.h"
#include "board/GameBoardDetail.h"
#include "board/PindroScene.h"
#include "data/FacadeFactory.h"
#include "data/facades/StudentFacade.h"
#include "data/migrations/AppMigrator.h"
#include "data/models/StudentModel.h"
#include "engine/Application.h"
#include "engine/BoxedString.h"
#include "engine/EngineThread.h"
#include "engine/JavaBridge.h"
#include "engine/RefArray.h"
#include "engine/Scene.h"
#include "engine/SceneDirector.h"
#include "multiplayer/strategies/TwoPlayerPlayStrategy.h"
#include "multiplayer/transports/MultiPeerHelper_Android.h"
#include "multiplayer/transports/MultiPlayerDelegate.h"
#include "parents/PrintableGateway.h"
#include "platform/PlatformConfig.h"
#include "screens/result/MultiPlayerResultLayer.h"
#include "services/analytics/Analytics.h"
#include "services/analytics/Logger.h"
#include "services/rating/RatingControllerInner.h"
#include "ui/NativeAlert.h"

namespace {

// Java calls these entries to drive the library and then to read back what happened. Two records
// bridge the delay between the two: the alert callbacks, filled by the lambda that showAlert hands
// over, and one PeerRecorder, which listenToPeer registers and peerEvents reads. Each has its own
// mutex, because events arrive on whatever thread delivers them while Java reads on its own, and
// each event notes whether that was the engine thread. callEachKind needs no earlier call, while
// nearbyBoard reports on a board only once one, such as openNearbyBoard's, is in the running
// scene.
struct AlertCallback {
    int tag;
    int button;
    bool onEngineThread;
};
// Held both by the callback that appends and by the entry that reads; any new access to
// alertCallbacks has to take it too.
std::mutex callbacksMutex;
// Entries are appended and not cleared in this code, so a reader gets the callbacks of earlier
// alerts as well, oldest first.
std::vector<AlertCallback> alertCallbacks;

// A peer strategy that records what the nearby transport hands it, one line
// an event, and on which thread.
class PeerRecorder : public RefCounted, public MultiPlayerDelegate {
public:
    // Match events carry no data, so one word and the thread suffix make the line, as in "started
    // on engine".
    void matchStarted() override { add("started"); }
    void matchEnded() override { add("ended"); }
    void matchFailed() override { add("failed"); }
    // Player "7" sending "hi" on the engine thread gives "text 7 hi on engine"; a null id is
    // written as the word "null". A line feed inside the text would split the event over two
    // lines.
    void didReceiveDataFromPlayer(const std::string& text, BoxedString* playerId) override {
        add("text " + std::string(playerId != nullptr ? playerId->text() : "null") + " " + text);
    }
    // The rest of the interface is inert: an action is handed back without being run, and the
    // getters answer null, so the recorder has no scene, learner or board.
    ActionStep* runAction(ActionStep* action) override { return action; }
    GameController* getScene() override { return nullptr; }
    void setController(GameController*) override {}
    BoxedInteger* getOtherStudentId() override { return nullptr; }
    GameBoardDetail* getGameBoardDetail() const override { return nullptr; }

    // The caller gets a copy made under the lock, so it can go on reading while further events are
    // added.
    std::string events() {
        std::lock_guard<std::mutex> lock(mutex_);
        return events_;
    }

private:
    // The thread is tested inside the delivering call itself, so the suffix tells where the event
    // arrived and not where it is read.
    void add(const std::string& event) {
        std::lock_guard<std::mutex> lock(mutex_);
        events_ += event + (EngineThread::isCurrent() ? " on engine\n" : " on other\n");
    }
    std::mutex mutex_;
    std::string events_;
};
// Made by the first listenToPeer and kept from then on, so its lines outlast a search and
// stopPeer.
PeerRecorder* peerRecorder = nullptr;

// Hands text over as plain bytes. A Java string would need a conversion, and a fault in it could
// hide what was really stored or received.
jbyteArray toJavaBytes(JNIEnv* env, const std::string& bytes) {
    jbyteArray array = env->NewByteArray(static_cast<jsize>(bytes.size()));
    // NewByteArray answers null with an OutOfMemoryError pending; returning at once lets Java
    // throw it, as SetByteArrayRegion may not be called in that state.
    if (array == nullptr) return nullptr;
    env->SetByteArrayRegion(array, 0, static_cast<jsize>(bytes.size()), reinterpret_cast<const jbyte*>(bytes.data()));
    return array;
}

std::string yesNo(bool value) { return value ? "true" : "false"; }

// Each kind of the library's Java calls `times` times; one line per kind
// with the last answer.
std::string callEachKind(int times) {
    using tessavon::configuration::StorageJNIHelper;
    using tessavon::localStorage::LocalStorage;
    // `call` is a plain function pointer, so the lambdas of the table cannot capture anything; the
    // round number is their only input.
    struct Kind {
        const char* name;
        std::string (*call)(int round);
    };
    // The order here is the order of the summary's lines, and each name becomes the part before
    // "=".
    static const Kind kinds[] = {
        {"AppDetails.get", [](int) { return AppDetails::get(); }},
        {"AppDetails.getPackageName", [](int) { return AppDetails::getAppIdentifier(); }},
        {"AppDetails.isUserCountryUSA", [](int) { return yesNo(AppDetails::isUserCountryUSA()); }},
        {"Analytics.getInstalledAppCount",
         [](int) { return std::to_string(tessavon::analytics::Analytics::getInstance()->getInstalledAppCount()); }},
        {"a double method that is missing",
         [](int) {
             // std::to_string prints a double with six decimals, so an answer of 0 reads
             // "0.000000".
             return std::to_string(JNIHelper::invokeDoubleMethod("getRatio", "com/tessavon/quazzle2/utils/Utils"));
         }},
        {"a class that is missing",
         [](int) { return yesNo(JNIHelper::invokeBoolMethod("anything", "com/tessavon/NoSuchClass")); }},
        {"the local store",
         [](int) {
             // The value mixes two-, three- and four-byte UTF-8 sequences. The four-byte one
             // matters most, since JNI's modified UTF-8 writes such a character as two surrogates.
             // Reading the key straight back shows whether both directions keep the text.
             LocalStorage::setItemInLocalStore("jvm.probe", "Zo\xC3\xAB \xE5\xB0\x8F\xE6\x98\x8E \xF0\x9F\x98\x80");
             return LocalStorage::getItemFromLocalStore("jvm.probe");
         }},
        {"the device-wide store",
         [](int) {
             // This function only reads the key, so the answer is whatever the store already holds
             // under it.
             return StorageJNIHelper::getter(StorageJNIHelper::kGlobalStoreClassPath, StorageJNIHelper::kGlobalGetter,
                                             "jvm.probe.global");
         }},
        {"CLSLOG",
         [](int round) {
             CLSLOG("probe line %d", round);
             return std::string("logged");
         }},
        {"an analytics event",
         [](int) {
             tessavon::analytics::Logger::getInstance()->onRaiseEvent("Probe Event");
             return std::string("sent");
         }},
        {"a native alert",
         [](int) {
             NativeAlert::show("Zo\xC3\xAB \xF0\x9F\x98\x80", "message", "OK");
             return std::to_string(NativeAlert::pendingCount());
         }},
        {"the rating dialog",
         [](int) {
             using tessavon::rating::RatingControllerInner;
             // Uses the controller's own method and class constants, so a Java method renamed
             // without them shows up here.
             JNIHelper::invokeVoidMethodWithStringArgument(RatingControllerInner::kJavaMethod,
                                                           RatingControllerInner::kJavaClass, "");
             // "asked" says only that the call came back; nothing here waits for what it sets
             // going in Java.
             return std::string("asked");
         }},
        {"a printable",
         [](int) {
             tessavon::printable::PrintableGateway::getInstance()->downloadPDF(
                 "https://www.tessavon.com/printables/G1.pdf");
             return std::string("asked");
         }},
        {"the migration driver",
         [](int) {
             AppMigrator::getMigrator()->migrate();
             return std::string("asked");
         }},
        {"the peer search",
         [](int) {
             // Calls the Java method directly, so no strategy is passed along, unlike
             // listenToPeer, which goes through the helper with the recorder.
             JNIHelper::invokeVoidMethod("findMatchWithMinPlayersMaxPlayerViewControllerDelegate",
                                         MultiPeerHelper_Android::kJavaClass);
             return std::string("asked");
         }},
        {"the peer service's send",
         [](int) {
             return yesNo(MultiPeerHelper_Android::getSharedInstance()->invokeStringArgBoolMethod(
                 "sendDataToAllPlayers", MultiPeerHelper_Android::kJavaClass,
                 "{\"name\":\"Zo\xC3\xAB \xF0\x9F\x98\x80\"}"));
         }},
        {"navigateToHome",
         [](int) { return yesNo(JNIHelper::invokeBoolMethod("navigateToHome", PlatformConfig::kActivityClassPath)); }},
        {"a store page",
         [](int) {
             // Without an application the answer is "false" and openURL is not reached.
             Application* application = Application::getInstance();
             return yesNo(application != nullptr && application->openURL("market://details?id=com.tessavon.quazzle2"));
         }},
    };
    std::ostringstream summary;
    for (const Kind& kind : kinds) {
        // With `times` at 0 or below no call is made and the line ends right after "=".
        std::string last;
        // All rounds run within one native call, so on a Java thread any JNI local reference that
        // a call leaves behind piles up until the entry returns. A large `times` brings that out.
        for (int round = 0; round < times; ++round) last = kind.call(round);
        summary << kind.name << "=" << last << "\n";
    }
    // The store page kind has opened a URL in every round; the list is emptied so that they do not
    // linger for later readers.
    Application::clearOpenedURLs();
    return summary.str();
}

jstring toJava(JNIEnv* env, const std::string& text) { return JavaBridge::newStringUTF(env, text); }

}  // namespace

extern "C" {

// Runs on the calling Java thread, which the VM already knows; the next entry makes the same calls
// from one it does not know.
JNIEXPORT jstring JNICALL Java_com_tessavon_jvmtest_NativeProbe_callEachKind(JNIEnv* env, jclass, jint times) {
    return toJava(env, callEachKind(times));
}

// A thread started in C++ has no JNIEnv until it is attached, and FindClass on it does not see the
// app's class loader, so the library's calls have to cope with both. `env` belongs to the calling
// thread, which is why the worker returns a std::string and the Java string is made here.
JNIEXPORT jstring JNICALL Java_com_tessavon_jvmtest_NativeProbe_callEachKindOnNativeThread(JNIEnv* env, jclass,
                                                                                         jint times) {
    std::string summary;
    // Capturing `summary` by reference relies on the join below, which ends the worker before the
    // string is read or destroyed.
    std::thread worker([&summary, times]() { summary = callEachKind(times); });
    worker.join();
    return toJava(env, summary);
}

JNIEXPORT void JNICALL Java_com_tessavon_jvmtest_NativeProbe_showAlert(JNIEnv* env, jclass, jstring title, jint tag) {
    // The title is copied out of the Java string now, because the local reference ends with this
    // entry while the alert lives on.
    NativeAlert::showWithCallback(JavaBridge::toStdString(env, title), "message", "OK", "Cancel", "", tag,
                                  [](int shownTag, NativeAlert::ButtonType button) {
                                      // The lambda captures nothing and writes to namespace state,
                                      // so it can run long after showAlert has returned.
                                      std::lock_guard<std::mutex> lock(callbacksMutex);
                                      alertCallbacks.push_back({shownTag, static_cast<int>(button),
                                                                EngineThread::isCurrent()});
                                  });
}

// "tag:button:engine" (or ":other") per callback run, in order, comma-separated.
JNIEXPORT jstring JNICALL Java_com_tessavon_jvmtest_NativeProbe_alertCallbacks(JNIEnv* env, jclass) {
    std::ostringstream out;
    std::lock_guard<std::mutex> lock(callbacksMutex);
    for (std::size_t i = 0; i < alertCallbacks.size(); ++i) {
        const AlertCallback& c = alertCallbacks[i];
        // Tag 7 with button 0 on the engine thread, then tag 8 with button 1 elsewhere, gives
        // "7:0:engine,8:1:other".
        out << (i ? "," : "") << c.tag << ":" << c.button << ":" << (c.onEngineThread ? "engine" : "other");
    }
    return toJava(env, out.str());
}

// The logins of the database's learners as stored, one a line: the bytes,
// so that the test judges them itself.
JNIEXPORT jbyteArray JNICALL Java_com_tessavon_jvmtest_NativeProbe_learnerLogins(JNIEnv* env, jclass) {
    std::string bytes;
    RefArray* students = FacadeFactory::getSharedStudentFacadeInstance()->fetchAllStudents();
    // A null list ends the loop before its first pass, so Java gets an empty array.
    for (std::size_t i = 0; students != nullptr && i < students->count(); ++i) {
        StudentModel* student = students->atAs<StudentModel>(i);
        // Learners without a login add no line, so there can be fewer lines than learners.
        if (student == nullptr || student->getLogin() == nullptr) continue;
        bytes += student->getLogin()->text();
        bytes += '\n';
    }
    return toJavaBytes(env, bytes);
}

// The recorder becomes the nearby transport's strategy (a search, on the engine thread).
JNIEXPORT void JNICALL Java_com_tessavon_jvmtest_NativeProbe_listenToPeer(JNIEnv*, jclass) {
    // Later calls start another search with the same recorder, so peerEvents still shows the lines
    // of the earlier ones.
    if (peerRecorder == nullptr) peerRecorder = new PeerRecorder();
    MultiPeerHelper_Android::getSharedInstance()->findMatchWithMinPlayersMaxPlayerViewControllerDelegate(2, 2,
                                                                                                         peerRecorder);
}

// What the recorder received, one event a line, as bytes.
JNIEXPORT jbyteArray JNICALL Java_com_tessavon_jvmtest_NativeProbe_peerEvents(JNIEnv* env, jclass) {
    // Before the first listenToPeer the array is empty, just as it is when nothing has arrived
    // yet.
    return toJavaBytes(env, peerRecorder != nullptr ? peerRecorder->events() : std::string());
}

// The answer is the helper's own for the send; whatever the peer sends back arrives later through
// the recorder.
JNIEXPORT jboolean JNICALL Java_com_tessavon_jvmtest_NativeProbe_sendToPeer(JNIEnv* env, jclass, jstring text) {
    return MultiPeerHelper_Android::getSharedInstance()->sendDataToAllPlayers(JavaBridge::toStdString(env, text))
               ? JNI_TRUE
               : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_tessavon_jvmtest_NativeProbe_stopPeer(JNIEnv*, jclass) {
    MultiPeerHelper_Android::getSharedInstance()->cleanup();
}

// A board of two nearby devices over the running scene for the logged-in
// learner (the first learner is logged in when nobody is); false without one.
JNIEXPORT jboolean JNICALL Java_com_tessavon_jvmtest_NativeProbe_openNearbyBoard(JNIEnv*, jclass) {
    Session* session = Session::getSharedInstance();
    // A learner who is already logged in stays so, and the board opens for them.
    if (!session->isStudentLoggedIn()) {
        RefArray* students = FacadeFactory::getSharedStudentFacadeInstance()->fetchAllStudents();
        // Leaves before a session is begun; the count also guards the read of entry 0 below.
        if (students == nullptr || students->count() == 0) return JNI_FALSE;
        session->beginSessionFor(students->atAs<StudentModel>(0));
    }
    Scene* board = PindroScene::sceneWithMode("PindroScene", kGameModeNearbyDevices);
    // A login made above stays in force even when no board could be built.
    if (board == nullptr) return JNI_FALSE;
    SceneDirector::getInstance()->pushScene(board);
    return JNI_TRUE;
}

// "state N player P result R" of the running nearby board: its strategy's
// game state, 1 or 2 (0 before the numbers are known), whether its result
// shows; "none" without a board.
JNIEXPORT jstring JNICALL Java_com_tessavon_jvmtest_NativeProbe_nearbyBoard(JNIEnv* env, jclass) {
    Scene* scene = SceneDirector::getInstance()->getRunningScene();
    auto* board = scene != nullptr ? scene->getChildByTagAs<PindroScene>(PindroScene::kLeftBoardTag) : nullptr;
    auto* strategy = board != nullptr ? dynamic_cast<TwoPlayerPlayStrategy*>(board->getPlayStrategy()) : nullptr;
    GameBoardDetail* detail = strategy != nullptr ? strategy->getGameBoardDetail() : nullptr;
    // Each lookup above passes null on, so this one test covers a missing scene, a missing board,
    // a strategy of another kind and a missing detail.
    if (detail == nullptr) return toJava(env, "none");
    bool shown = false;
    SceneNode* parent = board->SceneNode::getParent();
    // The result layer is looked for among the board's siblings. Without a parent the loop runs
    // over an empty vector.
    for (SceneNode* child : parent != nullptr ? parent->getChildren() : std::vector<SceneNode*>()) {
        auto* result = dynamic_cast<MultiPlayerResultLayer*>(child);
        // Comparing the detail objects keeps a result that belongs to another board from counting.
        if (result != nullptr && result->getGameBoardDetail() == detail) shown = true;
    }
    // While the other side's number is 0 it has not been learnt, so getIsPlayer1 is not consulted.
    // Another number of 57 with getIsPlayer1 false gives player 2.
    const int player = detail->getOtherRandom() == 0 ? 0 : detail->getIsPlayer1() ? 1 : 2;
    return toJava(env, "state " + std::to_string(static_cast<int>(strategy->getGameState())) + " player " +
                           std::to_string(player) + " result " + (shown ? "1" : "0"));
}

}  // extern "C"
