/*
 * Gives event handlers their shared machinery: a list of the event types they accept, conversion
 * between content points, layer cells and level cells, and the raising of follow-up events. The
 * `raiseEvent` overloads end in building a new event, letting its target act on it at once, and
 * then passing it to `scheduleCallbackIfDue`. Callback fields are copied from event to event, so a
 * callback registered for one type waits until an event of that type is raised. The two apply
 * methods do nothing here.
 */
#include "characters/events/BaseEventHandler.h"

#include "app/TessavonUtil.h"
#include "board/GameController.h"
#include "board/grid/LandGrid.h"
#include "characters/SkeletonCharacter.h"
#include "characters/events/BaseEvent.h"
#include "characters/events/EventContext.h"
#include "engine/BoxedValues.h"
#include "engine/RefArray.h"
#include "engine/SceneDirector.h"
#include "levels/DecoratedGameController.h"

BaseEventHandler::~BaseEventHandler() {
    if (applicableEvents_) applicableEvents_->release();
}

// Installs an empty list, so types added before `init` are dropped. The window size is read once,
// here.
bool BaseEventHandler::init() {
    setApplicableEvents(RefArray::create());
    szWin_ = SceneDirector::getInstance()->getWinSize();
    return true;
}

void BaseEventHandler::setApplicableEvents(RefArray* events) { assignRetained(applicableEvents_, events); }

void BaseEventHandler::addApplicableEvent(EventType type) {
    if (applicableEvents_ == nullptr) setApplicableEvents(RefArray::create());
    applicableEvents_->append(BoxedInteger::create(type));
}

bool BaseEventHandler::canApplyForEvent(TessavonEvent* event) {
    if (event == nullptr || applicableEvents_ == nullptr) return false;
    // A linear search: an empty list accepts no event, and a type added twice changes nothing.
    for (RefCounted* entry : *applicableEvents_) {
        auto* type = dynamic_cast<BoxedInteger*>(entry);
        if (type != nullptr && type->getValue() == static_cast<int>(event->getType())) return true;
    }
    return false;
}

void BaseEventHandler::applyOnEventWithContext(TessavonEvent*, EventContext*) {}
void BaseEventHandler::applyOnEventRaisedByOtherCharacterWithContext(TessavonEvent*, EventContext*) {}

PointF BaseEventHandler::getGridPositionWithContext(Character* character, EventContext* context) {
    // A missing character yields a default point, not an error, so callers that must tell it from
    // a real cell have to check first.
    if (character == nullptr) return PointF();
    return getGridPositionPosition(context, character->getGroundPosition());
}

PointF BaseEventHandler::getGridPositionPosition(EventContext* context, const PointF& point) {
    LandGrid* land = context != nullptr ? context->getLand() : nullptr;
    if (land == nullptr) return PointF();
    // Two steps: the content point becomes a cell of the land grid, then a cell inside the layer
    // is mapped to the level.
    return convertToLevelFromLayerPosn(context, land->content2GridCoordY(point.x, point.y));
}

// A null context or land counts as 0 rows, so no cell passes. With 9 rows, (5, 8) is inside while
// (6, 0) and (0, 9) are not.
bool BaseEventHandler::isLayerCell(EventContext* context, const PointF& cell) {
    LandGrid* land = context != nullptr ? context->getLand() : nullptr;
    const int rows = land != nullptr ? land->getMaxPossibleRows() : 0;
    return cell.x >= 0 && cell.x < 6 && cell.y >= 0 && cell.y < rows;
}

PointF BaseEventHandler::convertToLevelFromLayerPosn(EventContext* context, const PointF& cell) {
    // The cell test comes first because it fails for a null context, which makes the `getScene`
    // call after it valid. Cells outside the layer come back unchanged.
    if (!isLayerCell(context, cell) || context->getScene() == nullptr) return cell;
    return context->getScene()->getGridPtFromLayerToLevel(cell);
}

