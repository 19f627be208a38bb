/*
 * Declares the abstract character that boards, screens and powers work with, joining speech,
 * movement, life points and candy eating in one type. It stores the plain state itself, such as
 * motion flags, speed, direction and target, behind virtual accessors, and leaves all that touches
 * the skeleton, animations or scene graph to the implementation. The state setters only record a
 * value: moving or animating the figure takes the separate operations further down. The powers are
 * the one counted reference it owns.
 */
#pragma once
#include <string>

#include "app/TessavonEnum.h"
#include "characters/CollectCandy.h"
#include "characters/LifeCycle.h"
#include "characters/Move.h"
#include "characters/Speech.h"
#include "characters/animation/AnimationType.h"
#include "engine/RefCounted.h"

// Forward declarations are enough because the interface passes these types by pointer; code that
// calls into them has to include their headers itself.
class ActionStep;
class AnimationEventCallbackData;
class BasePowerUp;
class BoxedInteger;
class Consumable;
class EventContext;
class EventHandlerCollection;
class NodeInterface;
class SceneNode;
class Shot;
class SkeletonAnimator;
class TessavonEvent;

// What every other subsystem sees of an animated character; SkeletonCharacter
// is its one implementation. Animation, skin and slot names are plain texts.
class Character : public Speech, public Move, public LifeCycle, public CollectCandy {
public:
    Character() = default;
    // A copy would hold the same powers pointer without a retain of its own, and both destructors
    // would then release it.
    Character(const Character&) = delete;
    Character& operator=(const Character&) = delete;
    // Defined in the source file, where `EventHandlerCollection` is a complete type that can be
    // released.
    ~Character() override;

    // ---- fields
    // The powers, retained.
    virtual EventHandlerCollection* getPowers() const { return powers_; }
    // Retains the new collection and lets go of the old one; null clears the powers.
    virtual void setPowers(EventHandlerCollection* powers);
    virtual bool getIsEventPropogationEnabled() const { return isEventPropogationEnabled_; }
    // Off until someone turns it on.
    virtual void setIsEventPropogationEnabled(bool enabled) { isEventPropogationEnabled_ = enabled; }
    virtual bool getIsMoving() const { return isMoving_; }
    // The moving, running, attacking and jumping flags are independent of one another: setting one
    // does not clear the rest, so the code that ends a state has to reset its own flag.
    virtual void setIsMoving(bool moving) { isMoving_ = moving; }
    virtual bool getIsRunning() const { return isRunning_; }
    virtual void setIsRunning(bool running) { isRunning_ = running; }
    virtual bool getIsAttacking() const { return isAttacking_; }
    virtual void setIsAttacking(bool attacking) { isAttacking_ = attacking; }
    // Points per second of the step under way.
    virtual double getVelocity() const { return velocity_; }
    // Stored as given, with no range check; the speed of a step already under way is not altered
    // by this call.
    virtual void setVelocity(double velocity) { velocity_ = velocity; }
    virtual Direction getDirection() const { return direction_; }
    virtual void setDirection(Direction direction) { direction_ = direction; }
    virtual bool getIsJumping() const { return isJumping_; }
    virtual void setIsJumping(bool jumping) { isJumping_ = jumping; }
    virtual int getMovementRange() const { return movementRange_; }
    virtual void setMovementRange(int range) { movementRange_ = range; }
    // The node position the character is heading for.
    virtual PointF getCurrentTargetPosition() const { return currentTargetPosition_; }
    // Records the goal only; the walk itself is made of actions.
    virtual void setCurrentTargetPosition(const PointF& position) { currentTargetPosition_ = position; }

