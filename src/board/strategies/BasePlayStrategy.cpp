/*
 * Runs one play on the board: it places the characters, turns moves and count-down ticks into
 * events on them, and records and shows the result. The GameBoardDetail holds the tallies and the
 * GameController gives access to the scene. Slot 0 of players_ is the hero's place, so a hero must
 * be added before any opponent. The detail has to be set before the controller, since
 * setController writes the candy target into it. At the end the play is written once, before the
 * tallies are updated and the result is shown.
 */
#include "board/strategies/BasePlayStrategy.h"

#include "app/AppDetails.h"
#include "app/CLSLOG.h"
#include "app/LocalizationSystem.h"
#include "app/RefVec2.h"
#include "app/Session.h"
#include "app/TessavonConfiguration.h"
#include "app/TessavonUtil.h"
#include "board/GameBoardDetail.h"
#include "board/GameController.h"
#include "board/SceneStrategy.h"
#include "board/SceneStrategyResolver.h"
#include "board/counters/DefaultCandyCounter.h"
#include "board/grid/LandGrid.h"
#include "characters/GoodCharacter.h"
#include "characters/SkeletonCharacter.h"
#include "characters/consumables/BaseConsumable.h"
#include "characters/events/BaseEvent.h"
#include "characters/events/BaseEventContext.h"
#include "data/FacadeFactory.h"
#include "data/facades/GamePlayFacade.h"
#include "data/facades/StudentFacade.h"
#include "data/facades/StudentLevelFacade.h"
#include "data/models/GameLogModel.h"
#include "data/models/StudentLevelModel.h"
#include "data/models/StudentModel.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/ColorLayer.h"
#include "engine/RefArray.h"
#include "engine/RefDictionary.h"
#include "engine/SceneDirector.h"
#include "engine/SceneNode.h"
#include "engine/actions/Actions.h"
#include "levels/GameScene.h"
#include "levels/TessavonFactory.h"
#include "math/patterns/PatternGenerator.h"
#include "services/EventTracker.h"

namespace {
// A missing number counts as 0 in the candy sums.
int valueOf(BoxedInteger* boxed) { return boxed != nullptr ? boxed->getValue() : 0; }

// The result is null for a missing id and for an entity that is no StudentModel.
StudentModel* studentWithId(BoxedInteger* studentId) {
    if (studentId == nullptr) return nullptr;
    return dynamic_cast<StudentModel*>(FacadeFactory::getSharedStudentFacadeInstance()->findByEntityId(studentId));
}
}  // namespace

// These members are plain pointers that each own a reference, so they are released by hand.
// controller_ is not among them because setController only borrows it.
BasePlayStrategy::~BasePlayStrategy() {
    if (highlightedCandy_ != nullptr) highlightedCandy_->release();
    if (gameBoardDetail_ != nullptr) gameBoardDetail_->release();
    if (gameLogs_ != nullptr) gameLogs_->release();
    if (players_ != nullptr) players_->release();
    if (characters_ != nullptr) characters_->release();
    if (others_ != nullptr) others_->release();
}

// ---- fields

void BasePlayStrategy::setGameBoardDetail(GameBoardDetail* detail) { assignRetained(gameBoardDetail_, detail); }
void BasePlayStrategy::setGameLogs(RefArray* logs) { assignRetained(gameLogs_, logs); }
void BasePlayStrategy::setPlayers(RefArray* players) { assignRetained(players_, players); }
void BasePlayStrategy::setCharacters(RefDictionary* characters) { assignRetained(characters_, characters); }
void BasePlayStrategy::setOthers(RefArray* others) { assignRetained(others_, others); }

SkeletonCharacter* BasePlayStrategy::playerAt(std::size_t index) const {
    return players_ != nullptr ? players_->atAs<SkeletonCharacter>(index) : nullptr;
}

// The context alone is not enough, as a defeated opponent can still be in players_.
bool BasePlayStrategy::isLiveOpponent(SkeletonCharacter* character) const {
    return character != nullptr && character->getContext() == kOpponentContext && !character->getIsDead();
}

// Finds the scene by the controller's act, or by a null name before a controller is set.
// getCurrentSceneStrategyByName uses the name of the controller's node instead.
SceneStrategy* BasePlayStrategy::sceneStrategyOfAct() {
    return getSceneStrategyForName(controller_ != nullptr ? controller_->getAct() : nullptr);
}

// ---- set-up

