// The nearby-devices transport between a strategy and the platform's
// peer-to-peer service: the search, a peer found before any strategy, the
// service's calls from its own threads handed to the engine thread, sends
// that fail, and the ends of a match.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "TwoPlayerFixture.h"
#include "board/GameBoardDetail.h"
#include "engine/AndroidLog.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/EngineThread.h"
#include "engine/JavaBridge.h"
#include "engine/JavaBridgeDesktop.h"
#include "engine/Scene.h"
#include "engine/SceneDirector.h"
#include "multiplayer/strategies/MultiPlayerMultipleDevicesPlayStrategy.h"
#include "multiplayer/transports/MultiPeerHelper.h"
#include "multiplayer/transports/MultiPeerHelper_Android.h"
#include "multiplayer/transports/MultiplayerHelperProvider.h"

namespace {

// Drives the nearby-devices transport from both ends: tests call it as a strategy would, and call
// its native entries as the platform's service would. The fixture answers the service's static
// methods through the desktop Java bridge, so no device is needed. Each native entry runs on a
// short-lived thread and leaves its work queued. A test must then call tick() before it can see
// the effect in the counters of ListeningStrategy. The transport is a shared instance, so it is
// reset after every test.
const char* const kService = "com/tessavon/quazzle2/p2p/P2PWrapper";

// A board-less nearby strategy that notes what the transport tells it.
class ListeningStrategy : public MultiPlayerMultipleDevicesPlayStrategy {
public:
    int started = 0;
    int ended = 0;
    std::vector<std::string> texts;
    std::vector<std::string> senders;
    // Counts before the base class runs, so a call that comes back in while the base is still
    // working is counted too. matchEnded() does the same, which is what lets a test prove a match
    // ended exactly once.
    void matchStarted() override {
        ++started;
        MultiPlayerMultipleDevicesPlayStrategy::matchStarted();
    }
    void matchEnded() override {
        ++ended;
        MultiPlayerMultipleDevicesPlayStrategy::matchEnded();
    }
    // Does not pass the text on to the base class, so nothing is parsed and even a text like "x"
    // can be delivered. A null sender is noted as "", which keeps it apart from the "-1" the tests
    // expect.
    void didReceiveDataFromPlayer(const std::string& text, BoxedString* player) override {
        texts.push_back(text);
        senders.push_back(player != nullptr ? player->text() : "");
    }
};

class NearbyTransport : public TwoPlayerFixture {
protected:
    void SetUp() override {
        TwoPlayerFixture::SetUp();
        JavaBridgeDesktop& java = JavaBridgeDesktop::instance();
        // The search only gets recorded here. It never finds anybody by itself; a test reports the
        // peer with peerFound() when it wants one.
        java.registerStaticMethod(kService, "findMatchWithMinPlayersMaxPlayerViewControllerDelegate", "()V",
                                  [](const JavaCall&) { return JavaValue::none(); });
        java.registerStaticMethod(kService, "cleanup", "()V", [](const JavaCall&) { return JavaValue::none(); });
        // Reads delivered_ at the moment of each call, so a test can let a match start normally
        // and make later sends fail.
        java.registerStaticMethod(kService, "sendDataToAllPlayers", "(Ljava/lang/String;)Z",
                                  [this](const JavaCall&) { return JavaValue::fromBool(delivered_); });
        // Comes last, so that callsTo() counts only what the test itself causes.
        java.clearCalls();
    }
    void TearDown() override {
        // Queued hand-overs go first, or one left by this test could run in the next. The shared
        // helper is then reset before the test gives up its own references to the strategies.
        EngineThread::discardPendingTasks();
        MultiPeerHelper_Android::getSharedInstance()->reset();
        kept_.clear();
        TwoPlayerFixture::TearDown();
    }

    // Makes a strategy with a nearby-devices board detail. The returned pointer stays valid until
    // TearDown(), because kept_ owns a reference. With knowsOpponent the detail already names the
    // other student, the state of a board that replaces a refreshed one.
    ListeningStrategy* strategy(bool knowsOpponent = false) {
        auto* made = new ListeningStrategy();
        made->init();
        GameBoardDetail* detail = GameBoardDetail::create();
        detail->setMode(kGameModeNearbyDevices);
        if (knowsOpponent) detail->setOtherStudentId(BoxedInteger::create(-1));
        made->initWithGameBoardDetail(detail);
        // Held by the test too: the transport lets go of it as a match ends.
        kept_.emplace_back(made);
        // Gives up the reference from new. It has to follow the line that stores the strategy in
        // kept_, which by then holds it.
        made->release();
        return made;
    }
    MultiPeerHelper_Android* android() const { return MultiPeerHelper_Android::getSharedInstance(); }
    MultiPeerHelper* helper() const { return MultiPeerHelper::sharedInstance(); }
    std::size_t callsTo(const char* method) const { return JavaBridgeDesktop::instance().callsTo(kService, method).size(); }

