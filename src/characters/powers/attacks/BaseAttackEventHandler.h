#pragma once
#include "characters/events/BaseEventHandler.h"

class GameController;
class RefArray;

// The base of the attack powers that place and flash the board's impact icon
// (the scene's child with tag 301) and listen to the integer events of a
// monster's animations. It answers no event type itself; every attack keeps
// what its script needs in the script's own steps.
class BaseAttackEventHandler : public BaseEventHandler {
public:
    static constexpr int kImpactIconTag = 301;

    BaseAttackEventHandler() = default;

    bool init() override;
    // Nothing here; attacks append their event types in their own init.
    virtual void addEvents();
    // [data, event, context]: kLifeStatusChanged with the data on the
    // character opposite the event's target.
    virtual void updateDeathStatusOfOtherCharacter(RefArray* array);
    // A 0.1 s flash of the icon and the thud.
    virtual void showImpact(GameController* scene);
    virtual PointF positionImpactIconForOpponent(GameController* scene, Character* opponent);
    virtual PointF positionImpactIconForOpponentAtGroundPosition(GameController* scene, Character* opponent,
                                                                 const PointF& ground);
    // Beside and above the ground point, on the actor's side of the
    // opponent, a tenth of the window wide; gives the icon's position.
    virtual PointF positionImpactIconForOpponentAndActorAndGroundPositionShouldUseOriginalBoundingBox(
        GameController* scene, Character* opponent, Character* actor, const PointF& ground, bool useOriginal);
    virtual PointF setImpactIconPositionAtPosition(GameController* scene, const PointF& point);
    // The selector runs on this power with the data when the target's
    // skeleton reaches an animation event of that integer value.
    virtual void addAnimationCallbackDataOnTargetWithSelectorWithEventWithData(Character* target,
                                                                               SelectorObject selector,
                                                                               int animationEvent, RefCounted* data);
    // The opponent's height, or the actor's when the opponent is more than
    // 1.5 times taller.
    virtual float getAppropriateHeightForAndActorShouldUseOriginalBoundingBox(Character* opponent, Character* actor,
                                                                              bool useOriginal);
    virtual float getOpponentHeightForShouldUseOriginalBoundingBox(Character* opponent, bool useOriginal);
    virtual float getAppropriateWidthForShouldUseOriginalBoundingBox(Character* opponent, bool useOriginal);
    // +1 when the actor stands right of the opponent, else -1.
    virtual int getMultiplicationFactorForForwardOrBackwardImpactIconPositionActor(Character* opponent,
                                                                                   Character* actor);

protected:
    // The box of the opponent as built (original) or as its root node shows now.
    RectF opponentBox(Character* opponent, bool useOriginal);
};
