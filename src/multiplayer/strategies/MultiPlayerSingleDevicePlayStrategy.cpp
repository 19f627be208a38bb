/*
 * Plays one half of a split-screen match. Entering asks the transport for a match; matchStarted
 * then fills in both student ids, sends this half's random number and, on the left half, starts
 * the board. Peer messages come in through receiveMessage, which decodes them and passes them to
 * handlers here or in the base class, while sendData carries messages out. The other half handles
 * a message before sendData returns, so state has to be set before sending. Sizes and places are
 * worked out from the landscape window and the half board.
 */
#include "multiplayer/strategies/MultiPlayerSingleDevicePlayStrategy.h"

#include <algorithm>
#include <cstdlib>

#include "app/CLSLOG.h"
#include "app/Session.h"
#include "app/TessavonColor.h"
#include "app/TessavonUtil.h"
#include "board/GameBoardDetail.h"
#include "board/GameController.h"
#include "board/counters/DefaultCandyCounter.h"
#include "characters/SkeletonCharacter.h"
#include "data/FacadeFactory.h"
#include "data/facades/StudentFacade.h"
#include "data/models/StudentModel.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/ColorLayer.h"
#include "engine/FileAccess.h"
#include "engine/RefArray.h"
#include "engine/SceneDirector.h"
#include "engine/SceneNode.h"
#include "engine/SkeletonAnimator.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"
#include "engine/actions/Actions.h"
#include "levels/story/StoryController.h"
#include "multiplayer/transports/MultiplayerHelper.h"
#include "multiplayer/transports/SplitScreenMultiplayerHelper.h"
#include "ui/FontUtil.h"
#include "ui/TessavonLayerBase.h"
#include "ui/widgets/IconWithText.h"

namespace {

// A portrait size is turned, so 768 by 1024 comes back as 1024 by 768 and callers can take the
// width as the side the two halves share.
SizeF window() {
    SizeF size = SceneDirector::getInstance()->getWinSize();
    if (size.width < size.height) std::swap(size.width, size.height);
    return size;
}

SizeF boardSize(GameController* board) {
    auto* layer = board != nullptr ? dynamic_cast<TessavonLayerBase*>(board->getNode()) : nullptr;
    return layer != nullptr ? layer->getSzWin() : SizeF();
}

// The characters' pictures for tablets in "ipadhd/" are too large for a half
// screen; they are left out of the search while the heroes are made.
class SearchPathsWithoutIpadHd {
public:
    // Copies the full list first, because setSearchPaths replaces what the engine holds. The
    // remaining paths stay in their order.
    SearchPathsWithoutIpadHd() : kept_(FileAccess::getInstance()->getSearchPaths()) {
        std::vector<std::string> paths;
        for (const std::string& path : kept_) {
            if (path != "ipadhd/") paths.push_back(path);
        }
        FileAccess::getInstance()->setSearchPaths(paths);
    }
    // Puts the full list back however the scope is left, so pictures loaded later can come from
    // the left-out folder again.
    ~SearchPathsWithoutIpadHd() { FileAccess::getInstance()->setSearchPaths(kept_); }

private:
    std::vector<std::string> kept_;
};

}  // namespace

MultiPlayerSingleDevicePlayStrategy::~MultiPlayerSingleDevicePlayStrategy() {
    // The shared helper must drop its pointer to this strategy before the object is gone. It is
    // reached directly here, since transport() would choose a helper by the board detail's mode.
    SplitScreenMultiplayerHelper::sharedInstance()->forgetDelegate(this);
}

// Without a transport the answer is false, so such a strategy is treated as the right half.
bool MultiPlayerSingleDevicePlayStrategy::isLeft() {
    MultiplayerHelper* helper = transport();
    return helper != nullptr && helper->isLeft(this);
}

int MultiPlayerSingleDevicePlayStrategy::getOverlayTag() { return isLeft() ? kLeftOverlayTag : kRightOverlayTag; }

// ---- entering and leaving

void MultiPlayerSingleDevicePlayStrategy::onBeforeEnter() {
    BasePlayStrategy::onBeforeEnter();
    onEnter();
}