    // The service calls its native entry from a thread of its own.
    static void fromServiceThread(const std::function<void(JNIEnv*)>& entry) {
        // The environment is fetched inside the thread because a JNIEnv is valid only on the
        // thread it belongs to. Joining means the entry has returned, and its work is queued,
        // before the test goes on; it also keeps the captured reference to entry valid.
        std::thread service([&entry] { entry(JavaBridge::getEnv()); });
        service.join();
    }
    static void peerFound() {
        fromServiceThread([](JNIEnv* env) {
            Java_com_tessavon_quazzle2_p2p_P2PWrapper_onFoundMatchWithMinPlayersMaxPlayerViewControllerDelegate(env,
                                                                                                               nullptr);
        });
    }
    static void peerGone() {
        fromServiceThread([](JNIEnv* env) { Java_com_tessavon_quazzle2_p2p_P2PWrapper_onAfterDisconnect(env, nullptr); });
    }
    // A null text is passed on as a null jstring, to test what the entry makes of it.
    static void peerSends(const char* text) {
        fromServiceThread([text](JNIEnv* env) {
            jstring java = text != nullptr ? JavaBridge::newStringUTF(env, text) : nullptr;
            Java_com_tessavon_quazzle2_p2p_P2PWrapper_onReceiveDataFromPlayer(env, nullptr, java);
            // The local reference is deleted by hand, since this thread has no Java caller whose
            // return would free it.
            if (java != nullptr) JavaBridge::deleteLocalRef(env, java);
        });
    }