bool BasePlayStrategy::initWithGameBoardDetail(GameBoardDetail* detail) {
    setGameBoardDetail(detail);
    // The lists are made before the null return, so the other methods find empty lists even
    // without a board detail.
    initFields();
    if (detail == nullptr) return true;
    // The grid size is set again on each call, also for a reused detail, while the learner's
    // values below are filled in only once.
    detail->updateRowsAndCols(TessavonConfiguration::getSharedInstance()->gridSize(), 6);
    setIsVoiceEnabled(true);
    // A rematch or a refreshed board goes on with its tallies.
    if (detail->getStudentId() != nullptr) return true;
    // Only a detail without a learner gets here. It takes the logged-in learner and, if that
    // record is found, the stored candies as its starting total.
    BoxedInteger* studentId = Session::getSharedInstance()->getLoggedInStudentId();
    detail->setStudentId(studentId);
    if (StudentModel* student = studentWithId(studentId)) {
        detail->setTotalCandiesWithPlayer(valueOf(student->getTotalCandies()));
    }
    return true;
}

void BasePlayStrategy::initFields() {
    setGameLogs(RefArray::create());
    setPlayers(RefArray::create());
    setOthers(RefArray::create());
    setCharacters(RefDictionary::create());
}

void BasePlayStrategy::setController(GameController* controller) {
    controller_ = controller;
    // controller_ must already be assigned, because the lookup reads the act from it. If no scene
    // or no detail is found, the candy target keeps its earlier value.
    SceneStrategy* sceneStrategy = sceneStrategyOfAct();
    if (sceneStrategy != nullptr && gameBoardDetail_ != nullptr) {
        gameBoardDetail_->setTotalCandiesToCollect(sceneStrategy->getTotalCandiesToCollect());
    }
}

void BasePlayStrategy::onEnter() {
    if (gameBoardDetail_ != nullptr) gameBoardDetail_->setIsPlayer1(true);
}

void BasePlayStrategy::onBeforeExit() {
    // Cleared first, so whatever runs in this strategy while the characters leave finds no
    // controller.
    controller_ = nullptr;
    assignRetained(highlightedCandy_, static_cast<BaseConsumable*>(nullptr));
    // Each character is told to leave while the lists still hold it, since dropping a list may
    // release the last reference.
    for (RefArray* group : {players_, others_}) {
        if (group == nullptr) continue;
        for (RefCounted* object : *group) {
            if (auto* character = dynamic_cast<SkeletonCharacter*>(object)) character->onBeforeExit();
        }
    }
    // From here on the methods that test these lists for null return early. The board detail is
    // not dropped here; its reference lasts until the destructor or the next setGameBoardDetail.
    setPlayers(nullptr);
    setCharacters(nullptr);
    setOthers(nullptr);
    setGameLogs(nullptr);
}

// ---- characters

void BasePlayStrategy::addCharacters() {
    // One lookup serves both hooks. It may give null, which both default hooks take as nothing to
    // add.
    SceneStrategy* sceneStrategy = sceneStrategyOfAct();
    onAddPlayers(sceneStrategy);
    onAddOthers(sceneStrategy);
}

void BasePlayStrategy::onAddPlayers(SceneStrategy* sceneStrategy) { addBadCharacter(sceneStrategy); }

void BasePlayStrategy::addGoodCharacter(SceneStrategy* /*sceneStrategy*/) {
    if (controller_ == nullptr) return;
    auto* level = dynamic_cast<GameScene*>(controller_->getParent());
    BoxedString* heroName = level != nullptr ? level->getHeroName() : nullptr;
    // With no GameScene as parent, or none that names a hero, the play falls back to this one.
    if (heroName == nullptr) heroName = BoxedString::create("Doze");
    SkeletonCharacter* hero = TessavonFactory::createCharacterInstance(heroName->text());
    if (hero == nullptr) return;
    hero->initCharacter();
    // Only monsters pause between cells.
    hero->setIsHero(true);
    hero->adjustScaleFor(kHeroContext);
    hero->setPosition(PointF(0.0f, 0.0f));
    if (characters_ != nullptr) characters_->set(heroName->text(), hero);
    // characters_ finds the hero by name, but getGoodCharacter looks only at slot 0 of players_,
    // so this append has to come before that of any opponent.
    addPlayerToGridAboveCandies(hero, false);
}

BoxedString* BasePlayStrategy::getBadCharacterName(SceneStrategy* sceneStrategy) {
    return sceneStrategy != nullptr ? sceneStrategy->getRevedizCharacter() : nullptr;
}

void BasePlayStrategy::addBadCharacter(SceneStrategy* sceneStrategy) {
    if (sceneStrategy == nullptr || controller_ == nullptr || !sceneStrategy->getIsRevedizToBeShown()) return;
    // (5, 0) is a cell within the layer. The controller turns it into a cell of the whole level,
    // which is what the land grid is asked for later.
    const PointF cell = controller_->getGridPtFromLayerToLevel(PointF(5.0f, 0.0f));
    addOtherPlayerAtXAtY(getBadCharacterName(sceneStrategy), static_cast<int>(cell.x), static_cast<int>(cell.y));
}