void MultiPlayerSingleDevicePlayStrategy::onEnter() {
    GameBoardDetail* detail = getGameBoardDetail();
    if (detail == nullptr) return;
    // Held for the whole call: the transport gets this object as its delegate and may call back
    // before it returns.
    RefPtr<MultiPlayerSingleDevicePlayStrategy> self(this);
    // A number of 1 or more is kept on a second entry. It has to be there before the match is
    // sought, since matchStarted sends it.
    if (detail->getOurRandom() < 1) detail->setOurRandom(drawRandomNumber());
    // Set before the search, so that a match starting inside that call does not have its state
    // overwritten.
    setGameState(kGameStateInitial);
    if (MultiplayerHelper* helper = transport()) helper->findMatchWithMinPlayersMaxPlayerViewControllerDelegate(2, 2, this);
    // Asked after the helper has been given this delegate, because isLeft() gets its answer from
    // the helper.
    detail->setIsPlayer1(isLeft());
}

void MultiPlayerSingleDevicePlayStrategy::onBeforeExit() {
    BasePlayStrategy::onBeforeExit();
    forgetSceneStrategy();
}

bool MultiPlayerSingleDevicePlayStrategy::shouldAddCandiesViaInitialize() {
    // The other student's id is set in matchStarted, so even the left half answers false before
    // that. The right half takes its board from the begin message instead.
    return isLeft() && getOtherStudentId() != nullptr;
}

// ---- characters and the half screen

void MultiPlayerSingleDevicePlayStrategy::onAddPlayers(SceneStrategy* sceneStrategy) {
    // Lives until the method ends, so it covers the making of both heroes in the base call.
    SearchPathsWithoutIpadHd searchPaths;
    TwoPlayerPlayStrategy::onAddPlayers(sceneStrategy);
}

// Fits a hero to the half board before the base class puts it on its cell. With a window 768 high,
// a board 512 high and an original scale of 0.6, the new scale is 512 / 768 * 0.6 = 0.4. It is
// stored as the original scale, so a second call on the same hero would shrink it again;
// onAddPlayers makes new heroes each time.
void MultiPlayerSingleDevicePlayStrategy::placeHero(SkeletonCharacter* hero, bool local, bool player1) {
    hero->removeLightEffect();
    const float height = window().height;
    if (height > 0.0f) {
        const float scale = boardSize(getController()).height / height * hero->getOriginalScale();
        hero->setOriginalScale(scale);
        if (SkeletonAnimator* skeleton = hero->getSkeletonNode()) skeleton->setScale(scale);
        hero->resizeCharacterLayer();
    }
    TwoPlayerPlayStrategy::placeHero(hero, local, player1);
}

void MultiPlayerSingleDevicePlayStrategy::addPlayerToGridAboveCandies(SkeletonCharacter* character, bool aboveCandies) {
    RefArray* players = getPlayers();
    if (character == nullptr || players == nullptr) return;
    players->append(character);
    if (GameController* board = getController()) {
        character->addToParentZ(static_cast<NodeInterface*>(board), aboveCandies ? kAboveCandiesZ : kBesideCandiesZ);
    }
}

RefArray* MultiPlayerSingleDevicePlayStrategy::getLights() {
    return isLeft() ? TwoPlayerPlayStrategy::getLights() : BasePlayStrategy::getLights();
}

// Darkens this half alone. The layer hangs on the board's parent, not on the board, and so has to
// copy the board's position, rotation and anchor point to follow it.
void MultiPlayerSingleDevicePlayStrategy::addOverlay() {
    GameController* board = getController();
    SceneNode* parent = board != nullptr ? board->getParent() : nullptr;
    if (parent == nullptr) return;
    ColorLayer* overlay = ColorLayer::create(TessavonColor::blackColor()->getColor4B());
    if (overlay == nullptr) return;
    const SizeF size = window();
    if (size.width > 0.0f && size.height > 0.0f) {
        // For a window of 1024 by 768 the scales are 0.75 and about 0.667. They turn a layer of
        // window size into 768 by 512, which is half the window lying on its side.
        overlay->setScale(size.height / size.width, size.width / size.height * 0.5f);
    }
    overlay->setPosition(board->getPositionWithRotation());
    overlay->setRotation(board->getRotation());
    overlay->setAnchorPoint(board->getAnchorPoint());
    overlay->setOpacity(178);
    // Takes away this half's earlier overlay, so a second call does not darken it twice. The other
    // half's overlay has its own tag and stays.
    parent->removeChildByTag(getOverlayTag());
    parent->addChild(overlay, kOverlayZ, getOverlayTag());
}

