/*
 * Links the two halves of a split screen: it settles who the opponent is, starts both strategies
 * and then passes each message to the other half by a direct call. A match begins with
 * `beginGameWithLeftAndRight`; the left half's search then either opens the opponent choice or,
 * with an opponent already named, goes straight to the delayed start. The start stores the learner
 * ids, left first, and calls `matchStarted` on both halves. Cancelling ends both halves and
 * returns to the first scene. `selectionPending_` spans the time from the search to the start or
 * the cancellation and blocks a second search.
 */
#include "multiplayer/transports/SplitScreenMultiplayerHelper.h"

#include "app/CLSLOG.h"
#include "app/LocalizationSystem.h"
#include "app/Session.h"
#include "app/TessavonUtil.h"
#include "board/GameBoardDetail.h"
#include "board/GameController.h"
#include "data/models/StudentModel.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/NotificationHub.h"
#include "engine/RefArray.h"
#include "engine/Scene.h"
#include "engine/SceneDirector.h"
#include "engine/SceneNode.h"
#include "engine/actions/Actions.h"
#include "multiplayer/transports/MultiPlayerDelegate.h"
#include "screens/learners/SelectUserLayer.h"

namespace {
const char* const kBackKey = "trigger_backbutton";
}  // namespace

SplitScreenMultiplayerHelper* SplitScreenMultiplayerHelper::sharedInstance() {
    static SplitScreenMultiplayerHelper* shared = [] {
        auto* made = new SplitScreenMultiplayerHelper();
        made->init();
        return made;
    }();
    return shared;
}

SplitScreenMultiplayerHelper::~SplitScreenMultiplayerHelper() {
    CLSLOG("Getting destroyed!");
    if (players_ != nullptr) players_->release();
}

void SplitScreenMultiplayerHelper::beginGameWithLeftAndRight(MultiPlayerDelegate* left, MultiPlayerDelegate* right) {
    cleanup();
    left_ = left;
    right_ = right;
}

void SplitScreenMultiplayerHelper::reset() {
    left_ = nullptr;
    right_ = nullptr;
    leftBoard_ = nullptr;
    delegate_ = nullptr;
    selectionPending_ = false;
    endMatchNow();
}

// Pointers are only compared here, not called through, so a strategy may call this while it is
// being destroyed. The left board goes together with the left half.
void SplitScreenMultiplayerHelper::forgetDelegate(MultiPlayerDelegate* delegate) {
    if (delegate == nullptr) return;
    if (left_ == delegate) {
        left_ = nullptr;
        leftBoard_ = nullptr;
    }
    if (right_ == delegate) right_ = nullptr;
    if (delegate_ == delegate) delegate_ = nullptr;
}

// Without a board node the start happens at once, inside the caller's own call; otherwise it waits
// 0.1 seconds as an action of that node.
void SplitScreenMultiplayerHelper::scheduleStartOn(GameController* board) {
    SceneNode* node = board != nullptr ? board->getNode() : nullptr;
    if (node == nullptr) {
        startGameAfterStudentSelection();
        return;
    }
    node->runAction(SequenceStep::create({DelayStep::create(kStartDelay), CallStep::create([] {
                                              SplitScreenMultiplayerHelper::sharedInstance()
                                                  ->startGameAfterStudentSelection();
                                          })}));
}

void SplitScreenMultiplayerHelper::findMatchWithMinPlayersMaxPlayerViewControllerDelegate(
    int /*minimumPlayers*/, int /*maximumPlayers*/, MultiPlayerDelegate* delegate) {
    // Only the left half's request opens the choice, because one choice serves both halves. A
    // request from the right half, or a repeated one while a choice or start is pending, does
    // nothing.
    if (delegate == nullptr || delegate != left_ || selectionPending_) return;
    leftBoard_ = left_->getScene();
    selectionPending_ = true;
    // A rematch or a refreshed board already names the opponent.
    if (left_->getOtherStudentId() != nullptr) {
        scheduleStartOn(leftBoard_);
        return;
    }
    Scene* choice = SelectUserLayer::sceneExceptStudentAndTitleCanDeleteStudents(
        this, Session::getSharedInstance()->getLoggedInStudentId(), NSLocalizedString2("Choose Opponent"), false);
    // Clearing the flag lets a later request try again; left set, it would block each further
    // search.
    if (choice == nullptr) {
        selectionPending_ = false;
        return;
    }
    // The back key pops the choice by itself and would leave the halves below
    // waiting for an opponent that never comes; it leaves the match as the
    // choice's back button does. The observer goes with the choice.
    NotificationHub::getInstance()->addObserver(
        choice, [](RefCounted*) { sharedInstance()->onBackKeyOverChoice(); }, kBackKey);
    SceneDirector::getInstance()->pushScene(choice);
}

void SplitScreenMultiplayerHelper::onBackKeyOverChoice() {
    CLSLOG("Back key over the opponent choice: leaving the match");
    // After the choice's back button the halves have ended already. Either
    // way the delayed way home would go with the choice: the stack goes now,
    // and the key's own pop then finds the first scene alone.
    if (selectionPending_) studentSelectionCanceled();
    goBackToHomePage();
}