SkeletonCharacter* BasePlayStrategy::addOtherPlayerAtXAtY(BoxedString* name, int column, int row) {
    if (name == nullptr || controller_ == nullptr) return nullptr;
    SkeletonCharacter* character = TessavonFactory::createCharacterInstance(name->text());
    if (character == nullptr) return nullptr;
    if (characters_ != nullptr) characters_->set(name->text(), character);
    character->initCharacter();
    character->setIsSoundEffectDisabled(true);
    character->adjustScaleFor(kOpponentContext);
    // With a target of 20 candies the character needs 20 shots; without a scene strategy it needs
    // 0.
    SceneStrategy* sceneStrategy = sceneStrategyOfAct();
    // One hit per correct candy: the monster is defeated when the target is reached.
    character->setShotsNeeded(
        BoxedInteger::create(sceneStrategy != nullptr ? sceneStrategy->getTotalCandiesToCollect() : 0));
    // Without a land the character keeps its present position but is still added as a player.
    if (LandGrid* land = controller_->getLand()) {
        character->setPosition(land->grid2ContentPoint(static_cast<float>(column), static_cast<float>(row)));
    }
    addPlayerToGridAboveCandies(character, true);
    return character;
}

void BasePlayStrategy::addPlayerToGridAboveCandies(SkeletonCharacter* character, bool aboveCandies) {
    if (character == nullptr || players_ == nullptr) return;
    // The list entry is made at once, so the character counts as a player before its node is in
    // the scene, and even when there is no parent to put it in.
    players_->append(character);
    SceneNode* parent = controller_ != nullptr ? controller_->getParent() : nullptr;
    if (parent == nullptr) return;
    // The callback runs 0.1 seconds later, when others may have let go of both objects. These
    // copies keep the character and its parent alive until then.
    RefPtr<SkeletonCharacter> kept(character);
    RefPtr<SceneNode> place(parent);
    const int z = aboveCandies ? kOpponentZ : kHeroZ;
    parent->runAction(SequenceStep::create({DelayStep::create(0.1f), CallStep::create([kept, place, z] {
                                                // During the delay the character may have been given
                                                // a parent by other code, or may have no root node.
                                                // Testing both at this moment keeps it from being
                                                // added twice.
                                                if (kept->getRootNode() != nullptr &&
                                                    kept->getRootNode()->getParent() == nullptr) {
                                                    kept->addToParentZ(place.get(), z);
                                                }
                                            })}));
}

void BasePlayStrategy::onAddOthers(SceneStrategy* sceneStrategy) {
    if (sceneStrategy == nullptr || controller_ == nullptr || !sceneStrategy->hasOtherCharacter()) return;
    SkeletonCharacter* other = sceneStrategy->getOtherCharacter();
    if (other == nullptr) return;
    other->adjustScaleFor(kOpponentContext);
    if (LandGrid* land = controller_->getLand()) {
        // The cell (7, -2) has a column above 5 and a negative row, so it is no cell of a 6 x 6
        // table. It is converted to level cells first and then to a content point.
        other->setPosition(land->grid2ContentCoord(controller_->getGridPtFromLayerToLevel(PointF(7.0f, -2.0f))));
    }
    // The character goes into others_ and not into players_, so the searches for an opponent and
    // the contexts built from players_ do not find it.
    if (others_ != nullptr) others_->append(other);
    if (SceneNode* parent = controller_->getParent()) other->addToParentZ(parent, kOtherCharacterZ);
}

void BasePlayStrategy::removePlayer(Character* character) {
    // Takes the character out of the list only; its entry in characters_ stays, and
    // changeBadCharacter removes that itself. The cast goes to RefCounted because that is the type
    // the list stores.
    if (players_ != nullptr) players_->remove(dynamic_cast<RefCounted*>(character));
}

void BasePlayStrategy::removePlayersFromBoard() {
    if (players_ == nullptr) return;
    // Removing a player from the scene may lead back to removePlayer. The loop walks a copy, so a
    // change to players_ cannot disturb it, and the copy holds the characters meanwhile.
    RefPtr<RefArray> old(players_->clone());
    for (RefCounted* object : *old) {
        if (auto* player = dynamic_cast<SkeletonCharacter*>(object)) player->removeFromParentAndCleanup();
    }
    players_->clear();
}