SceneNode* MultiPlayerSingleDevicePlayStrategy::getOverlay() {
    GameController* board = getController();
    SceneNode* parent = board != nullptr ? board->getParent() : nullptr;
    return parent != nullptr ? parent->getChildByTag(getOverlayTag()) : nullptr;
}

CandyCounter* MultiPlayerSingleDevicePlayStrategy::getCandyCounterYIconNameCount(float x, float y, BoxedString* icon,
                                                                                int count) {
    DefaultCandyCounter* counter = DefaultCandyCounter::create();
    GameBoardDetail* detail = getGameBoardDetail();
    if (counter == nullptr ||
        counter->init(count, detail != nullptr ? detail->getTotalCandiesToCollect() : 0, x, y, icon) == nullptr) {
        return nullptr;
    }
    IconWithText* widget = counter->getCandiesEaten();
    Sprite* picture = widget != nullptr ? widget->getIconSprite() : nullptr;
    TextLabel* label = widget != nullptr ? widget->getLabel() : nullptr;
    const SizeF half = boardSize(getController());
    // Both sizes are divisors below. Without them the counter is returned as init() left it, not
    // fitted to the half screen.
    if (picture == nullptr || label == nullptr || picture->getContentSize().width <= 0.0f ||
        label->getContentSize().height <= 0.0f) {
        return counter;
    }
    // Sized for the half screen: the icon a sixteenth of the board wide, the
    // count a twentieth of it high, right of the icon.
    const float iconScale = half.width * 0.0625f / picture->getContentSize().width;
    // A board 600 high and a count 40 high give 600 / 20 / 40 = 0.75.
    const float labelScale = half.height / 20.0f / label->getContentSize().height;
    widget->updateIconScaleAndLabelScale(iconScale, labelScale);
    // On a board 512 wide, an icon 64 wide is scaled by 0.5, so the count is moved 32 to the
    // right.
    widget->setLabelOffset(PointF(picture->getContentSize().width * iconScale, 0.0f));
    return counter;
}

// ---- the match

void MultiPlayerSingleDevicePlayStrategy::matchStarted() {
    CLSLOG("Matching started");
    // Sending the number below can run the other half's handlers and lead back here, so the
    // strategy holds itself until the end.
    RefPtr<MultiPlayerSingleDevicePlayStrategy> self(this);
    initFields();
    GameController* board = getController();
    if (board != nullptr) {
        board->setupBackground();
        board->addControlsLayer();
    }
    MultiplayerHelper* helper = transport();
    GameBoardDetail* detail = getGameBoardDetail();
    if (helper != nullptr && detail != nullptr) {
        BoxedString* ours = helper->getPlayerIdFor(this);
        BoxedString* theirs = helper->getOtherPlayerIdFor(this);
        // The transport names players by text, the board by number. Text without leading digits
        // becomes 0, while a missing id becomes a null student id.
        detail->setStudentId(ours != nullptr ? BoxedInteger::create(std::atoi(ours->text().c_str())) : nullptr);
        detail->setOtherStudentId(theirs != nullptr ? BoxedInteger::create(std::atoi(theirs->text().c_str())) : nullptr);
    }
    // Has to follow the ids, since it finds the login to show through the student id.
    addNameLabel();
    // If the other half's number came first, its handler could only note it while the state was
    // still initial, so this half is ready at once. Otherwise handleReceiveRandomNumber makes it
    // ready later.
    setGameState(getNumberReceived() ? kGameStateReady : kGameStateMatchStarted);
    sendRandomNumber();
    // If the number sent above already led to a start, the state has moved on and this call does
    // nothing.
    tryStartGame();
}

