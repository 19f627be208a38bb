// The desktop's stand-in for the platform's peer-to-peer service: its Java
// methods carried over the loopback link to another end (here a link of the
// test), and what that end does reaching the library through the service's
// native entries, handed to the engine thread.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/JNIHelper.h"
#include "board/GameBoardDetail.h"
#include "engine/BoxedString.h"
#include "engine/EngineThread.h"
#include "engine/JavaBridge.h"
#include "engine/JavaBridgeDesktop.h"
#include "multiplayer/transports/MultiPeerHelper_Android.h"
#include "multiplayer/transports/MultiPlayerDelegate.h"
#include "platform/DesktopJavaSide.h"
#include "platform/DesktopPeerToPeer.h"
#include "platform/LoopbackPeerLink.h"
#include "support/EngineFixture.h"

namespace {

using namespace std::chrono_literals;
const char* const kService = "com/tessavon/quazzle2/p2p/P2PWrapper";

// Notes what the transport hands it on the engine thread.
class NotingDelegate : public RefCounted, public MultiPlayerDelegate {
public:
    // Plain fields without a lock: the service's reports reach the delegate only when the test
    // runs the engine's pending tasks, on the same thread that reads these.
    int started = 0;
    int ended = 0;
    std::vector<std::string> texts;
    // Gives the delegate a board detail of its own, so getGameBoardDetail has something to return
    // and a second delegate starts with a fresh one.
    bool init() {
        detail_.reset(GameBoardDetail::create());
        return true;
    }
    void matchStarted() override { ++started; }
    void matchEnded() override { ++ended; }
    void matchFailed() override {}
    // A missing player is noted as "?", so a test can tell it from a player whose text is
    // delivered.
    void didReceiveDataFromPlayer(const std::string& text, BoxedString* player) override {
        texts.push_back(text + " from " + (player != nullptr ? player->text() : "?"));
    }
    ActionStep* runAction(ActionStep*) override { return nullptr; }
    GameController* getScene() override { return nullptr; }
    void setController(GameController*) override {}
    BoxedInteger* getOtherStudentId() override { return nullptr; }
    GameBoardDetail* getGameBoardDetail() const override { return detail_.get(); }

private:
    RefPtr<GameBoardDetail> detail_;
};

// The other host's end of the link.
class OtherEnd {
public:
    // Joins through the same rendezvous file the service listens with. The callbacks are set
    // before start, so that a quick connection is not missed.
    explicit OtherEnd(const std::string& file) {
        LoopbackPeerLink::Config config;
        config.role = LoopbackPeerLink::Role::Join;
        config.rendezvousFile = file;
        config.searchTimeout = 5000ms;
        LoopbackPeerLink::Events events;
        events.connected = [this] { note("connected"); };
        events.disconnected = [this] { note("disconnected"); };
        events.received = [this](const std::string& text) { note("received " + text); };
        link = std::make_unique<LoopbackPeerLink>(config, events);
        link->start();
    }
    // Searches everything noted so far, so an event that came before the call counts too. Nothing
    // is used up: waiting again for the same text returns at once. Gives up after five seconds.
    bool waitFor(const std::string& event) {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, 5s, [&] {
            for (const std::string& seen : seen_) {
                if (seen == event) return true;
            }
            return false;
        });
    }
    std::unique_ptr<LoopbackPeerLink> link;

private:
    // Callbacks may come from another thread than the one waiting, so the list is changed under
    // the lock and the waiter is woken to search it again.
    void note(const std::string& event) {
        std::lock_guard<std::mutex> lock(mutex_);
        seen_.push_back(event);
        changed_.notify_all();
    }
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> seen_;
};

class DesktopPeerService : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The process id and the test's name keep runs side by side, and tests of one run, from
        // sharing a port file.
        folder_ = std::filesystem::temp_directory_path() /
                  ("q2-p2p-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process id can come round again; a port file left from such a run could send the
        // joining end to the wrong place.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        DesktopJavaSideConfig java;
        java.dataFolder = folder_.string() + "/";
        java.echoLogToStandardOutput = false;
        DesktopJavaSide::instance().install(java);
        LoopbackPeerLink::Config link;
        link.role = LoopbackPeerLink::Role::Listen;
        link.rendezvousFile = port();
        link.searchTimeout = 3000ms;
        DesktopPeerToPeer::instance().install(link);
        MultiPeerHelper_Android::getSharedInstance()->reset();
    }
    void TearDown() override {
        // The service goes first, so that it hands over nothing more; then the tasks already
        // waiting are dropped, before the helper and the bridge they could reach are reset.
        DesktopPeerToPeer::instance().uninstall();
        EngineThread::discardPendingTasks();
        MultiPeerHelper_Android::getSharedInstance()->reset();
        JavaBridgeDesktop::instance().reset();
        EngineFixture::TearDown();
        std::filesystem::remove_all(folder_);
    }
    std::string port() const { return (folder_ / "port").string(); }
    // The engine's frames until a hand-over from the service has run.
    bool handedOver(const std::function<bool()>& done) {
        // Up to 500 rounds of 10 ms, about five seconds. The condition is asked once more after
        // the loop, so a task run in the last round still counts.
        for (int i = 0; i < 500 && !done(); ++i) {
            std::this_thread::sleep_for(10ms);
            EngineThread::runPendingTasks();
        }
        return done();
    }
    static bool send(const std::string& text) {
        JavaStaticMethod method = JavaBridge::findStaticMethod(kService, "sendDataToAllPlayers", "(Ljava/lang/String;)Z");
        // False stands for two things, a method that was not found and a message the service did
        // not send.
        return method && JavaBridge::callStaticBooleanMethod(method, {text});
    }
    MultiPeerHelper_Android* android() const { return MultiPeerHelper_Android::getSharedInstance(); }

    std::filesystem::path folder_;
};

