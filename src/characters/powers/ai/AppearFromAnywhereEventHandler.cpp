/*
 * Plays the magician's visits as timed action sequences on top of the base class's tick timer.
 * Count-down ticks go to the base, which in time calls onPerformPeriodicActionWithContext() to
 * pick a corner, fly in and raise kAfterAppear. The status then stays acting, so ticks do nothing
 * until a swap or a refusal sends the magician back and resetStatus() makes the timer idle again.
 */
#include "characters/powers/ai/AppearFromAnywhereEventHandler.h"

#include "app/TessavonRandom.h"
#include "board/GameController.h"
#include "board/grid/LandGrid.h"
#include "characters/SkeletonCharacter.h"
#include "characters/events/BaseEvent.h"
#include "characters/events/EventContext.h"
#include "engine/BoxedValues.h"
#include "engine/RefArray.h"
#include "engine/SceneNode.h"
#include "engine/actions/Actions.h"

AppearFromAnywhereEventHandler* AppearFromAnywhereEventHandler::create() {
    return makeAutoreleased<AppearFromAnywhereEventHandler>();
}

bool AppearFromAnywhereEventHandler::init() {
    if (!BasePeriodicActionEventHandler::init()) return false;
    // kLevelCountDown is not registered here, although the base timer would accept it as a tick.
    for (EventType type : {kCountDown, kSwapBadCharacter, kSwapRefused}) addApplicableEvent(type);
    return true;
}

int AppearFromAnywhereEventHandler::getWaitTimeoutLhs(EventContext*) {
    return TessavonRandom::getSharedInstance()->randomBetweenAnd(12, 16);
}

int AppearFromAnywhereEventHandler::getWaitTimeoutRhs(EventContext*) {
    return TessavonRandom::getSharedInstance()->randomBetweenAnd(12, 16);
}

void AppearFromAnywhereEventHandler::applyOnEventWithContext(TessavonEvent* event, EventContext* context) {
    if (event == nullptr) return;
    // These two events must not reach the base: it would treat them as a reset and go idle at
    // once, so a new wait could begin while the magician is still flying back. Here idle comes
    // only after 0.5 + 1 + 3 = 4.5 s.
    if (event->getType() != kSwapBadCharacter && event->getType() != kSwapRefused) {
        BasePeriodicActionEventHandler::applyOnEventWithContext(event, context);
        return;
    }
    Character* magician = event->getTarget();
    if (magician == nullptr) return;
    RefPtr<AppearFromAnywhereEventHandler> self(this);
    magician->runAction(SequenceStep::create({
        DelayStep::create(0.5f),
        ParallelStep::create({FadeToStep::create(0.5f, 255), MoveToStep::create(1.0f, magician->getOriginPosition())}),
        DelayStep::create(3.0f),
        CallStep::create([self]() { self->resetStatus(); }),
    }));
}

// Takes columns and rows from 3 up as the right and lower halves: cell (4, 1) gives 0, cell (1, 5)
// gives 2. If the hero, land or scene is missing the answer is 3, which then is the corner left
// out.
BoxedInteger* AppearFromAnywhereEventHandler::getGoodCharacterDirection(EventContext* context) {
    SkeletonCharacter* hero = context != nullptr ? context->getGoodCharacter() : nullptr;
    LandGrid* land = context != nullptr ? context->getLand() : nullptr;
    GameController* scene = context != nullptr ? context->getScene() : nullptr;
    if (hero == nullptr || land == nullptr || scene == nullptr) return BoxedInteger::create(3);
    // Subtracting the scene's position turns the hero's ground point into board content
    // coordinates, which the grid lookup takes.
    const PointF point = hero->getGroundPosition() - scene->getPosition();
    const PointF cell = land->content2GridCoordY(point.x, point.y);
    int quadrant = 3;
    if (cell.x >= 3 && cell.y < 3) quadrant = 0;
    else if (cell.x >= 3 && cell.y >= 3) quadrant = 1;
    else if (cell.x < 3 && cell.y >= 3) quadrant = 2;
    return BoxedInteger::create(quadrant);
}

void AppearFromAnywhereEventHandler::onPerformPeriodicActionWithContext(TessavonEvent* event, EventContext* context) {
    auto* magician = dynamic_cast<SkeletonCharacter*>(getCharacter());
    if (event == nullptr || magician == nullptr || magician->getRootNode() == nullptr) return;
    TessavonRandom* random = TessavonRandom::getSharedInstance();
    BoxedInteger* heroQuadrant = getGoodCharacterDirection(context);
    const int q = random->randomBetweenAndExcluding(BoxedInteger::create(0), BoxedInteger::create(3), heroQuadrant)
                      ->getValue();
    const float W = getSzWin().width;
    const float H = getSzWin().height;
    const SizeF box = magician->getRootNode()->getBoundingBox().size;
    const float w = box.width;
    const float h = box.height;
    GameController* scene = context != nullptr ? context->getScene() : nullptr;
    const PointF board = scene != nullptr ? scene->getPosition() : PointF();
    PointF start;
    PointF end;
    // Each start lies one full figure size outside the window, each end a tenth of the window
    // inside it. For corner 0 with a 1000 x 800 window and a 100 x 200 figure, it flies from
    // (1100, 1000) to (850, 520). Only the top corners subtract the height, as suits a figure
    // placed by the middle of its bottom edge.
    switch (q) {
        case 0: start = PointF(W + w, H + h); end = PointF(W - w / 2 - W / 10, H - h - H / 10); break;
        case 1: start = PointF(W + w, -h); end = PointF(W - w / 2 - W / 10, H / 10); break;
        case 2: start = PointF(-w, -h); end = PointF(w / 2 + W / 10, H / 10); break;
        default: start = PointF(-w, H + h); end = PointF(w / 2 + W / 10, H - h - H / 10); break;
    }
    magician->setPosition(start + board);
    // Counted references keep everything the callbacks use alive for the whole sequence.
    RefPtr<AppearFromAnywhereEventHandler> self(this);
    RefPtr<SkeletonCharacter> kept(magician);
    RefPtr<TessavonEvent> keptEvent(event);
    RefPtr<EventContext> keptContext(context);
    // The zero-length rotation clears any tilt first. The flight takes 1 s, the longer of the two
    // parallel steps, so kAfterAppear follows after 1 + 0.5 + 1 = 2.5 s, once the magic loop has
    // stopped.
    magician->runAction(SequenceStep::create({
        RotateToStep::create(0.0f, 0.0f),
        ParallelStep::create({FadeToStep::create(0.5f, 255), MoveToStep::create(1.0f, end + board)}),
        DelayStep::create(0.5f),
        CallStep::create([kept]() { kept->playAnimationLoop("magic", true); }),
        DelayStep::create(1.0f),
        CallStep::create([kept]() {
            kept->stopAnimation("magic");
            kept->resetCharacter();
        }),
        CallStep::create([self, keptEvent, keptContext]() {
            self->raiseAfterAppearEvent(RefArray::createWith({keptEvent.get(), keptContext.get()}));
        }),
    }));
}

void AppearFromAnywhereEventHandler::raiseAfterAppearEvent(RefArray* array) {
    auto* event = array != nullptr ? array->atAs<TessavonEvent>(0) : nullptr;
    if (event == nullptr) return;
    // A non-null event proves the array is non-null too, so the context can be read without
    // another test.
    raiseEvent(kAfterAppear, BaseEvent::createEvent(kAfterAppear, nullptr, event), array->atAs<EventContext>(1));
}

void AppearFromAnywhereEventHandler::resetStatus() { setStatus(kIdle); }