void MultiPlayerSingleDevicePlayStrategy::addNameLabel() {
    GameController* board = getController();
    SceneNode* parent = board != nullptr ? board->getParent() : nullptr;
    BoxedInteger* studentId = getStudentId();
    if (parent == nullptr || studentId == nullptr) return;
    auto* learner =
        dynamic_cast<StudentModel*>(FacadeFactory::getSharedStudentFacadeInstance()->findByEntityId(studentId));
    if (learner == nullptr) return;
    BoxedString* name = TessavonUtil::getSharedInstance()->getDisplayStudentName(learner->getLogin(), kNameLength);
    TextLabel* label = TextLabel::create(name != nullptr ? name->text() : std::string(), FontUtil::headerFont()->text(),
                                         static_cast<float>(FontUtil::largeFontSize()));
    if (label == nullptr) return;
    const SizeF size = window();
    label->setColor(TessavonColor::whiteColor()->getColor());
    label->setOpacity(kNameLabelOpacity);
    label->setAnchorPoint(PointF(0.5f, 0.5f));
    // A quarter or three quarters across the window centres the name on its half. With a window
    // 768 high and a board 640 wide at scale 1, the height is 11.52 + 640 = 651.52.
    label->setPosition(PointF(size.width * (isLeft() ? 0.25f : 0.75f),
                              size.height * 0.015f + boardSize(board).width * board->getScale()));
    // The label has no parent until the delay is over, so the captured references keep it and its
    // future parent alive.
    RefPtr<SceneNode> place(parent);
    RefPtr<TextLabel> shown(label);
    parent->runAction(SequenceStep::create(
        {DelayStep::create(kNameLabelDelay), CallStep::create([place, shown] { place->addChild(shown.get()); })}));
}

void MultiPlayerSingleDevicePlayStrategy::handleReceiveRandomNumber(const MessageRandomNumber& message) {
    GameBoardDetail* detail = getGameBoardDetail();
    if (detail == nullptr) return;
    CLSLOG("Received random number: %d, ours %d", message.randomNumber, detail->getOurRandom());
    // The halves know who is player 1; equal numbers need no new draw.
    detail->setIsPlayer1(isLeft());
    // acceptGameBegin() takes 0 as "peer not known", so this must be stored before a begin message
    // can be accepted.
    detail->setOtherRandom(message.randomNumber);
    detail->setRows(agreedRows(detail->getRows(), message.maxRows));
    CLSLOG("We are player 1: %d", detail->getIsPlayer1() ? 1 : 0);
    // The flag serves a number that comes before our own matchStarted, which reads it; the state
    // change below serves one that comes after.
    setNumberReceived(true);
    if (getGameState() == kGameStateMatchStarted) setGameState(kGameStateReady);
    tryStartGame();
}

std::string MultiPlayerSingleDevicePlayStrategy::beginMessageText(const MessageGameBegin& message) {
    CLSLOG("#####Before CONVERTING TO JSON 1###");
    std::string text = TwoPlayerPlayStrategy::beginMessageText(message);
    CLSLOG("#####AFTER CONVERTING TO JSON 1###");
    return text;
}

void MultiPlayerSingleDevicePlayStrategy::handleGameBegin(const MessageGameBegin& message) {
    CLSLOG("#####After parsing game begineEee!###");
    GameController* board = getController();
    // The board is tested first, because acceptGameBegin() uses up the single begin a strategy
    // accepts.
    if (board == nullptr || !acceptGameBegin()) return;
    RefPtr<MultiPlayerSingleDevicePlayStrategy> self(this);
    MessageGameBegin begin = message;
    // With a match of 60 s, a timeout of 90 becomes 60 and one of -5 becomes 0.
    begin.timeout = std::max(0, std::min(begin.timeout, matchLength()));
    board->addCharactersAndBeginGame(false);
    board->initializeGameWithData(begin);
    // From here on onTipEventExecuted() counts a closed tip; in an earlier state it returns at
    // once.
    setGameState(kGameStateBoardBuilt);
}

