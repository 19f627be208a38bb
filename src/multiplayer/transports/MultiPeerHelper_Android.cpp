/*
 * Carries a two-device match between the game and a Java peer-to-peer class. Calls from the game
 * go out through static Java methods; Java answers through the exported functions at the end,
 * which post their work to the engine thread, so the delegate and the two flags are touched there
 * without locks. A search leads to a start, then to messages both ways, until a failed send or a
 * disconnect ends the match. One flag remembers a start that found no delegate, the other lets a
 * match end only once.
 */
#include "multiplayer/transports/MultiPeerHelper_Android.h"

#include "app/JNIHelper.h"
#include "app/Session.h"
#include "board/GameBoardDetail.h"
#include "engine/AndroidLog.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/EngineThread.h"
#include "engine/JavaBridge.h"
#include "engine/Scene.h"
#include "engine/SceneDirector.h"
#include "engine/actions/Actions.h"
#include "multiplayer/transports/MultiPlayerDelegate.h"

namespace {

MultiPeerHelper_Android* android() { return MultiPeerHelper_Android::getSharedInstance(); }

// One line before and one after the entry's work, as the platform's log shows them.
class EntryLog {
public:
    EntryLog(const char* begin, const char* end) : end_(end) {
        AndroidLog::print(AndroidLog::ERROR, MultiPeerHelper_Android::kLogTag, "%s", begin);
    }
    ~EntryLog() { AndroidLog::print(AndroidLog::ERROR, MultiPeerHelper_Android::kLogTag, "%s", end_); }

private:
    // Only the pointer is kept, so the text must outlive the object; the callers pass string
    // literals.
    const char* end_;
};

}  // namespace

MultiPeerHelper_Android* MultiPeerHelper_Android::getSharedInstance() {
    static MultiPeerHelper_Android* shared = [] {
        auto* made = new MultiPeerHelper_Android();
        made->init();
        return made;
    }();
    return shared;
}

MultiPeerHelper_Android::~MultiPeerHelper_Android() {
    if (delegateObject_ != nullptr) delegateObject_->release();
}

// The delegate interface is retained through its RefCounted side. An object without that side
// counts as no delegate, so both fields are set or both are null.
void MultiPeerHelper_Android::holdDelegate(MultiPlayerDelegate* delegate) {
    auto* object = dynamic_cast<RefCounted*>(delegate);
    // Retain first: the new delegate may be the one held.
    if (object != nullptr) object->retain();
    if (delegateObject_ != nullptr) delegateObject_->release();
    delegateObject_ = object;
    delegate_ = object != nullptr ? delegate : nullptr;
}

void MultiPeerHelper_Android::reset() {
    holdDelegate(nullptr);
    startPending_ = false;
    matchRunning_ = false;
}

// A pending start means the peer was found while no delegate was held; the delegate given now
// takes that match over instead of searching again.
void MultiPeerHelper_Android::findMatchWithMinPlayersMaxPlayerViewControllerDelegate(int /*minimumPlayers*/,
                                                                                     int /*maximumPlayers*/,
                                                                                     MultiPlayerDelegate* delegate) {
    ENGINE_THREAD_ONLY();
    holdDelegate(delegate);
    GameBoardDetail* detail = delegate_ != nullptr ? delegate_->getGameBoardDetail() : nullptr;
    // A board that replaces a refreshed board of the running match starts at once.
    if (startPending_ || (detail != nullptr && detail->getOtherStudentId() != nullptr)) {
        actualStartMatch();
        return;
    }
    // From here until the new match starts, a disconnect ends nothing for the new delegate.
    matchRunning_ = false;
    JNIHelper::invokeVoidMethod("findMatchWithMinPlayersMaxPlayerViewControllerDelegate", kJavaClass);
}

void MultiPeerHelper_Android::actualStartMatch() {
    ENGINE_THREAD_ONLY();
    matchRunning_ = true;
    if (delegate_ == nullptr) {
        // The match already counts as running; the next search call finds this flag and starts its
        // delegate at once.
        startPending_ = true;
        return;
    }
    startPending_ = false;
    // Keeps the delegate alive through the call below, which may replace or clear the one held
    // here.
    RefPtr<RefCounted> kept(delegateObject_);
    if (GameBoardDetail* detail = delegate_->getGameBoardDetail()) {
        detail->setStudentId(Session::getSharedInstance()->getLoggedInStudentId());
        // No real id of the peer is known here; -1 still makes the value non-null, which a later
        // search call reads as a match under way.
        detail->setOtherStudentId(BoxedInteger::create(-1));
    }
    delegate_->matchStarted();
}

// Returns false without calling Java when no delegate is held. A failed send during a running
// match also ends it; a failure before the start or after the end only returns false.
bool MultiPeerHelper_Android::sendDataToAllPlayers(const std::string& text) {
    ENGINE_THREAD_ONLY();
    if (delegate_ == nullptr) return false;
    if (invokeStringArgBoolMethod("sendDataToAllPlayers", kJavaClass, text)) return true;
    // The strategy's matchEnded lets this transport go first, so the sends it
    // makes on the way fail quietly and end nothing a second time.
    const bool wasRunning = matchRunning_;
    matchRunning_ = false;
    if (wasRunning && delegate_ != nullptr) {
        RefPtr<RefCounted> kept(delegateObject_);
        delegate_->matchEnded();
    }
    return false;
}