void BasePlayStrategy::removeOthers() {
    if (others_ == nullptr) return;
    for (RefCounted* object : *others_) {
        if (auto* other = dynamic_cast<SkeletonCharacter*>(object)) other->removeFromParentAndCleanup();
    }
    // With the list empty, getOtherCharacter gives null and further count-down ticks skip this
    // group.
    others_->clear();
}

void BasePlayStrategy::stopEventPropogationOnCharacters() {
    if (players_ == nullptr) return;
    // Covers the hero as well as the opponents, but not the characters in others_.
    for (RefCounted* object : *players_) {
        if (auto* player = dynamic_cast<SkeletonCharacter*>(object)) player->setIsEventPropogationEnabled(false);
    }
}

Character* BasePlayStrategy::getGoodCharacter() {
    SkeletonCharacter* first = playerAt(0);
    // The type is checked too, so a board whose first player is an opponent gives null and not
    // that opponent.
    return first != nullptr && dynamic_cast<GoodCharacter*>(first) != nullptr ? first : nullptr;
}

Character* BasePlayStrategy::getBadCharacter() {
    if (players_ == nullptr) return nullptr;
    for (RefCounted* object : *players_) {
        auto* player = dynamic_cast<SkeletonCharacter*>(object);
        if (isLiveOpponent(player)) return player;
    }
    // With no live opponent left, the last of two or more players is returned, so callers can get
    // a dead character. A single player who is not a live opponent gives null, as it may be the
    // hero.
    return players_->count() >= 2 ? dynamic_cast<SkeletonCharacter*>(players_->last()) : nullptr;
}

Character* BasePlayStrategy::getOtherCharacter() {
    return others_ != nullptr ? others_->atAs<SkeletonCharacter>(0) : nullptr;
}

Character* BasePlayStrategy::getOtherPlayerCharacter(Character* character) {
    SkeletonCharacter* first = playerAt(0);
    if (first == nullptr) return nullptr;
    // For the players hero, A and B, asking for A or B gives the hero, and asking for the hero
    // gives the closer of A and B.
    if (first != character) return first;
    return players_->count() >= 2 ? findClosestOtherPlayerCharacter() : nullptr;
}

Character* BasePlayStrategy::findClosestOtherPlayerCharacter() {
    SkeletonCharacter* first = playerAt(0);
    SkeletonCharacter* choice = playerAt(1);
    if (first == nullptr || choice == nullptr) return choice;
    const PointF from = first->getPosition();
    float best = from.distance(choice->getPosition());
    for (std::size_t i = 2; i < players_->count(); ++i) {
        SkeletonCharacter* player = playerAt(i);
        if (player == nullptr || player->getIsDead()) continue;
        const float distance = from.distance(player->getPosition());
        // Only a smaller distance replaces the choice. With slots 1 to 3 alive at distances 5, 3
        // and 3, slot 2 wins and the tie keeps the earlier one.
        if (distance < best) {
            best = distance;
            choice = player;
        }
    }
    return choice;
}

bool BasePlayStrategy::allPlayersDefeated() {
    // A missing or empty list counts as defeated.
    if (players_ == nullptr || players_->empty()) return true;
    // Starts at 1 to pass over the hero's place. One opponent with a single shot left is enough
    // for false, while empty slots and other contexts are ignored.
    for (std::size_t i = 1; i < players_->count(); ++i) {
        SkeletonCharacter* player = playerAt(i);
        if (player != nullptr && player->getContext() == kOpponentContext && player->getShotsCount() > 0) return false;
    }
    return true;
}

// ---- moves and events

void BasePlayStrategy::moveGoodCharacterToY(int column, int row) {
    // Takes the guarded path for the hero, so the move is dropped while an opponent's power holds
    // him.
    raiseEventOnGoodCharacterWithData(kMoveTo,
                                      RefVec2::create(PointF(static_cast<float>(column), static_cast<float>(row))));
}

void BasePlayStrategy::highlightCandyAndMoveBadCharacterY(int column, int row) {
    Character* bad = getBadCharacter();
    BaseConsumable* candy = controller_ != nullptr ? controller_->findTileForLocation(column, row) : nullptr;
    // The candy the last move selected may have left the board since (an
    // end removes the candies while the other half still moves): it is kept.
    if (highlightedCandy_ != nullptr) highlightedCandy_->setSelected(false);
    // While the board is respawning no candy gets selected, yet the opponent still moves. A candy
    // can come only from a controller, so controller_ is not null when it is used here.
    if (candy != nullptr && !controller_->getIsReSpawning()) {
        assignRetained(highlightedCandy_, candy);
        candy->setSelected(true);
    } else {
        assignRetained(highlightedCandy_, static_cast<BaseConsumable*>(nullptr));
    }
    if (bad != nullptr) movePlayerXY(bad, column, row);
}