PointF BaseEventHandler::convertToLayerFromLevelPosn(EventContext* context, const PointF& cell) {
    // The mirrored test: a cell already inside the layer is returned as it is. Here a null context
    // would make `isLayerCell` false and let the call go on, so it needs its own check ahead of
    // `getScene`.
    if (context == nullptr || isLayerCell(context, cell) || context->getScene() == nullptr) return cell;
    return context->getScene()->getGridPtFromLevelToLayer(cell);
}

void BaseEventHandler::raiseEvent(EventType type, TessavonEvent* event, EventContext* context) {
    if (event == nullptr) return;
    // Data, target and callback fields are carried over from `event`; only the type changes.
    BaseEvent* raised = BaseEvent::createEvent(type, event->getData(), event);
    Character* target = event->getTarget();
    if (target != nullptr) target->performActionsOnEventWithContext(raised, context);
    // Comes after the target has acted; a callback that is due is scheduled even when there is no
    // target.
    scheduleCallbackIfDue(raised, context);
}

void BaseEventHandler::raiseEvent(EventType type, TessavonEvent* event, EventContext* context, RefCounted* data) {
    if (event == nullptr || context == nullptr) return;
    // The receiver is the character opposite the event's target: an event aimed at someone other
    // than the hero goes to the hero. A target that is not a `SkeletonCharacter` is looked up as
    // null.
    SkeletonCharacter* other = context->getOtherCharacter(dynamic_cast<SkeletonCharacter*>(event->getTarget()));
    if (other == nullptr) return;  // raisers always have one; nobody to tell otherwise
    raiseEvent(type, event, context, data, other);
}

void BaseEventHandler::raiseEvent(EventType type, TessavonEvent* event, EventContext* context, RefCounted* data,
                                  Character* character) {
    if (character == nullptr) return;
    // The given character replaces the event's target, while the callback fields carry over.
    // Without a source event the null fields and `kNoEvent` mean that no callback follows.
    BaseEvent* raised =
        event != nullptr ? BaseEvent::createEvent(type, data, character, event->getCallbackTarget(),
                                                  event->getCallbackSelector(), event->getCallbackOnEventType())
                         : BaseEvent::createEvent(type, data, character, nullptr, nullptr, kNoEvent);
    character->performActionsOnEventWithContext(raised, context);
    scheduleCallbackIfDue(raised, context);
}

void BaseEventHandler::scheduleCallbackIfDue(TessavonEvent* raised, EventContext* context) {
    if (raised == nullptr || raised->getCallbackTarget() == nullptr) return;
    // An event of type A with a callback set for type B schedules nothing; when a handler raises B
    // from it, the copied fields match and the callback is scheduled.
    if (raised->getCallbackOnEventType() != raised->getType() || raised->getCallbackSelector() == nullptr) return;
    Character* target = raised->getTarget();
    SceneNode* node = target != nullptr ? target->getRootNode() : nullptr;
    // Handed over with a delay of 0 instead of being called directly. The selector receives one
    // array holding the raised event and then the context.
    TessavonUtil::getSharedInstance()->performSelectorWithObjectAfterDelay(
        raised->getCallbackSelector(), RefArray::createWith({raised, context}), 0.0f, node,
        raised->getCallbackTarget());
}

void BaseEventHandler::performSelectorWithObjectAfterDelay(SelectorObject selector, RefCounted* object, float delay,
                                                           Character* character, RefCounted* target) {
    // The character only supplies the node handed to the utility; without a character the node is
    // null and the request is still passed on.
    SceneNode* node = character != nullptr ? character->getRootNode() : nullptr;
    TessavonUtil::getSharedInstance()->performSelectorWithObjectAfterDelay(selector, object, delay, node, target);
}

void BaseEventHandler::performSelectorWithObjectAfterDelay(SelectorVoid selector, float delay, Character* character,
                                                           RefCounted* target) {
    SceneNode* node = character != nullptr ? character->getRootNode() : nullptr;
    TessavonUtil::getSharedInstance()->performSelectorWithObjectAfterDelay(selector, delay, node, target);
}

// Only a designed level rewinds, once its cannot-proceed rule has fired.
bool BaseEventHandler::autoRewindIfRequired(TessavonEvent* event, EventContext* context) {
    return DecoratedGameController::autoRewindIfRequired(event, context);
}
