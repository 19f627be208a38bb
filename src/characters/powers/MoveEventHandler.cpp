/*
 * Checks a requested cell and, if it can be taken, brings the character there with one tagged
 * action sequence. move() asks shouldExit(), then actualMove() marks the handler busy, stores the
 * target on the character and passes control to moveTargetToDestination(), whose sequence later
 * calls prepareStep(), endStep() and raiseAfterMoveEvent(). The jump builders read the target from
 * the character, not from an argument, so it has to be stored before they run. isMoving_ is
 * cleared just before kAfterStep is raised.
 */
#include "characters/powers/MoveEventHandler.h"

#include "app/AppDetails.h"
#include "app/RefVec2.h"
#include "app/Session.h"
#include "app/TessavonConfiguration.h"
#include "board/grid/LandGrid.h"
#include "characters/SkeletonCharacter.h"
#include "characters/events/EventContext.h"
#include "characters/events/TessavonEvent.h"
#include "characters/heroes/Doze.h"
#include "data/models/GradeModel.h"
#include "data/models/StudentModel.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/RefArray.h"
#include "engine/SceneNode.h"
#include "engine/actions/Actions.h"

namespace {
// Tags of move sequences, one per handler, so a handler stops only its own.
int nextJumpTag() {
    static int next = 0x4d560000;
    return next++;
}

// The event's target wins over the handler's own character; null comes back only when both are
// missing.
Character* moverOf(TessavonEvent* event, Character* fallback) {
    Character* target = event != nullptr ? event->getTarget() : nullptr;
    return target != nullptr ? target : fallback;
}
}  // namespace

MoveEventHandler::~MoveEventHandler() = default;

bool MoveEventHandler::init() {
    if (!BaseEventHandler::init()) return false;
    max_ = TessavonConfiguration::getSharedInstance()->gridSize();
    // Integer division rounds down, so a grid of 7 gives a range of 3.
    range_ = max_ / 2;
    jumpTag_ = nextJumpTag();
    return true;
}

void MoveEventHandler::beforeStep(TessavonEvent*, EventContext*) {}

EventType MoveEventHandler::shouldExit(TessavonEvent* event, EventContext* context) {
    auto* data = event != nullptr ? dynamic_cast<RefVec2*>(event->getData()) : nullptr;
    LandGrid* land = context != nullptr ? context->getLand() : nullptr;
    // The null tests come first because the bounds test, and the cell comparison further down, use
    // data and land without checking again.
    if (data == nullptr || land == nullptr || !land->isPositionWithinBounds(data->getPosition())) {
        return kNoLandAtTarget;
    }
    Character* character = moverOf(event, getCharacter());
    if (character == nullptr) return kMoveEnded;
    if (getGridPositionWithContext(character, context) == data->getPosition()) return kMoveEnded;
    return character->canMove() ? kNoEvent : kMoveEnded;
}

void MoveEventHandler::move(TessavonEvent* event, EventContext* context) {
    Character* character = moverOf(event, getCharacter());
    if (event == nullptr || character == nullptr) return;
    // The refusal is worked out before isMoving_ is looked at, so a request for an unusable cell
    // is answered even while a move runs, whereas a usable one is dropped silently.
    const EventType refusal = shouldExit(event, context);
    if (refusal != kNoEvent) {
        character->stopRunning();
        raiseEvent(refusal, event, context);
        return;
    }
    // shouldExit() is virtual and an override may accept an event that carries no cell, hence the
    // second null test.
    auto* data = dynamic_cast<RefVec2*>(event->getData());
    if (!isMoving_ && data != nullptr) actualMove(event, context, data->getPosition());
}

float MoveEventHandler::getJumpTime(TessavonEvent*) { return kJumpTime; }

// The hero, and a Doze when isMPPaidApp() holds, do not wait. With no student, grade or code, or a
// code not listed, the longest pause of 1.6 s applies. G3 gives 0.7 s, so with a 0.4 s jump one
// cell takes 1.1 s.
float MoveEventHandler::getPauseTime(TessavonEvent* event) {
    Character* character = moverOf(event, getCharacter());
    if (character != nullptr && character->getIsHero()) return 0.0f;
    if (AppDetails::isMPPaidApp() && dynamic_cast<Doze*>(character) != nullptr) return 0.0f;
    Session* session = Session::getSharedInstance();
    StudentModel* student = session->isStudentLoggedIn() ? session->getLoggedInStudent() : nullptr;
    GradeModel* grade = student != nullptr ? student->getGrade() : nullptr;
    BoxedString* code = grade != nullptr ? grade->getCode() : nullptr;
    if (code == nullptr) return 1.6f;
    // Younger learners get slower monsters.
    if (code->equals("G1")) return 1.3f;
    if (code->equals("G2")) return 1.0f;
    if (code->equals("G3")) return 0.7f;
    if (code->equals("G4")) return 0.3f;
    return 1.6f;
}

