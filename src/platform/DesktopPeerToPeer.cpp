#include "platform/DesktopPeerToPeer.h"

#include "engine/JavaBridge.h"
#include "engine/JavaBridgeDesktop.h"
#include "multiplayer/transports/MultiPeerHelper_Android.h"
#include "platform/PlatformConfig.h"

namespace {

const char* const kSearch = "findMatchWithMinPlayersMaxPlayerViewControllerDelegate";

// The calling thread's environment, as a platform thread has one.
JNIEnv* threadEnv() { return JavaBridge::getEnv(); }

LoopbackPeerLink::Events nativeEntries() {
    LoopbackPeerLink::Events events;
    events.connected = [] {
        Java_com_tessavon_quazzle2_p2p_P2PWrapper_onFoundMatchWithMinPlayersMaxPlayerViewControllerDelegate(threadEnv(),
                                                                                                           nullptr);
    };
    events.noPeer = [] { Java_com_tessavon_quazzle2_p2p_P2PWrapper_onExitFindMatchWithoutSuccess(threadEnv(), nullptr); };
    events.disconnected = [] { Java_com_tessavon_quazzle2_p2p_P2PWrapper_onAfterDisconnect(threadEnv(), nullptr); };
    events.received = [](const std::string& text) {
        JNIEnv* env = threadEnv();
        if (env == nullptr) return;
        jstring javaText = JavaBridge::newStringUTF(env, text);
        Java_com_tessavon_quazzle2_p2p_P2PWrapper_onReceiveDataFromPlayer(env, nullptr, javaText);
        JavaBridge::deleteLocalRef(env, javaText);
    };
    return events;
}

}  // namespace

DesktopPeerToPeer& DesktopPeerToPeer::instance() {
    static DesktopPeerToPeer* shared = new DesktopPeerToPeer();
    return *shared;
}

void DesktopPeerToPeer::install(const LoopbackPeerLink::Config& config) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        config_ = config;
    }
    JavaBridgeDesktop& java = JavaBridgeDesktop::instance();
    java.registerStaticMethod(PlatformConfig::kPeerToPeerClassPath, kSearch, "()V", [this](const JavaCall&) {
        search();
        return JavaValue::none();
    });
    java.registerStaticMethod(PlatformConfig::kPeerToPeerClassPath, "cleanup", "()V", [this](const JavaCall&) {
        cleanup();
        return JavaValue::none();
    });
    java.registerStaticMethod(PlatformConfig::kPeerToPeerClassPath, "sendDataToAllPlayers", "(Ljava/lang/String;)Z",
                              [this](const JavaCall& call) {
                                  const bool sent = !call.arguments.empty() &&
                                                    call.arguments[0].kind == JavaValue::Kind::String &&
                                                    send(call.arguments[0].text);
                                  return JavaValue::fromBool(sent);
                              });
}

void DesktopPeerToPeer::uninstall() {
    cleanup();
    JavaBridgeDesktop::instance().unregisterClass(PlatformConfig::kPeerToPeerClassPath);
}

bool DesktopPeerToPeer::isLinked() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return link_ != nullptr && link_->isLinked();
}

void DesktopPeerToPeer::search() {
    std::unique_ptr<LoopbackPeerLink> old;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        old = std::move(link_);
        link_ = std::make_unique<LoopbackPeerLink>(config_, nativeEntries());
        link_->start();
    }
    // A link of an earlier match goes without a report.
    old.reset();
}

void DesktopPeerToPeer::cleanup() {
    std::unique_ptr<LoopbackPeerLink> old;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        old = std::move(link_);
    }
    old.reset();
}

bool DesktopPeerToPeer::send(const std::string& text) {
    std::lock_guard<std::mutex> lock(mutex_);
    return link_ != nullptr && link_->send(text);
}