void BasePlayStrategy::movePlayerXY(Character* character, int column, int row) {
    // The cell is wrapped in a RefVec2 because event data has to be a RefCounted object.
    raiseEventOnPlayerEventTypeData(character, kMoveTo,
                                    RefVec2::create(PointF(static_cast<float>(column), static_cast<float>(row))));
}

void BasePlayStrategy::raiseEventOnGoodCharacterWithData(EventType type, RefCounted* data) {
    Character* hero = getGoodCharacter();
    if (hero == nullptr || hero->getIsVictimOfOpponentsPower()) return;
    raiseEventOnPlayerEventTypeData(hero, type, data);
}

void BasePlayStrategy::raiseEventOnPlayerEventTypeData(Character* character, EventType type, RefCounted* data) {
    auto* target = dynamic_cast<SkeletonCharacter*>(character);
    if (target == nullptr) return;
    // The event may take the character out of players_ and drop that reference, so one is held
    // until the call returns.
    RefPtr<SkeletonCharacter> kept(target);
    BaseEvent* event = BaseEvent::createEvent(type, data, target, nullptr, nullptr, kNoEvent);
    LandGrid* land = controller_ != nullptr ? controller_->getLand() : nullptr;
    // The target itself is the acting character of this context, next to the whole player list.
    BaseEventContext* context = BaseEventContext::createContext(land, target, players_, controller_);
    target->performActionsOnEventWithContext(event, context);
}

void BasePlayStrategy::raiseEventOnCharacterEventTypeData(Character* character, EventType type, RefCounted* data) {
    auto* target = dynamic_cast<SkeletonCharacter*>(character);
    if (target == nullptr) return;
    RefPtr<SkeletonCharacter> kept(target);
    BaseEvent* event = BaseEvent::createEvent(type, data, target, nullptr, nullptr, kNoEvent);
    LandGrid* land = controller_ != nullptr ? controller_->getLand() : nullptr;
    auto* hero = dynamic_cast<SkeletonCharacter*>(getGoodCharacter());
    // Here the hero fills the place that raiseEventOnPlayerEventTypeData gives to the target, even
    // when the event goes to someone else. It is null on a board without a hero.
    BaseEventContext* context = BaseEventContext::createContext(land, hero, players_, controller_);
    target->performActionsOnEventWithContext(event, context);
}

void BasePlayStrategy::eatWrongAnswerByAndSprite(Character* character, BaseConsumable* candy) {
    // Only the hero's bites are counted. A candy eaten by an opponent, or one that is no longer
    // valid, changes no tally and shows no message.
    if (character == nullptr || character != getGoodCharacter() || candy == nullptr || !candy->isValidConsumable()) {
        return;
    }
    if (gameBoardDetail_ != nullptr) gameBoardDetail_->setWrongAnswersEaten(gameBoardDetail_->getWrongAnswersEaten() + 1);
    // The story edition waits on the explanation; removing the flash message resumes.
    if (AppDetails::isQZ2PaidApp()) SceneDirector::getInstance()->pause();
    if (controller_ != nullptr) {
        controller_->flashWrongAnswerAndTagAndMode(candy->getEquation(), candy->getTag(),
                                                   gameBoardDetail_ != nullptr ? gameBoardDetail_->getMode()
                                                                               : kGameModeStory);
    }
}

// ---- count-down

void BasePlayStrategy::onCountDown(int secondsLeft) {
    // Ticks that arrive after the end of the game are dropped for both groups.
    if (controller_ == nullptr || controller_->isGameOver()) return;
    informOtherPlayersAboutCountDown(secondsLeft);
    informOthersAboutCountDown(secondsLeft);
}

void BasePlayStrategy::informOtherPlayersAboutCountDown(int secondsLeft) {
    // With fewer than two players there is no opponent beside a hero, so the tick is not sent.
    if (players_ == nullptr || players_->count() < 2) return;
    auto* bad = dynamic_cast<SkeletonCharacter*>(getBadCharacter());
    if (bad == nullptr) return;
    RefPtr<SkeletonCharacter> kept(bad);
    BaseEvent* event = BaseEvent::createEvent(kCountDown, BoxedInteger::create(secondsLeft), bad, nullptr, nullptr,
                                              kNoEvent);
    auto* hero = dynamic_cast<SkeletonCharacter*>(getGoodCharacter());
    // This context gets the one opponent, where the move events pass the whole player list.
    BaseEventContext* context =
        BaseEventContext::createContext(controller_ != nullptr ? controller_->getLand() : nullptr, hero, bad, controller_);
    bad->performActionsOnEventWithContext(event, context);
}

