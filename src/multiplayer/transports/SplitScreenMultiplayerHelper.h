#pragma once
#include "engine/RefCounted.h"
#include "multiplayer/transports/MultiplayerHelper.h"
#include "screens/learners/SelectUserDelegate.h"

class GameController;
class RefArray;

// The transport of two players on one device (split screen): it holds the
// strategies of both halves and hands each message straight to the other
// one, inside the sender's call. The left half is the logged-in learner's
// (player 1); the right half's learner is chosen on the device, unless the
// left board's detail already names the opponent (a rematch or a refresh).
//
// A process-wide singleton, never destroyed during a run. The two delegates
// and the left board are not owned: every split-screen scene the board
// builds replaces them (`beginGameWithLeftAndRight`), and a strategy that
// goes away makes the transport forget it (`forgetDelegate`). Player ids are
// the learners' entity ids as decimal text. Engine thread only.
class SplitScreenMultiplayerHelper : public RefCounted, public SelectUserDelegate, public MultiplayerHelper {
public:
    static constexpr float kStartDelay = 0.1f;

    static SplitScreenMultiplayerHelper* sharedInstance();
    ~SplitScreenMultiplayerHelper() override;

    virtual void beginGameWithLeftAndRight(MultiPlayerDelegate* left, MultiPlayerDelegate* right);
    virtual bool init() { return true; }
    virtual void lookupPlayers(RefArray* players);
    void findMatchWithMinPlayersMaxPlayerViewControllerDelegate(int minimumPlayers, int maximumPlayers,
                                                                MultiPlayerDelegate* delegate) override;
    void studentSelected(StudentModel* student) override;
    virtual void startGameAfterStudentSelection();
    bool studentSelectionCanceled() override;
    virtual void goBackToHomePage();
    virtual void matchmakerViewControllerWasCancelled() {}
    virtual void matchmakerViewControllerDidFindMatch(RefArray* players);
    bool sendDataToAllPlayersWithDelegate(const std::string& text, MultiPlayerDelegate* sender) override;
    virtual MultiPlayerDelegate* getOtherDelegate(MultiPlayerDelegate* delegate);
    void cleanup() override {}
    void clearDelegate() override;
    bool sendDataToAllPlayers(const std::string& text) override;
    void endMatchNow() override;
    bool isLeft(MultiPlayerDelegate* delegate) override;
    BoxedString* getPlayerIdFor(MultiPlayerDelegate* delegate) override;
    BoxedString* getOtherPlayerIdFor(MultiPlayerDelegate* delegate) override;

    // A strategy that goes away: it is neither half any more.
    virtual void forgetDelegate(MultiPlayerDelegate* delegate);
    MultiPlayerDelegate* getLeftDelegate() const { return left_; }
    MultiPlayerDelegate* getRightDelegate() const { return right_; }
    bool isSelectionPending() const { return selectionPending_; }
    RefArray* getPlayers() const { return players_; }
    // Test hook: no halves, no choice pending, no players.
    void reset();

    SplitScreenMultiplayerHelper() = default;

private:
    // The start, kStartDelay later on the node.
    void scheduleStartOn(GameController* board);
    // The back key while the opponent choice shows.
    void onBackKeyOverChoice();
    BoxedString* idTextAt(std::size_t index) const;

    MultiPlayerDelegate* left_ = nullptr;   // not owned
    MultiPlayerDelegate* right_ = nullptr;  // not owned
    GameController* leftBoard_ = nullptr;   // not owned
    bool selectionPending_ = false;
    RefArray* players_ = nullptr;  // retained
};
