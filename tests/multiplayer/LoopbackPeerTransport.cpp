/*
 * Joins two game boards in one process as if they were two nearby devices. Each board has an End
 * that plays its multiplayer helper, and what one End sends is posted to the engine thread and
 * delivered to the delegate of the other. Matches start and links break through the same queue, so
 * a peer hears of them later, not inside the caller's call. Each posted task holds a reference to
 * the transport, because the Ends live inside it and are reached by plain pointers.
 */
#include "LoopbackPeerTransport.h"

#include "app/Session.h"
#include "board/GameBoardDetail.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/EngineThread.h"
#include "json/Json.h"
#include "multiplayer/GameStructUtil.h"
#include "multiplayer/transports/MultiPlayerDelegate.h"

LoopbackPeerTransport::LoopbackPeerTransport(GameBoardDetail* first, int firstLearner, GameBoardDetail* second,
                                             int secondLearner)
    : details_{first, second} {
    for (int i = 0; i < 2; ++i) {
        // Both boards are retained for the transport's lifetime and released in the destructor;
        // either may be null.
        if (details_[i] != nullptr) details_[i]->retain();
        ends_[i].owner = this;
        ends_[i].other = &ends_[1 - i];
    }
    ends_[0].learnerId = firstLearner;
    ends_[1].learnerId = secondLearner;
}

LoopbackPeerTransport::~LoopbackPeerTransport() {
    for (GameBoardDetail* detail : details_) {
        if (detail != nullptr) detail->release();
    }
}

LoopbackPeerTransport::End& LoopbackPeerTransport::endOf(GameBoardDetail* detail) {
    // Whatever is not the second board falls to the first End, so an unknown board is not
    // reported.
    return detail == details_[1] ? ends_[1] : ends_[0];
}

MultiplayerHelper* LoopbackPeerTransport::multiplayerHelperForDelegate(GameMode mode, MultiPlayerDelegate* delegate) {
    if (mode != kGameModeNearbyDevices || delegate == nullptr) return multiplayerHelperFor(mode);
    return &endOf(delegate->getGameBoardDetail());
}

// Both Ends are unlinked at once, but only the peer is told. The End of the given board learns of
// the break at its next send, which then reports the end of the match.
void LoopbackPeerTransport::breakLinkOf(GameBoardDetail* detail) {
    End& end = endOf(detail);
    end.linked = false;
    end.other->linked = false;
    End* peer = end.other;
    RefPtr<LoopbackPeerTransport> keep(this);
    EngineThread::post([keep, peer] { peer->disconnected(); });
}

LoopbackPeerTransport::End::~End() {
    if (held_ != nullptr) held_->release();
}

void LoopbackPeerTransport::End::hold(MultiPlayerDelegate* delegate) {
    auto* object = dynamic_cast<RefCounted*>(delegate);
    // Retaining the new object before releasing the old keeps it alive when the same delegate is
    // set twice. A delegate that is not RefCounted is treated as none.
    if (object != nullptr) object->retain();
    if (held_ != nullptr) held_->release();
    held_ = object;
    delegate_ = object != nullptr ? delegate : nullptr;
}

void LoopbackPeerTransport::End::findMatchWithMinPlayersMaxPlayerViewControllerDelegate(int, int,
                                                                                        MultiPlayerDelegate* delegate) {
    hold(delegate);
    GameBoardDetail* detail = delegate != nullptr ? delegate->getGameBoardDetail() : nullptr;
    // A board that already has an opponent id starts at once, without waiting for the peer to
    // search.
    if (detail != nullptr && detail->getOtherStudentId() != nullptr) {
        start();
        return;
    }
    searching = true;
    // The first End to search just waits; the second finds it searching and posts the start of
    // both.
    if (!other->searching) return;
    End* self = this;
    End* peer = other;
    RefPtr<LoopbackPeerTransport> keep(owner);
    EngineThread::post([keep, self, peer] {
        self->start();
        peer->start();
    });
}

void LoopbackPeerTransport::End::start() {
    searching = false;
    running = true;
    if (delegate_ == nullptr) return;
    // The callback may call cleanup() or clearDelegate(), which drop the held reference; this one
    // keeps the delegate alive until it returns.
    RefPtr<RefCounted> kept(held_);
    if (GameBoardDetail* detail = delegate_->getGameBoardDetail()) {
        detail->setStudentId(BoxedInteger::create(learnerId));
        detail->setOtherStudentId(BoxedInteger::create(-1));
    }
    delegate_->matchStarted();
}

std::vector<int> LoopbackPeerTransport::End::sentCodes() const {
    std::vector<int> codes;
    for (const std::string& text : sent) {
        // Reset for each message, so a code read from an earlier one cannot carry over.
        int code = -1;
        GameStructUtil::readMessageType(json::parse(text), code);
        codes.push_back(code);
    }
    return codes;
}

void LoopbackPeerTransport::End::cleanup() {
    ++cleanups;
    // The delegate goes first, so this side gets no matchEnded from its own cleanup. A second
    // cleanup finds the link down and posts nothing more.
    hold(nullptr);
    if (!linked) return;
    linked = false;
    other->linked = false;
    End* peer = other;
    RefPtr<LoopbackPeerTransport> keep(owner);
    EngineThread::post([keep, peer] { peer->disconnected(); });
}

void LoopbackPeerTransport::End::clearDelegate() {
    ++clears;
    hold(nullptr);
}

bool LoopbackPeerTransport::End::sendDataToAllPlayers(const std::string& text) {
    if (delegate_ == nullptr) return false;
    if (!linked) {
        const bool wasRunning = running;
        // Cleared before the callback, so a send made from within matchEnded does not report the
        // end again.
        running = false;
        if (wasRunning) {
            RefPtr<RefCounted> kept(held_);
            delegate_->matchEnded();
        }
        return false;
    }
    sent.push_back(text);
    End* peer = other;
    RefPtr<LoopbackPeerTransport> keep(owner);
    EngineThread::post([keep, peer, text] { peer->deliver(text); });
    return true;
}

bool LoopbackPeerTransport::End::sendDataToAllPlayersWithDelegate(const std::string& text, MultiPlayerDelegate*) {
    return sendDataToAllPlayers(text);
}

void LoopbackPeerTransport::End::releaseHeld() {
    // The flag is lowered and the queue swapped out before delivery. If a delegate turns holding
    // on again midway, the remaining texts go back into waiting_ in order, without changing the
    // list being walked.
    holding = false;
    std::vector<std::string> texts;
    texts.swap(waiting_);
    for (const std::string& text : texts) deliver(text);
}

void LoopbackPeerTransport::End::deliver(const std::string& text) {
    if (holding) {
        waiting_.push_back(text);
        return;
    }
    // Texts that arrive with no delegate set are dropped, although the sender was told true.
    if (delegate_ == nullptr) return;
    RefPtr<RefCounted> kept(held_);
    delegate_->didReceiveDataFromPlayer(text, BoxedString::create("-1"));
}

void LoopbackPeerTransport::End::disconnected() {
    // The running flag lets matchEnded through once per started match, whether the break shows up
    // here or in a send.
    const bool wasRunning = running;
    running = false;
    if (!wasRunning || delegate_ == nullptr) return;
    RefPtr<RefCounted> kept(held_);
    delegate_->matchEnded();
}