TEST_F(DesktopPeerService, ASearchLinksToTheOtherHostAndCarriesMessagesBothWays) {
    auto* delegate = makeAutoreleased<NotingDelegate>();
    // The delegate is autoreleased, and this reference keeps it alive however many frames the test
    // lets pass.
    RefPtr<NotingDelegate> kept(delegate);
    EXPECT_FALSE(send("too early")) << "no link yet";
    // Starts the search on the listening side; the other end joins afterwards. Both sides are then
    // waited for, because each learns of the link by its own route: the other end by its callback,
    // this one by a task on the engine thread.
    android()->findMatchWithMinPlayersMaxPlayerViewControllerDelegate(2, 2, delegate);
    OtherEnd other(port());
    ASSERT_TRUE(other.waitFor("connected"));
    ASSERT_TRUE(handedOver([&] { return delegate->started == 1; }));
    EXPECT_TRUE(DesktopPeerToPeer::instance().isLinked());
    EXPECT_TRUE(android()->sendDataToAllPlayers(R"({"messageType":5})"));
    EXPECT_TRUE(other.waitFor(R"(received {"messageType":5})"));
    other.link->send(R"({"messageType":6})");
    ASSERT_TRUE(handedOver([&] { return !delegate->texts.empty(); }));
    // The sender arrives as the text -1 and not as a null player, which would have been noted as
    // "?".
    EXPECT_EQ(delegate->texts, std::vector<std::string>{R"({"messageType":6} from -1)"});
}

TEST_F(DesktopPeerService, TheOtherHostGoingEndsTheMatchButOurCleanupReportsNothing) {
    auto* delegate = makeAutoreleased<NotingDelegate>();
    RefPtr<NotingDelegate> kept(delegate);
    android()->findMatchWithMinPlayersMaxPlayerViewControllerDelegate(2, 2, delegate);
    {
        // The inner block ends the other end's life: its link is destroyed at the closing brace,
        // and that is the departure the service has to report.
        OtherEnd other(port());
        ASSERT_TRUE(other.waitFor("connected"));
        ASSERT_TRUE(handedOver([&] { return delegate->started == 1; }));
    }
    ASSERT_TRUE(handedOver([&] { return delegate->ended == 1; })) << "the other end closed";
    // A new match (a new board: its detail names no opponent), which this side leaves.
    auto* next = makeAutoreleased<NotingDelegate>();
    RefPtr<NotingDelegate> keptNext(next);
    // The new delegate counts from zero, so a start seen on it belongs to this second match and
    // not to the first.
    android()->findMatchWithMinPlayersMaxPlayerViewControllerDelegate(2, 2, next);
    OtherEnd again(port());
    ASSERT_TRUE(again.waitFor("connected"));
    ASSERT_TRUE(handedOver([&] { return next->started == 1; }));
    JNIHelper::invokeVoidMethod("cleanup", kService);
    EXPECT_TRUE(again.waitFor("disconnected"));
    EXPECT_FALSE(DesktopPeerToPeer::instance().isLinked());
    // A report could arrive late, so the queue gets a moment before it is checked. No tasks are
    // run in between, so one handed over would still be counted.
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(EngineThread::pendingTaskCount(), 0u) << "no report of our own leaving";
    EXPECT_FALSE(send("after"));
}

TEST_F(DesktopPeerService, ASearchThatNobodyJoinsEndsWithoutAMatch) {
    // Replaces the fixture's link, whose search lasts 3000 ms, with one that gives up after 200
    // ms, well within the half second slept below.
    LoopbackPeerLink::Config link;
    link.role = LoopbackPeerLink::Role::Listen;
    link.rendezvousFile = port();
    link.searchTimeout = 200ms;
    DesktopPeerToPeer::instance().install(link);
    runScene();
    auto* delegate = makeAutoreleased<NotingDelegate>();
    RefPtr<NotingDelegate> kept(delegate);
    android()->findMatchWithMinPlayersMaxPlayerViewControllerDelegate(2, 2, delegate);
    // Sleeps without running tasks, so the report stays in the queue and can be counted. It takes
    // effect only when the tasks are run, and then neither starts a match nor leaves one running.
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(EngineThread::pendingTaskCount(), 1u) << "the search's end is handed over";
    EngineThread::runPendingTasks();
    EXPECT_EQ(delegate->started, 0);
    EXPECT_FALSE(android()->isMatchRunning());
}

}  // namespace