void BasePlayStrategy::informOthersAboutCountDown(int secondsLeft) {
    if (others_ == nullptr || others_->empty()) return;
    auto* other = dynamic_cast<SkeletonCharacter*>(getOtherCharacter());
    if (other == nullptr) return;
    RefPtr<SkeletonCharacter> kept(other);
    // Unlike the opponent's tick, this event carries a callback. The other character can answer it
    // with kSwapBadCharacter, which leads to changeBadCharacter.
    BaseEvent* event = BaseEvent::createEvent(kCountDown, BoxedInteger::create(secondsLeft), other, this,
                                              selector_object(BasePlayStrategy::changeBadCharacter), kSwapBadCharacter);
    auto* hero = dynamic_cast<SkeletonCharacter*>(getGoodCharacter());
    auto* bad = dynamic_cast<SkeletonCharacter*>(getBadCharacter());
    BaseEventContext* context =
        BaseEventContext::createContext(controller_ != nullptr ? controller_->getLand() : nullptr, hero, bad, controller_);
    other->performActionsOnEventWithContext(event, context);
}

void BasePlayStrategy::changeBadCharacter(RefCounted* arguments) {
    // The arguments are nested: item 0 is the event, and its data is a list with the new name and
    // then the layer cell. Each step passes null on, so one test below covers a gap at any level.
    auto* list = dynamic_cast<RefArray*>(arguments);
    auto* event = list != nullptr ? list->atAs<TessavonEvent>(0) : nullptr;
    auto* data = event != nullptr ? dynamic_cast<RefArray*>(event->getData()) : nullptr;
    auto* newName = data != nullptr ? data->atAs<BoxedString>(0) : nullptr;
    auto* position = data != nullptr ? data->atAs<RefVec2>(1) : nullptr;
    if (newName == nullptr || position == nullptr || controller_ == nullptr) {
        CLSLOG("changeBadCharacter: no new character in the swap event");
        return;
    }
    // newName and position are borrowed from the arguments, which must therefore live through the
    // removal of the old opponent.
    RefPtr<RefCounted> keptArguments(arguments);
    auto* bad = dynamic_cast<SkeletonCharacter*>(getBadCharacter());
    // The counts are read before the old opponent goes. If it had 12 of 20 shots left, the new one
    // gets 12 and 20 as well, so a swap does not undo the hero's progress.
    const int shots = bad != nullptr ? bad->getShotsCount() : 0;
    const int totalShots = bad != nullptr ? bad->getTotalShotsCount() : 0;
    RefPtr<BoxedString> name(getBadCharacterName(getCurrentSceneStrategyByName()));
    if (bad != nullptr) {
        // removePlayer drops the list's reference, and the controller still needs the character
        // after that.
        RefPtr<SkeletonCharacter> kept(bad);
        bad->onBeforeExit();
        removePlayer(bad);
        if (characters_ != nullptr && name) characters_->remove(name->text());
        controller_->onRemoveBadCharacterWithName(bad, name.get());
    }
    const PointF cell = controller_->getGridPtFromLayerToLevel(position->getPosition());
    // Removing the old opponent may have ended the game; then no new one is placed.
    if (controller_->isGameOver()) return;
    SkeletonCharacter* replacement =
        addOtherPlayerAtXAtY(newName, static_cast<int>(cell.x), static_cast<int>(cell.y));
    if (replacement == nullptr) return;
    // addOtherPlayerAtXAtY has just set the shots from the scene's target, so the carried values
    // must be written after it.
    replacement->setShotsNeeded(BoxedInteger::create(totalShots));
    replacement->setShotsCount(shots);
    controller_->addCharacterWithName(replacement, name.get());
}

void BasePlayStrategy::updateCounter() {
    if (gameBoardDetail_ != nullptr) gameBoardDetail_->setCountTime(gameBoardDetail_->getCountTime() - 1);
}

SceneStrategy* BasePlayStrategy::getCurrentSceneStrategyByName() {
    SceneNode* node = controller_ != nullptr ? controller_->getNode() : nullptr;
    return SceneStrategyResolver::getSharedInstance()->findStrategyWithName(node != nullptr ? node->getName()
                                                                                            : std::string());
}

// ---- end of the game and the result

void BasePlayStrategy::gameOver(EndReason reason) {
    // Done before the controller is tested, so these characters leave the scene even without one,
    // and they are gone when the controller's end hooks run.
    removeOthers();
    if (controller_ == nullptr) return;
    controller_->onBeforeGameOver(reason);
    controller_->onAfterGameOver();
}