ActionStep* MoveEventHandler::buildBaseJump(TessavonEvent* event) {
    Character* character = moverOf(event, getCharacter());
    const PointF target = character != nullptr ? character->getCurrentTargetPosition() : PointF();
    // The height scales with the window: at 1536 high the hop is 1536 * 50 / 768 = 100.
    return JumpToStep::create(getJumpTime(event), target, getSzWin().height * kJumpHeight / 768.0f, 1);
}

ActionStep* MoveEventHandler::buildGlide(float duration) {
    Character* character = getCharacter();
    return MoveToStep::create(duration, character != nullptr ? character->getCurrentTargetPosition() : PointF());
}

void MoveEventHandler::raiseMoveEndedOnArrival(EventType raised, TessavonEvent* event, EventContext* context) {
    Character* character = getCharacter();
    if (raised != kAfterStep || character == nullptr) return;
    // Cells are compared, not exact points, so a small offset within the target cell still counts
    // as arrival.
    const PointF target = getGridPositionPosition(context, character->getCurrentTargetPosition());
    if (getGridPositionWithContext(character, context) != target) return;
    character->stopRunning();
    // The qualified name calls the base version directly, so a subclass that uses this helper
    // inside its own raiseEvent is not entered again.
    MoveEventHandler::raiseEvent(kMoveEnded, event, context);
}

ActionStep* MoveEventHandler::buildJumpAction(TessavonEvent* event, EventContext*) {
    Character* character = moverOf(event, getCharacter());
    if (character != nullptr && character->canBuildJumpAction()) {
        // A character that declares its own jump but returns null still gets the base jump.
        if (ActionStep* own = character->buildJumpAction()) return own;
    }
    return buildBaseJump(event);
}

ActionStep* MoveEventHandler::getCurrentJump() const {
    Character* character = getCharacter();
    SceneNode* root = character != nullptr ? character->getRootNode() : nullptr;
    return root != nullptr ? root->getActionByTag(jumpTag_) : nullptr;
}

// Only actions with this handler's tag stop. isMoving_ is left as it is, so whoever cancels a move
// midway must also call setIsMoving(false), or later moves are dropped.
void MoveEventHandler::releaseCurrentJump() {
    Character* character = getCharacter();
    SceneNode* root = character != nullptr ? character->getRootNode() : nullptr;
    if (root != nullptr) root->stopAllActionsByTag(jumpTag_);
}

void MoveEventHandler::actualMove(TessavonEvent* event, EventContext* context, const PointF& cell) {
    Character* character = moverOf(event, getCharacter());
    LandGrid* land = context != nullptr ? context->getLand() : nullptr;
    if (character == nullptr || land == nullptr) return;
    const PointF ground = land->grid2ContentPoint(cell.x, cell.y);
    const PointF target = character->convertToCenterPointFromGroundLevel(ground);
    // Busy flag and target are set before kBeforeJump is raised: a listener that asks for another
    // move at once is turned away, and one that reads the target sees the new one.
    isMoving_ = true;
    character->setCurrentTargetPosition(target);
    raiseEvent(kBeforeJump, event, context);
    // Clears any sequence left under this tag, so that two of them cannot pull the character at
    // the same time.
    releaseCurrentJump();
    const float x = character->getPosition().x;
    // Art drawn facing left is flipped to go right: from x 100 to 180 gives true. With equal x
    // both tests are false, so a vertical step shows the art unflipped.
    character->setFlipX(character->facesLeft() ? target.x > x : target.x < x);

    // The sequence outlives this call, so the callbacks hold counted references to the handler,
    // event and context.
    RefPtr<MoveEventHandler> self(this);
    RefPtr<TessavonEvent> keptEvent(event);
    RefPtr<EventContext> keptContext(context);
    ActionStep* stepDone = CallStep::create([self, keptEvent, keptContext]() {
        self->raiseAfterMoveEvent(
            RefArray::createWith({keptEvent.get(), keptContext.get(), BoxedInteger::create(kAfterStep)}));
    });
    moveTargetToDestination(character, target, RefArray::createWith({stepDone}), event, context);
}

