/*
 * Builds a flight whose per-frame callback looks for the hero and ends in blastTarget either on
 * contact or when the flight is over. A kMoveTo goes through the base move, which gets its action
 * from buildJumpAction; a kHaltMove drops that action. The character's dead flag is what the
 * callbacks share: blastTarget sets it at once, and both callbacks check it so that one sting
 * blows up once.
 */
#include "characters/powers/moves/MoveAndCheckCollisionEventHandler.h"

#include <cmath>

#include "characters/SkeletonCharacter.h"
#include "characters/events/EventContext.h"
#include "characters/events/TessavonEvent.h"
#include "engine/SceneNode.h"
#include "engine/SkeletonAnimator.h"
#include "engine/actions/Actions.h"
#include "ui/actions/ActionMoveToWithBlock.h"

MoveAndCheckCollisionEventHandler* MoveAndCheckCollisionEventHandler::create() {
    return makeAutoreleased<MoveAndCheckCollisionEventHandler>();
}

bool MoveAndCheckCollisionEventHandler::init() {
    if (!MoveEventHandler::init()) return false;
    addApplicableEvent(kMoveTo);
    addApplicableEvent(kHaltMove);
    return true;
}

void MoveAndCheckCollisionEventHandler::applyOnEventWithContext(TessavonEvent* event, EventContext* context) {
    if (event == nullptr) return;
    if (event->getType() == kHaltMove) {
        releaseCurrentJump();
        setIsMoving(false);
    } else if (event->getType() == kMoveTo) {
        move(event, context);
    }
}

ActionStep* MoveAndCheckCollisionEventHandler::buildJumpAction(TessavonEvent* event, EventContext* context) {
    auto* sting = dynamic_cast<SkeletonCharacter*>(getCharacter());
    if (sting == nullptr) return nullptr;
    RefPtr<MoveAndCheckCollisionEventHandler> self(this);
    RefPtr<TessavonEvent> keptEvent(event);
    RefPtr<EventContext> keptContext(context);
    // The context does not keep the hero; the flight does, and ends with the
    // sting once he has left the scene (his board is gone).
    RefPtr<SkeletonCharacter> hero(context != nullptr ? context->getGoodCharacter() : nullptr);
    ActionStep* flight = ActionMoveToWithBlock::create(kFlightTime, sting, [self, keptEvent, keptContext, hero]() {
        Character* me = self->getCharacter();
        // A blast does not stop the flight itself, so the callback can still be called during the
        // 2 s before removal. The dead check keeps it from raising kTargetInReach again.
        if (me == nullptr || !hero || me->getIsDead()) return;
        if (!self->isInPlay(hero.get())) {
            me->removeFromParentAndCleanup();
            return;
        }
        SkeletonAnimator* heroNode = hero->getCharacterNode();
        // The absolute value covers a mirrored skeleton, whose width can be negative: -80 gives a
        // reach of 80, so a distance of 79 hits and 80 does not. Without a skeleton the reach is 0
        // and no distance is below it.
        const float reach = heroNode != nullptr ? std::fabs(heroNode->getBoundingBox().size.width) : 0.0f;
        if (me->getGroundPosition().distance(hero->getGroundPosition()) < reach) {
            // Raised before the blast, while the sting is not yet marked dead.
            self->raiseEvent(kTargetInReach, keptEvent.get(), keptContext.get());
            self->blastTarget(me);
        }
    });
    return SequenceStep::create({flight, CallStep::create([self]() {
                                     Character* me = self->getCharacter();
                                     if (me != nullptr && !me->getIsDead()) self->blastTarget(me);
                                 })});
}

bool MoveAndCheckCollisionEventHandler::isInPlay(SkeletonCharacter* hero) const {
    // A null hero, a hero without a root node and a root that is not running all count as out of
    // play.
    SceneNode* root = hero != nullptr ? hero->getRootNode() : nullptr;
    return root != nullptr && root->isRunning();
}

void MoveAndCheckCollisionEventHandler::blastTarget(Character* character) {
    if (character == nullptr) return;
    character->stopIdleAnimations();
    character->playAnimationLoop("death", false);
    // Set now rather than at the removal, since the flight's callbacks rely on it while "death"
    // plays.
    character->setIsDead(true);
    auto* owner = dynamic_cast<SkeletonCharacter*>(character);
    RefPtr<SkeletonCharacter> keptOwner(owner);
    character->runAction(SequenceStep::create({DelayStep::create(2.0f), CallStep::create([keptOwner]() {
                                                   if (keptOwner) keptOwner->removeFromParentAndCleanup();
                                               })}));
}