bool MultiPlayerSingleDevicePlayStrategy::refreshBoard() {
    GameBoardDetail* own = getGameBoardDetail();
    if (own == nullptr) return false;
    // The left board's clock decides for both halves, so that a second
    // between the two clocks cannot refresh one half and end the other.
    GameBoardDetail* deciding = own;
    // With 16 s on the left and 15 s on the right, both halves answer true. Without a left
    // delegate or its detail, the own clock serves.
    if (!isLeft()) {
        MultiPlayerDelegate* left = SplitScreenMultiplayerHelper::sharedInstance()->getLeftDelegate();
        if (left != nullptr && left->getGameBoardDetail() != nullptr) deciding = left->getGameBoardDetail();
    }
    if (deciding->getCountTime() < kSecondsToRefresh) return false;
    BoxedInteger* loggedIn = Session::getSharedInstance()->getLoggedInStudentId();
    BoxedInteger* ours = own->getStudentId();
    GameController* board = getController();
    // One refresh is enough for the scene, so only the logged-in student's board starts it. The
    // other half still answers true, which keeps the two answers alike.
    if (board != nullptr && ours != nullptr && loggedIn != nullptr && ours->getValue() == loggedIn->getValue()) {
        board->refreshBoard();
    }
    return true;
}

void MultiPlayerSingleDevicePlayStrategy::onRestartClicked() {
    TessavonUtil::getSharedInstance()->playBleep();
    SceneDirector* director = SceneDirector::getInstance();
    // Lifts a pause before the scenes change, so the next scene does not start standing still.
    director->resume();
    // In place of this match's scene, also when it is alone in the stack.
    if (Scene* next = StoryController::getSharedInstance()->nextSceneMultiplayerSingleDevice()) {
        director->replaceScene(next);
    }
}

void MultiPlayerSingleDevicePlayStrategy::onActualQuit() {
    if (MultiplayerHelper* helper = transport()) {
        helper->clearDelegate();
        helper->cleanup();
    }
}

void MultiPlayerSingleDevicePlayStrategy::endScene(EndReason reason) {
    if (GameController* board = getController()) board->stopTouchesAndCounter();
    GameBoardDetail* detail = getGameBoardDetail();
    // Only player 1 announces the end. Player 2 comes here through handleGameOver() and stops at
    // this line, so the result is not sent back. A disconnection sends nothing from either half.
    if (detail == nullptr || !detail->getIsPlayer1()) return;
    if (reason == kEndReasonWin) sendGameOver(true);
    if (reason == kEndReasonLose) sendGameOver(false);
}

void MultiPlayerSingleDevicePlayStrategy::matchEnded() {
    CLSLOG("Matching ended");
    if (MultiplayerHelper* helper = transport()) helper->cleanup();
    endScene(kEndReasonDisconnected);
}

void MultiPlayerSingleDevicePlayStrategy::sendData(const std::string& text) {
    // Passing this object tells the helper which half is sending.
    if (MultiplayerHelper* helper = transport()) helper->sendDataToAllPlayersWithDelegate(text, this);
}

// A record that does not decode is dropped and play goes on. The popup and active messages are
// acted on by their code alone.
void MultiPlayerSingleDevicePlayStrategy::receiveMessage(int code, const PeerMessageDocument::Node& message) {
    switch (code) {
        case kMessageRandomNumber:
            if (auto record = decode(message, &GameStructUtil::fromJSONToMessageRandomNumber)) {
                handleReceiveRandomNumber(*record);
            }
            break;
        case kMessageGameBegin:
            CLSLOG("#####Before parsing game begin###");
            if (auto record = decode(message, &GameStructUtil::fromJSONToMessageGameBegin)) handleGameBegin(*record);
            break;
        case kMessageMove:
            if (auto record = decode(message, &GameStructUtil::fromJSONToMessageMove)) handleMove(*record);
            break;
        case kMessageConsumeCandy:
            if (auto record = decode(message, &GameStructUtil::fromJSONToMessageConsumeCandy)) {
                handleConsumeCandy(*record);
            }
            break;
        case kMessageDismissPopup:
            handleDismissPopup();
            break;
        case kMessageActive:
            handleActive();
            break;
        case kMessageGameOver:
            if (auto record = decode(message, &GameStructUtil::fromJSONToMessageGameOver)) handleGameOver(*record);
            break;
        case kMessageCandyCounts:
            if (auto record = decode(message, &GameStructUtil::fromJSONToMessageCandyCounts)) {
                handleCandyCounts(*record);
            }
            break;
        default:
            break;
    }
}