    // ---- operations
    virtual bool initCharacter() = 0;
    virtual void setOpacity(float opacity) = 0;  // 0..1
    virtual float getOpacity() = 0;
    virtual void setVisible(bool visible) = 0;
    virtual bool isVisible() = 0;
    // Two entry points for events: this one is for the character's own, the next for those that
    // another character raised. Keeping them apart lets a power react to an opponent without
    // mistaking its event for its own.
    virtual void performActionsOnEventWithContext(TessavonEvent* event, EventContext* context) = 0;
    virtual void performActionsOnEventRaisedByOtherCharacterWithContext(TessavonEvent* event,
                                                                        EventContext* context) = 0;
    virtual ActionStep* runAction(ActionStep* action) = 0;
    virtual void stopAllActions() = 0;
    virtual void addEventListener(AnimationEventCallbackData* listener) = 0;
    // Matches by target, so an object that registered several listeners removes them together.
    // Call it before the target goes away, or a later animation event could reach a dead object.
    virtual void removeEventListenersForTarget(RefCounted* target) = 0;
    virtual void startIdleAnimations() = 0;
    virtual void stopIdleAnimations() = 0;
    virtual int setIdleAnimations(bool start) = 0;
    // With `loop` false the animation plays once; with true it repeats until it is stopped or
    // replaced.
    virtual int playAnimationLoop(const std::string& name, bool loop) = 0;
    virtual void stopAnimation(const std::string& name) = 0;
    virtual void stopOtherAnimationsAndStartLoop(const std::string& name, bool loop) = 0;
    // The target and selector name the method to call back, and `data` travels along as its
    // argument.
    virtual void enqueueAnimationForEventWithLifeStatusWithTargetWithSelectorWithData(
        AnimationType type, LifeStatus status, RefCounted* target, SelectorObject selector, RefCounted* data) = 0;
    virtual void showSurprise() = 0;
    // Teardown hook for leaving the screen, to be called while the character's nodes still exist.
    virtual void onBeforeExit() = 0;
    virtual void resetCharacter() = 0;
    virtual void fullResetCharacter() = 0;
    virtual void applyPrimarySkin() = 0;
    virtual void applySecondarySkin() = 0;
    virtual void enableTouchesWithCallbackTouchSelector(RefCounted* target, SelectorObject selector) = 0;
    // The overloads differ only in the parent's type, so a bare `nullptr` is ambiguous and a class
    // that is both needs a cast.
    virtual void addToParentZ(SceneNode* parent, int z) = 0;
    virtual void addToParentZ(NodeInterface* parent, int z) = 0;
    virtual void removeFromParentAndCleanup() = 0;
    // Takes a boxed number, unlike the plain `int` setters for shots in `LifeCycle`.
    virtual void setShotsNeeded(BoxedInteger* shots) = 0;
    virtual void setFlipX(bool flip) = 0;
    virtual void addPowerUp(BasePowerUp* powerUp) = 0;
    virtual Shot* buildShotToFire(Consumable* consumable) = 0;
    // kPowerUpConsumed when the held power-up has just run out, else kIgnoreGameEvent.
    virtual GameEventType onAfterShotFired() = 0;
    virtual void removeAllPowerUps() = 0;
    virtual void runCharacterAction(ActionStep* action) = 0;
    virtual SkeletonAnimator* getCharacterNode() = 0;
    virtual void setToSetupPose() = 0;
    virtual void stopRunning() = 0;
    virtual void onAboutToConsumeConsumable() = 0;
    virtual void onAboutToMoveUp() = 0;
    virtual void onAboutToMoveDown() = 0;
    virtual void onAboutToMoveSideways() = 0;
    virtual void onReachedDestination() = 0;
    virtual PointF adjustPosition(const PointF& position) = 0;
    // The counterpart of `adjustPosition`: a position that went through one has to go through the
    // other before it is compared with unadjusted ones.
    virtual PointF reverseAdjustPosition(const PointF& position) = 0;
    virtual void changeParent(SceneNode* parent) = 0;
    virtual void addLightEffect() = 0;
    virtual void removeLightEffect() = 0;
    virtual bool hasHealth() = 0;
    // Lowers health directly, whereas `onShotHitWithImpact` is the entry point for a hit.
    virtual void reduceHealthBy(int impact) = 0;
    virtual bool getIsVictimOfOpponentsPower() = 0;
    virtual void stopMovingSideways() = 0;
    virtual bool facesLeft() = 0;
    virtual bool jumpsToSide() = 0;
    virtual bool getIsHero() = 0;
    // The loop shown on the level loading screen; empty for most characters.
    virtual BoxedString* getLoadingAnimation() = 0;

private:
    // Assign only through `setPowers`; a direct write would upset the retain count that the
    // destructor relies on.
    EventHandlerCollection* powers_ = nullptr;  // retained
    bool isEventPropogationEnabled_ = false;
    bool isMoving_ = false;
    bool isRunning_ = false;
    bool isAttacking_ = false;
    double velocity_ = 0.0;
    // No direction until the first move sets one.
    Direction direction_ = kDirectionNone;
    bool isJumping_ = false;
    int movementRange_ = 0;
    PointF currentTargetPosition_;
};