void BasePlayStrategy::writeEndOfPlay() {
    if (endOfPlayWritten_) return;
    // Set before the work starts, so a second call returns at once, even one made while the first
    // is still running.
    endOfPlayWritten_ = true;
    // The calls below may release the last outside reference to this strategy; this one keeps it
    // alive until the method ends.
    RefPtr<BasePlayStrategy> self(this);
    BoxedInteger* studentId = getStudentId();
    StudentLevelModel* level =
        studentId != nullptr ? FacadeFactory::getSharedStudentLevelFacadeInstance()->getLevelFor(studentId) : nullptr;
    SceneStrategy* sceneStrategy = sceneStrategyOfAct();
    StudentModel* student = level != nullptr ? level->getStudent() : nullptr;
    // The learner's candies as stored before this play adds its own.
    candiesBeforeEndOfPlay_ = student != nullptr ? valueOf(student->getTotalCandies()) : 0;
    // Both values stay in fields for doPostGameOverActivities. They are set before the early
    // return, so they are defined for a play without a learner too.
    candyTarget_ = sceneStrategy != nullptr ? sceneStrategy->getTotalCandiesToCollect() : 0;
    if (studentId == nullptr || gameBoardDetail_ == nullptr) {
        CLSLOG("writeEndOfPlay: no learner, the play is not written");
        return;
    }
    FacadeFactory::getSharedGamePlayFacadeInstance()
        ->endGamePlayAndShouldUpdateStoryProgressForStudentWithGameOverReason(
            candyTarget_, shouldUpdateStoryProgress(), studentId, gameBoardDetail_->getGameOverReason(), gameLogs_);
}

void BasePlayStrategy::doPostGameOverActivities() {
    RefPtr<BasePlayStrategy> self(this);
    writeEndOfPlay();
    // writeEndOfPlay hands these logs to the facade, so they can be emptied only after it.
    if (gameLogs_ != nullptr) gameLogs_->clear();
    if (gameBoardDetail_ != nullptr) {
        gameBoardDetail_->setTotalCandiesToCollect(candyTarget_);
        // With 30 stored candies and 8 eaten this gives 38. The 30 was read before the write,
        // because a fresh read could already contain the 8 and count them twice.
        gameBoardDetail_->setTotalCandiesWithPlayer(candiesBeforeEndOfPlay_ + gameBoardDetail_->getCandiesEaten());
    }
    showResultIfPossible();
}

void BasePlayStrategy::showResultIfPossible() {
    // When refreshBoard returns true, the result is held back and no win is counted.
    if (!refreshBoard()) actualShowResult();
}

void BasePlayStrategy::actualShowResult() {
    if (controller_ == nullptr) return;
    controller_->hideHud();
    if (gameBoardDetail_ != nullptr) {
        // A tie changes neither tally: 6 to 5 adds a win, 5 to 6 adds one for the other side, and
        // 5 to 5 adds nothing. This happens before the result layer is requested, so that layer
        // can read the new numbers.
        const int ours = gameBoardDetail_->getCandiesEaten();
        const int theirs = gameBoardDetail_->getCandiesEatenByOpponent();
        if (theirs < ours) gameBoardDetail_->setWins(gameBoardDetail_->getWins() + 1);
        if (ours < theirs) gameBoardDetail_->setOtherWins(gameBoardDetail_->getOtherWins() + 1);
    }
    controller_->showResultWith(getResultScreenName());
}

BoxedString* BasePlayStrategy::getResultScreenName() { return BoxedString::create("DefaultResultLayer"); }

void BasePlayStrategy::createGameLogWithResult(Equation* equation, int result) {
    // Entries are only collected here and reach the facade through writeEndOfPlay. After
    // onBeforeExit the list is gone and an answer is no longer logged.
    if (gameLogs_ == nullptr) return;
    GameLogModel* log = GameLogModel::create();
    if (log == nullptr) return;
    log->setEquationObject(equation);
    log->setResult(BoxedInteger::create(result));
    gameLogs_->append(log);
}

// ---- board hooks

int BasePlayStrategy::getExistingCandiesCount() {
    // Looks the learner up again on each call, unlike the total held in the board detail, which is
    // a value taken earlier.
    StudentModel* student = studentWithId(getStudentId());
    return student != nullptr ? valueOf(student->getTotalCandies()) : 0;
}

int BasePlayStrategy::getMaxRows() { return gameBoardDetail_ != nullptr ? gameBoardDetail_->getRows() : 0; }

PatternDetail* BasePlayStrategy::generateBoardPatternFor(GameMode mode) {
    return PatternGenerator::getSharedInstance()->generateBoardPatternForAndModeAndMaxRows(getStudentId(), mode,
                                                                                          getMaxRows());
}

BoxedInteger* BasePlayStrategy::getStudentId() {
    return gameBoardDetail_ != nullptr ? gameBoardDetail_->getStudentId() : nullptr;
}