// Writes the pair crosswise into both details. If learner 7 plays on the left and 12 is chosen,
// the left detail gets opponent 12, and the right detail gets learner 12 with opponent 7. The
// pending flag stays set until the delayed start runs.
void SplitScreenMultiplayerHelper::studentSelected(StudentModel* student) {
    if (left_ == nullptr || right_ == nullptr || student == nullptr) {
        selectionPending_ = false;
        return;
    }
    GameBoardDetail* leftDetail = left_->getGameBoardDetail();
    GameBoardDetail* rightDetail = right_->getGameBoardDetail();
    BoxedInteger* chosen = student->getEntityId();
    if (leftDetail != nullptr) leftDetail->setOtherStudentId(chosen);
    if (rightDetail != nullptr) {
        rightDetail->setStudentId(chosen);
        rightDetail->setOtherStudentId(leftDetail != nullptr ? leftDetail->getStudentId() : nullptr);
    }
    scheduleStartOn(leftBoard_);
}

void SplitScreenMultiplayerHelper::startGameAfterStudentSelection() {
    selectionPending_ = false;
    // The start may run after a delay, and a half may have been forgotten in the meantime.
    if (left_ == nullptr || right_ == nullptr) return;
    GameBoardDetail* leftDetail = left_->getGameBoardDetail();
    GameBoardDetail* rightDetail = right_->getGameBoardDetail();
    RefArray* players = RefArray::create();
    // The order is relied on later: `idTextAt` reads index 0 as the left half and index 1 as the
    // right half.
    players->append(leftDetail != nullptr ? leftDetail->getStudentId() : nullptr);
    players->append(rightDetail != nullptr ? rightDetail->getStudentId() : nullptr);
    matchmakerViewControllerDidFindMatch(players);
}

// The flag is cleared first, so a back key pressed during the delay finds no pending choice and
// does not end the halves a second time. Each half is checked just before its call, since ending
// the left one may make the transport forget the right one.
bool SplitScreenMultiplayerHelper::studentSelectionCanceled() {
    selectionPending_ = false;
    if (left_ != nullptr) left_->matchEnded();
    if (right_ != nullptr) right_->matchEnded();
    if (Scene* running = SceneDirector::getInstance()->getRunningScene()) {
        running->runAction(SequenceStep::create({DelayStep::create(kStartDelay), CallStep::create([] {
                                                     SplitScreenMultiplayerHelper::sharedInstance()->goBackToHomePage();
                                                 })}));
    }
    // The choice screen goes with the stack, not by itself.
    return false;
}

void SplitScreenMultiplayerHelper::goBackToHomePage() {
    selectionPending_ = false;
    SceneDirector::getInstance()->popToRootScene();
    TessavonUtil::getSharedInstance()->redirectToSourceAppIfExist();
}

void SplitScreenMultiplayerHelper::matchmakerViewControllerDidFindMatch(RefArray* players) {
    CLSLOG("Ready to start match!");
    lookupPlayers(players);
}

// The ids are stored before either half is told, because a half may send its first message from
// inside `matchStarted`, and that message carries the sender's id from `players_`.
void SplitScreenMultiplayerHelper::lookupPlayers(RefArray* players) {
    CLSLOG("Looking up %d players...", players != nullptr ? static_cast<int>(players->count()) : 0);
    RefArray* kept = players != nullptr ? players->clone() : nullptr;
    assignRetained(players_, kept);
    // Either half may end the match while the other is told.
    MultiPlayerDelegate* right = right_;
    if (left_ != nullptr) left_->matchStarted();
    // The right half is started only if it is still the registered one; the left half's start may
    // have made the transport forget or replace it.
    if (right != nullptr && right == right_) right->matchStarted();
}

bool SplitScreenMultiplayerHelper::sendDataToAllPlayersWithDelegate(const std::string& text,
                                                                    MultiPlayerDelegate* sender) {
    // A message needs both halves. Delivery is synchronous: the receiver has handled the text, and
    // may have answered with a nested send, before this returns true.
    if (left_ == nullptr || right_ == nullptr) return false;
    MultiPlayerDelegate* other = getOtherDelegate(sender);
    if (other != nullptr) other->didReceiveDataFromPlayer(text, getPlayerIdFor(sender));
    return true;
}

MultiPlayerDelegate* SplitScreenMultiplayerHelper::getOtherDelegate(MultiPlayerDelegate* delegate) {
    // Each delegate that is not the left half, null included, has the left half as its
    // counterpart.
    return delegate == left_ ? right_ : left_;
}

void SplitScreenMultiplayerHelper::clearDelegate() { delegate_ = nullptr; }

bool SplitScreenMultiplayerHelper::sendDataToAllPlayers(const std::string& text) {
    return sendDataToAllPlayersWithDelegate(text, getDelegate());
}

// Drops only the ids; both halves stay registered. Until the next start the id lookups return
// null.
void SplitScreenMultiplayerHelper::endMatchNow() { assignRetained(players_, static_cast<RefArray*>(nullptr)); }

bool SplitScreenMultiplayerHelper::isLeft(MultiPlayerDelegate* delegate) { return delegate != nullptr && delegate == left_; }

BoxedString* SplitScreenMultiplayerHelper::idTextAt(std::size_t index) const {
    // Null without stored players or when the entry is no integer; otherwise the id as decimal
    // text, so 12 becomes "12".
    auto* id = players_ != nullptr ? players_->atAs<BoxedInteger>(index) : nullptr;
    return id != nullptr ? BoxedString::format("%d", id->getValue()) : nullptr;
}

BoxedString* SplitScreenMultiplayerHelper::getPlayerIdFor(MultiPlayerDelegate* delegate) {
    return idTextAt(isLeft(delegate) ? 0 : 1);
}

BoxedString* SplitScreenMultiplayerHelper::getOtherPlayerIdFor(MultiPlayerDelegate* delegate) {
    return idTextAt(isLeft(delegate) ? 1 : 0);
}