    bool delivered_ = true;
    std::vector<RefPtr<ListeningStrategy>> kept_;
};

TEST_F(NearbyTransport, ASearchAsksTheServiceAndTheFoundPeerStartsTheMatchOnTheEngineThread) {
    runScene();
    ListeningStrategy* s = strategy();
    helper()->findMatchWithMinPlayersMaxPlayerViewControllerDelegate(2, 2, s);
    EXPECT_EQ(callsTo("findMatchWithMinPlayersMaxPlayerViewControllerDelegate"), 1u);
    EXPECT_FALSE(android()->isMatchRunning());
    peerFound();
    EXPECT_EQ(s->started, 0) << "nothing before the engine thread runs the hand-over";
    tick();
    EXPECT_EQ(s->started, 1);
    EXPECT_TRUE(android()->isMatchRunning());
    // strategy() named no other student here, so the -1 checked below was put in by the start of
    // the match.
    EXPECT_EQ(s->getGameBoardDetail()->getStudentId()->getValue(), avaId_);
    EXPECT_EQ(s->getGameBoardDetail()->getOtherStudentId()->getValue(), -1);
}

TEST_F(NearbyTransport, APeerFoundBeforeAnyStrategyStartsTheFirstSearchAtOnce) {
    runScene();
    peerFound();
    // The hand-over runs with no strategy to tell, so the start is remembered as pending.
    tick();
    EXPECT_TRUE(android()->isStartPending());
    ListeningStrategy* s = strategy();
    helper()->findMatchWithMinPlayersMaxPlayerViewControllerDelegate(2, 2, s);
    // No tick() in between: the pending start is used up inside the search call itself, which
    // already runs on the engine thread.
    EXPECT_EQ(s->started, 1);
    EXPECT_EQ(callsTo("findMatchWithMinPlayersMaxPlayerViewControllerDelegate"), 0u) << "no search";
    EXPECT_FALSE(android()->isStartPending());
    EXPECT_EQ(s->getGameBoardDetail()->getOtherStudentId()->getValue(), -1);
}

TEST_F(NearbyTransport, ABoardThatReplacesARefreshedOneStartsWithoutASearch) {
    runScene();
    // The known opponent alone makes the search call start the match; no peer is reported in this
    // test.
    ListeningStrategy* s = strategy(true);
    helper()->findMatchWithMinPlayersMaxPlayerViewControllerDelegate(2, 2, s);
    EXPECT_EQ(s->started, 1);
    EXPECT_EQ(callsTo("findMatchWithMinPlayersMaxPlayerViewControllerDelegate"), 0u);
}

TEST_F(NearbyTransport, ReceivedTextsGoWholeToTheStrategyHeldWhenTheyArriveAndNowhereElse) {
    runScene();
    peerSends(R"({"messageType":5})");
    tick();  // no strategy yet: dropped
    ListeningStrategy* s = strategy();
    helper()->findMatchWithMinPlayersMaxPlayerViewControllerDelegate(2, 2, s);
    peerSends(R"({"messageType":6})");
    // A null text still reaches the strategy, as an empty one, and one tick() delivers both texts
    // in the order they were sent.
    peerSends(nullptr);
    tick();
    EXPECT_EQ(s->texts, (std::vector<std::string>{R"({"messageType":6})", ""}));
    EXPECT_EQ(s->senders, (std::vector<std::string>{"-1", "-1"}));
    helper()->clearDelegate();
    peerSends(R"({"messageType":12})");
    tick();
    EXPECT_EQ(s->texts.size(), 2u) << "nothing after the delegate was cleared";
}

TEST_F(NearbyTransport, AFailedSendEndsARunningMatchExactlyOnce) {
    runScene();
    ListeningStrategy* s = strategy();
    helper()->findMatchWithMinPlayersMaxPlayerViewControllerDelegate(2, 2, s);
    peerFound();
    tick();
    ASSERT_EQ(s->started, 1);
    // Changed only now, so that anything sent while the match starts is still delivered.
    delivered_ = false;
    // The strategy sends more while it ends the match (its game-over answer).
    EXPECT_FALSE(helper()->sendDataToAllPlayers(R"({"messageType":12})"));
    EXPECT_EQ(s->ended, 1);
    // With the match already over, a further failed send still answers false but must not report a
    // second end.
    EXPECT_FALSE(helper()->sendDataToAllPlayersWithDelegate(R"({"messageType":12})", s));
    EXPECT_EQ(s->ended, 1);
    EXPECT_FALSE(android()->isMatchRunning());
    EXPECT_TRUE(s->isMultiPlayerHelperCleaned());
}

TEST_F(NearbyTransport, APeerThatGoesEndsARunningMatchOnceAndAFinishedOneNotAtAll) {
    runScene();
    ListeningStrategy* s = strategy();
    helper()->findMatchWithMinPlayersMaxPlayerViewControllerDelegate(2, 2, s);
    peerFound();
    tick();
    peerGone();
    // Both calls are queued before the tick, so the second runs after the first has ended the
    // match and must find nothing to end.
    peerGone();
    tick();
    EXPECT_EQ(s->ended, 1);
    ListeningStrategy* later = strategy();
    helper()->findMatchWithMinPlayersMaxPlayerViewControllerDelegate(2, 2, later);
    helper()->clearDelegate();
    peerGone();
    tick();
    EXPECT_EQ(later->ended, 0) << "a strategy that let the transport go hears nothing";
}

TEST_F(NearbyTransport, ASearchThatFindsNobodyTakesTheBoardAwayAndReturnsToTheFirstSceneASecondLater) {
    director()->runWithScene(Scene::create());
    tick();
    Scene* searching = Scene::create();
    // The entry finds the board by this tag, so a plain node is enough to stand for it.
    searching->addChild(SceneNode::create(), 1, MultiPeerHelper_Android::kBoardTag);
    director()->pushScene(searching);
    tick();
    fromServiceThread(
        [](JNIEnv* env) { Java_com_tessavon_quazzle2_p2p_P2PWrapper_onExitFindMatchWithoutSuccess(env, nullptr); });
    tick();
    EXPECT_EQ(searching->getChildByTag(MultiPeerHelper_Android::kBoardTag), nullptr);
    // The board goes at once but both scenes remain; the return to the first scene waits a second,
    // which advance(1.1f) steps past.
    EXPECT_EQ(director()->getStackDepth(), 2u);
    advance(1.1f);
    EXPECT_EQ(director()->getStackDepth(), 1u);
    EXPECT_FALSE(android()->isMatchRunning());
}

TEST_F(NearbyTransport, EachEntryLogsItsBeginningAndItsEndUnderTheTransportsTag) {
    runScene();
    // Drops what starting the scene logged. There is no tick() before the lines are read, so they
    // must come from the entries themselves and not from the queued work.
    AndroidLog::clear();
    peerFound();
    peerSends("x");
    std::vector<std::string> lines;
    for (const AndroidLog::Line& line : AndroidLog::lines()) {
        if (line.tag == "MultiPeerHelper_Android" && line.priority == AndroidLog::ERROR) lines.push_back(line.text);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"#################Actual Match Start######################",
                                               "#################END - Actual Match Start######################",
                                               "#################Receive data from others######################",
                                               "#################END - Receive data from others######################"}));
}

TEST_F(NearbyTransport, WithoutTheServiceASendFailsAndTheSearchIsLogged) {
    runScene();
    // Takes away all the methods SetUp() registered, so both the search and the send fail to find
    // theirs.
    JavaBridgeDesktop::instance().unregisterClass(kService);
    ListeningStrategy* s = strategy();
    helper()->findMatchWithMinPlayersMaxPlayerViewControllerDelegate(2, 2, s);
    EXPECT_TRUE(logged("Coudl not find the method findMatchWithMinPlayersMaxPlayerViewControllerDelegate!"));
    EXPECT_FALSE(helper()->sendDataToAllPlayers("x"));
    EXPECT_EQ(s->ended, 0) << "no match was running";
}

}  // namespace