BoxedInteger* BasePlayStrategy::getOtherStudentId() {
    return gameBoardDetail_ != nullptr ? gameBoardDetail_->getOtherStudentId() : nullptr;
}

BoxedString* BasePlayStrategy::getCandyCounterImage() { return BoxedString::create("counter-candy"); }

BoxedString* BasePlayStrategy::getOpponentCandyCounterImage() { return BoxedString::create("counter-candy-yellow"); }

int BasePlayStrategy::getTotalCandiesWithPlayerIncludingCurrentRound() {
    if (gameBoardDetail_ == nullptr) return 0;
    // During a round with 30 earlier candies and 8 eaten this gives 38. doPostGameOverActivities
    // adds the eaten candies to the total itself, so this sum fits a round still in play.
    return gameBoardDetail_->getTotalCandiesWithPlayer() + gameBoardDetail_->getCandiesEaten();
}

CandyCounter* BasePlayStrategy::getCandyCounterYIconNameCount(float x, float y, BoxedString* icon, int count) {
    DefaultCandyCounter* counter = DefaultCandyCounter::create();
    if (counter == nullptr) return nullptr;
    // Without a board detail the counter gets a target of 0.
    return counter->init(count, gameBoardDetail_ != nullptr ? gameBoardDetail_->getTotalCandiesToCollect() : 0, x, y,
                         icon);
}

CandyCounter* BasePlayStrategy::buildCandiesEatenLabelYIconNameCount(float x, float y, BoxedString* icon, int count) {
    CandyCounter* counter = getCandyCounterYIconNameCount(x, y, icon, count);
    if (counter == nullptr) return nullptr;
    if (controller_ != nullptr) counter->addToParentZ(static_cast<NodeInterface*>(controller_), 2);
    // A counter that is not to be seen is still created and added to the scene, so it can be made
    // visible later.
    counter->setVisible(isCandyCounterVisible());
    return counter;
}

void BasePlayStrategy::addOverlay() {
    if (controller_ == nullptr) return;
    ColorLayer* overlay = ColorLayer::create(ColorRgba(0, 0, 0, 0));
    if (overlay == nullptr) return;
    overlay->setOpacity(178);
    // getOverlay finds the layer by this tag, so the two methods must use the same one.
    controller_->addChildZTag(overlay, kOverlayZ, kOverlayTag);
}

SceneNode* BasePlayStrategy::getOverlay() {
    return controller_ != nullptr ? controller_->getChildByTag(kOverlayTag) : nullptr;
}

// An empty list and not null, so a caller can loop over it without a test.
RefArray* BasePlayStrategy::getLights() { return RefArray::create(); }

BoxedString* BasePlayStrategy::getQuitMessage() {
    return NSLocalizedString2("If you quit now, your progress in this level will not be saved");
}

void BasePlayStrategy::onActualQuit() {
    // Outside this edition a quit is not tracked at all. Within it, a missing scene or controller
    // is passed to the tracker as null.
    if (!AppDetails::isQZ2PaidApp()) return;
    SceneStrategy* sceneStrategy = getCurrentSceneStrategy();
    EventTracker::defaultTracker()->logProgressionFailedWithWorldWithLevel(
        sceneStrategy != nullptr ? sceneStrategy->getWorld() : nullptr,
        controller_ != nullptr ? controller_->getAct() : nullptr);
}

void BasePlayStrategy::onRefresBoard() {
    // The flag stays set until finishRefreshing clears it, so the two calls belong together.
    if (gameBoardDetail_ != nullptr) gameBoardDetail_->setRefreshBoard(true);
}

void BasePlayStrategy::finishRefreshing() {
    if (gameBoardDetail_ != nullptr) gameBoardDetail_->setRefreshBoard(false);
}

void BasePlayStrategy::performSelectorWithObjectAfterDelay(SelectorObject selector, RefCounted* object, float delay,
                                                           RefCounted* target) {
    SceneNode* node = controller_ != nullptr ? controller_->getParent() : nullptr;
    // The delay runs on the controller's parent node. Without one the call is dropped, not made at
    // once, so nothing is scheduled after onBeforeExit.
    if (node == nullptr) return;
    TessavonUtil::getSharedInstance()->performSelectorWithObjectAfterDelay(selector, object, delay, node, target);
}

void BasePlayStrategy::performSelectorWithObjectAfterDelay(SelectorVoid selector, float delay, RefCounted* target) {
    SceneNode* node = controller_ != nullptr ? controller_->getParent() : nullptr;
    // The form without an argument follows the same rule.
    if (node == nullptr) return;
    TessavonUtil::getSharedInstance()->performSelectorWithObjectAfterDelay(selector, delay, node, target);
}