// The signature means one String in, a boolean out. A method that isn't found gives false, so the
// sender treats it like a failed send.
bool MultiPeerHelper_Android::invokeStringArgBoolMethod(const std::string& method, const std::string& classPath,
                                                        const std::string& argument) {
    JavaStaticMethod found = JavaBridge::findStaticMethod(classPath, method, "(Ljava/lang/String;)Z");
    if (!found) return false;
    return JavaBridge::callStaticBooleanMethod(found, {argument});
}

void MultiPeerHelper_Android::cleanup() {
    ENGINE_THREAD_ONLY();
    holdDelegate(nullptr);
    startPending_ = false;
    JNIHelper::invokeVoidMethod("cleanup", kJavaClass);
}

// Unlike cleanup, this leaves Java and both flags alone, so a pending start still goes to the next
// delegate.
void MultiPeerHelper_Android::clearDelegate() {
    ENGINE_THREAD_ONLY();
    holdDelegate(nullptr);
}

void MultiPeerHelper_Android::popStackToLevel1() { SceneDirector::getInstance()->popToRootScene(); }

// Text that arrives while no delegate is held is dropped, not queued.
void MultiPeerHelper_Android::receiveDataFromPlayer(const std::string& text) {
    ENGINE_THREAD_ONLY();
    if (delegate_ == nullptr) return;
    RefPtr<RefCounted> kept(delegateObject_);
    delegate_->didReceiveDataFromPlayer(text, BoxedString::create(kRemotePlayerId));
}

// Takes the board off first and pops to the root scene after a delay. The delegate isn't told, and
// without a running scene only the flag changes.
void MultiPeerHelper_Android::exitFindMatchWithoutSuccess() {
    ENGINE_THREAD_ONLY();
    if (Scene* running = SceneDirector::getInstance()->getRunningScene()) {
        running->removeChildByTag(kBoardTag);
        running->runAction(SequenceStep::create({DelayStep::create(kPopDelay), CallStep::create([] {
                                                     MultiPeerHelper_Android::getSharedInstance()->popStackToLevel1();
                                                 })}));
    }
    matchRunning_ = false;
}

// After a failed send has ended the match the flag is already false, so the disconnect that
// follows doesn't call matchEnded again.
void MultiPeerHelper_Android::afterDisconnect() {
    ENGINE_THREAD_ONLY();
    if (matchRunning_ && delegate_ != nullptr) {
        // Cleared first: the strategy's sends while it ends the match fail quietly.
        matchRunning_ = false;
        RefPtr<RefCounted> kept(delegateObject_);
        delegate_->matchEnded();
    }
    matchRunning_ = false;
}

// The JVM finds these functions by their exact names, so they must match the Java package, class
// and method. The closing log line marks the end of this entry, not of the posted work.
extern "C" JNIEXPORT void JNICALL
Java_com_tessavon_quazzle2_p2p_P2PWrapper_onFoundMatchWithMinPlayersMaxPlayerViewControllerDelegate(JNIEnv*, jclass) {
    EntryLog log("#################Actual Match Start######################",
                 "#################END - Actual Match Start######################");
    EngineThread::post([] { android()->actualStartMatch(); });
}

extern "C" JNIEXPORT void JNICALL Java_com_tessavon_quazzle2_p2p_P2PWrapper_onAfterDisconnect(JNIEnv*, jclass) {
    EntryLog log("#################After disconnect Start######################",
                 "#################END - After disconnect Start######################");
    EngineThread::post([] { android()->afterDisconnect(); });
}

extern "C" JNIEXPORT void JNICALL Java_com_tessavon_quazzle2_p2p_P2PWrapper_onExitFindMatchWithoutSuccess(JNIEnv*,
                                                                                                         jclass) {
    EntryLog log("#################Exit exitFindMatchWithoutSuccess Start######################",
                 "#################END - exitFindMatchWithoutSuccess Start######################");
    EngineThread::post([] { android()->exitFindMatchWithoutSuccess(); });
}

extern "C" JNIEXPORT void JNICALL Java_com_tessavon_quazzle2_p2p_P2PWrapper_onReceiveDataFromPlayer(JNIEnv* env, jclass,
                                                                                                    jstring text) {
    EntryLog log("#################Receive data from others######################",
                 "#################END - Receive data from others######################");
    // Copied before posting, because the Java reference and the environment are valid only during
    // this call on this thread. A null text becomes an empty string.
    std::string copied = text != nullptr ? JavaBridge::toStdString(env, text) : std::string();
    EngineThread::post([copied = std::move(copied)] { android()->receiveDataFromPlayer(copied); });
}
