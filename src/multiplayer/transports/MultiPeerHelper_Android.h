#pragma once
#include <jni.h>

#include <string>

#include "engine/RefCounted.h"

class MultiPlayerDelegate;

// The bridge to the platform's peer-to-peer service, the Java class
// "com/tessavon/quazzle2/p2p/P2PWrapper": it starts a search, sends one
// message text per call and stops the service; the service calls back
// through the four native entries below, on its own threads, and each entry
// only hands its work to the engine thread (in the order of the calls).
//
// State, touched on the engine thread only: the delegate (the nearby-devices
// strategy, one reference), the start-pending flag (the service found a peer
// before any strategy was registered) and the match-running flag. Received
// texts go to the delegate held when they arrive, whole, with the player id
// "-1"; without a delegate they are dropped. A failed send while a match
// runs ends it once (`matchEnded`). A process-wide singleton.
class MultiPeerHelper_Android : public RefCounted {
public:
    static constexpr const char* kJavaClass = "com/tessavon/quazzle2/p2p/P2PWrapper";
    static constexpr const char* kLogTag = "MultiPeerHelper_Android";
    static constexpr const char* kRemotePlayerId = "-1";
    static constexpr float kPopDelay = 1.0f;
    static constexpr int kBoardTag = 1000;

    static MultiPeerHelper_Android* getSharedInstance();
    ~MultiPeerHelper_Android() override;
    bool init() { return true; }

    // ---- called by MultiPeerHelper
    void findMatchWithMinPlayersMaxPlayerViewControllerDelegate(int minimumPlayers, int maximumPlayers,
                                                                MultiPlayerDelegate* delegate);
    void cleanup();
    void clearDelegate();
    void actualStartMatch();
    bool sendDataToAllPlayers(const std::string& text);
    bool invokeStringArgBoolMethod(const std::string& method, const std::string& classPath,
                                   const std::string& argument);
    void popStackToLevel1();
    void receiveDataFromPlayer(const std::string& text);
    void exitFindMatchWithoutSuccess();
    void afterDisconnect();

    MultiPlayerDelegate* getDelegate() const { return delegate_; }
    bool isStartPending() const { return startPending_; }
    bool isMatchRunning() const { return matchRunning_; }
    // Test hook: no delegate, no flag set.
    void reset();

    MultiPeerHelper_Android() = default;

private:
    void holdDelegate(MultiPlayerDelegate* delegate);

    MultiPlayerDelegate* delegate_ = nullptr;  // one reference, through delegateObject_
    RefCounted* delegateObject_ = nullptr;
    bool startPending_ = false;
    bool matchRunning_ = false;
};

// The native entries of P2PWrapper, called by the service on its threads.
extern "C" JNIEXPORT void JNICALL
Java_com_tessavon_quazzle2_p2p_P2PWrapper_onFoundMatchWithMinPlayersMaxPlayerViewControllerDelegate(JNIEnv* env,
                                                                                                   jclass clazz);
extern "C" JNIEXPORT void JNICALL Java_com_tessavon_quazzle2_p2p_P2PWrapper_onAfterDisconnect(JNIEnv* env,
                                                                                              jclass clazz);
extern "C" JNIEXPORT void JNICALL Java_com_tessavon_quazzle2_p2p_P2PWrapper_onExitFindMatchWithoutSuccess(JNIEnv* env,
                                                                                                         jclass clazz);
// `text` may be null (an empty message).
extern "C" JNIEXPORT void JNICALL Java_com_tessavon_quazzle2_p2p_P2PWrapper_onReceiveDataFromPlayer(JNIEnv* env,
                                                                                                    jclass clazz,
                                                                                                    jstring text);