ActionStep* MoveEventHandler::moveTargetToDestination(Character* character, const PointF& point,
                                                      RefArray* extraActions, TessavonEvent* event,
                                                      EventContext* context) {
    if (character == nullptr) return nullptr;
    // Must run before the direction is read, as it is what sets it for this step.
    updateVelocityAndDirection(character, point, context);
    const Direction direction = character->getDirection();
    const bool sideways = direction == kDirectionLeft || direction == kDirectionRight;
    // A slide goes to point in kJumpTime, while the base jump goes to the character's stored
    // target in getJumpTime(); callers therefore need both targets to agree, as actualMove()
    // ensures.
    ActionStep* motion = sideways && !character->jumpsToSide() ? MoveToStep::create(kJumpTime, point)
                                                               : buildJumpAction(event, context);

    RefPtr<MoveEventHandler> self(this);
    RefPtr<TessavonEvent> keptEvent(event);
    RefPtr<EventContext> keptContext(context);
    std::vector<ActionStep*> steps{
        DelayStep::create(getPauseTime(event)),
        CallStep::create([self, keptEvent, keptContext, sideways]() {
            self->prepareStep(keptEvent.get(), keptContext.get(), sideways);
        }),
        motion,
        CallStep::create([self, keptEvent, keptContext]() { self->endStep(keptEvent.get(), keptContext.get()); }),
    };
    // Extra actions follow endStep(), which is why kAfterStep comes after kAfterMove; entries that
    // are not actions are skipped.
    if (extraActions != nullptr) {
        for (RefCounted* extra : *extraActions) {
            if (auto* action = dynamic_cast<ActionStep*>(extra)) steps.push_back(action);
        }
    }
    ActionStep* sequence = SequenceStep::create(steps);
    sequence->setTag(jumpTag_);
    return character->runAction(sequence);
}

void MoveEventHandler::prepareStep(TessavonEvent* event, EventContext* context, bool sideways) {
    Character* character = moverOf(event, getCharacter());
    beforeStep(event, context);
    if (character == nullptr) return;
    if (sideways) {
        // A character already running keeps its current animation instead of starting it over.
        if (character->getIsRunning()) return;
        character->setIsRunning(true);
        character->stopIdleAnimations();
        character->onAboutToMoveSideways();
        return;
    }
    character->stopIdleAnimations();
    character->stopRunning();
    character->setIsJumping(true);
    // The pause lies between building the sequence and this call, so the direction is taken again
    // from where the character stands now.
    updateVelocityAndDirection(character, character->getCurrentTargetPosition(), context);
    if (character->getDirection() == kDirectionUp) character->onAboutToMoveUp();
    else if (character->getDirection() == kDirectionDown) character->onAboutToMoveDown();
}

void MoveEventHandler::endStep(TessavonEvent* event, EventContext* context) {
    Character* character = moverOf(event, getCharacter());
    if (character != nullptr) {
        // The character is back at rest before kAfterMove goes out, so listeners find no running
        // or jumping flag set.
        character->stopMovingSideways();
        character->setIsRunning(false);
        character->setIsJumping(false);
        character->resetCharacter();
    }
    raiseAfterMoveEvent(RefArray::createWith({event, context, BoxedInteger::create(kAfterMove)}));
}

// A change of column decides for left or right, even if the row changes too; otherwise the step is
// vertical. From x 200 to 120 in another column the velocity is -80 / 0.4 = -200, so left. A
// target in the same place gives 0 and counts as up.
void MoveEventHandler::updateVelocityAndDirection(Character* character, const PointF& point, EventContext* context) {
    if (character == nullptr) return;
    const PointF from = character->getPosition();
    if (getGridPositionPosition(context, from).x != getGridPositionPosition(context, point).x) {
        const double velocity = (point.x - from.x) / kJumpTime;
        character->setVelocity(velocity);
        character->setDirection(velocity < 0 ? kDirectionLeft : kDirectionRight);
    } else {
        const double velocity = (point.y - from.y) / kJumpTime;
        character->setVelocity(velocity);
        character->setDirection(velocity >= 0 ? kDirectionUp : kDirectionDown);
    }
}

void MoveEventHandler::raiseAfterMoveEvent(RefArray* array) {
    if (array == nullptr) return;
    auto* event = array->atAs<TessavonEvent>(0);
    auto* context = array->atAs<EventContext>(1);
    auto* type = array->atAs<BoxedInteger>(2);
    if (event == nullptr || type == nullptr) return;
    // Cleared before the event goes out, so a listener can start the next cell from inside its
    // kAfterStep handling.
    if (type->getValue() == kAfterStep) isMoving_ = false;
    raiseEvent(static_cast<EventType>(type->getValue()), event, context);
}
