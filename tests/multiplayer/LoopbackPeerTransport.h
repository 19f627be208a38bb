#pragma once
// Two nearby devices in one process: each board's strategy gets its own end
// of a link, found by the strategy's board detail (a refreshed board keeps
// its detail, so it keeps its end). An end behaves as the nearby transport
// does: the match starts on the next frame once both ends search (at once
// for a board whose detail names its opponent), a text sent reaches the
// other end's strategy on the next frame (as the platform's threads hand it
// over), nothing reaches a cleared end, and letting go of one end
// disconnects the other, whose strategy hears `matchEnded` once. A text or a
// report on its way keeps the link alive until it is handed on.
#include <string>
#include <vector>

#include "engine/RefCounted.h"
#include "multiplayer/transports/MultiplayerHelper.h"
#include "multiplayer/transports/MultiplayerHelperProvider.h"

class GameBoardDetail;

class LoopbackPeerTransport : public MultiplayerHelperProvider {
public:
    class End : public MultiplayerHelper {
    public:
        void findMatchWithMinPlayersMaxPlayerViewControllerDelegate(int minimumPlayers, int maximumPlayers,
                                                                    MultiPlayerDelegate* delegate) override;
        void cleanup() override;
        void clearDelegate() override;
        bool sendDataToAllPlayers(const std::string& text) override;
        bool sendDataToAllPlayersWithDelegate(const std::string& text, MultiPlayerDelegate* sender) override;
        void endMatchNow() override {}

        // The peer's side, for a test that plays it: a text handed to this
        // end's strategy at once, and the match started now.
        void receive(const std::string& text) { deliver(text); }
        void startNow() { start(); }
        // The strategy of a board that was refreshed away, which the
        // transport holds until the new board searches.
        void stillHolding(MultiPlayerDelegate* previous) { hold(previous); }
        // The codes of the texts this end sent, in order.
        std::vector<int> sentCodes() const;

        // While set, what the peer sends waits here; `releaseHeld` hands it on.
        bool holding = false;
        void releaseHeld();

        // The texts this end sent, in order.
        std::vector<std::string> sent;
        int cleanups = 0;
        int clears = 0;
        bool searching = false;
        bool running = false;
        bool linked = true;
        int learnerId = 0;
        LoopbackPeerTransport* owner = nullptr;
        End* other = nullptr;
        ~End() override;

    private:
        friend class LoopbackPeerTransport;
        void hold(MultiPlayerDelegate* delegate);
        void start();
        void deliver(const std::string& text);
        void disconnected();
        RefCounted* held_ = nullptr;  // the delegate, one reference
        std::vector<std::string> waiting_;
    };

    // Boards of the two details get ends whose matches name these learners.
    LoopbackPeerTransport(GameBoardDetail* first, int firstLearner, GameBoardDetail* second, int secondLearner);
    ~LoopbackPeerTransport() override;

    MultiplayerHelper* multiplayerHelperForDelegate(GameMode mode, MultiPlayerDelegate* delegate) override;
    End& endOf(GameBoardDetail* detail);
    // The link breaks under the end's peer: that peer's strategy hears it.
    void breakLinkOf(GameBoardDetail* detail);

private:
    GameBoardDetail* details_[2];  // retained
    End ends_[2];
};
