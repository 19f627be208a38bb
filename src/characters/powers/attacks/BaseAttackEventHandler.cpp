/*
 * Common ground for attacks: registering their events, placing and flashing the impact icon, and
 * passing on life status changes. The icon is a single child of the scene, found by its tag, so
 * attacks share it and the last placement wins. Flashing does not move it, so an attack places it
 * first and then shows the impact. The placement is worked out from a ground point, the opponent's
 * size and the side on which the actor stands.
 */
#include "characters/powers/attacks/BaseAttackEventHandler.h"

#include "board/GameController.h"
#include "characters/SkeletonCharacter.h"
#include "characters/animation/AnimationEventCallbackData.h"
#include "characters/events/EventContext.h"
#include "characters/events/TessavonEvent.h"
#include "characters/powers/attacks/AttackScript.h"
#include "engine/RefArray.h"
#include "engine/SceneNode.h"
#include "engine/actions/Actions.h"

bool BaseAttackEventHandler::init() {
    if (!BaseEventHandler::init()) return false;
    // Called from init and not from a constructor, so that a subclass's override is reached, and
    // only once the base is ready to take events.
    addEvents();
    return true;
}

void BaseAttackEventHandler::addEvents() {}

void BaseAttackEventHandler::updateDeathStatusOfOtherCharacter(RefArray* array) {
    if (array == nullptr) return;
    // The order here is data, event, context, unlike the event-first arrays of other callbacks.
    // The data becomes the payload of the raised event.
    RefCounted* data = array->at(0);
    auto* event = array->atAs<TessavonEvent>(1);
    auto* context = array->atAs<EventContext>(2);
    raiseEvent(kLifeStatusChanged, event, context, data);
}

void BaseAttackEventHandler::showImpact(GameController* scene) {
    if (scene == nullptr) return;
    if (SceneNode* icon = scene->getChildByTag(kImpactIconTag)) {
        // The fades are practically instant, so the icon is seen for about 0.1 s and ends
        // transparent. The thud plays even when the scene has no icon.
        icon->runAction(
            SequenceStep::create({FadeInStep::create(0.001f), DelayStep::create(0.1f), FadeOutStep::create(0.001f)}));
    }
    AttackScript::playSound(scene, "thud.aac");
}

PointF BaseAttackEventHandler::positionImpactIconForOpponent(GameController* scene, Character* opponent) {
    if (opponent == nullptr) return PointF();
    // The opponent stands in as its own actor, which always puts the icon on the left of its
    // ground point.
    return positionImpactIconForOpponentAndActorAndGroundPositionShouldUseOriginalBoundingBox(
        scene, opponent, opponent, opponent->getGroundPosition(), true);
}

PointF BaseAttackEventHandler::positionImpactIconForOpponentAtGroundPosition(GameController* scene, Character* opponent,
                                                                             const PointF& ground) {
    return positionImpactIconForOpponentAndActorAndGroundPositionShouldUseOriginalBoundingBox(scene, opponent, opponent,
                                                                                              ground, true);
}

PointF BaseAttackEventHandler::positionImpactIconForOpponentAndActorAndGroundPositionShouldUseOriginalBoundingBox(
    GameController* scene, Character* opponent, Character* actor, const PointF& ground, bool useOriginal) {
    SceneNode* icon = scene != nullptr ? scene->getChildByTag(kImpactIconTag) : nullptr;
    // A missing icon or character gives (0, 0) and moves nothing, so that result does not tell
    // where an icon is.
    if (icon == nullptr || opponent == nullptr || actor == nullptr) return PointF();
    const int side = getMultiplicationFactorForForwardOrBackwardImpactIconPositionActor(opponent, actor);
    const float width = getAppropriateWidthForShouldUseOriginalBoundingBox(opponent, useOriginal);
    const float height = getAppropriateHeightForAndActorShouldUseOriginalBoundingBox(opponent, actor, useOriginal);
    // For ground (300, 100), width 70, height 140 and side -1, the icon goes to (300 - 20, 100 +
    // 100) = (280, 200).
    icon->setPosition(PointF(ground.x + width * static_cast<float>(side) / 3.5f, ground.y + height / 1.4f));
    const float iconWidth = icon->getContentSize().width;
    // Scales the icon to a tenth of the window's width: in a window 1000 wide, an icon 50 wide
    // gets scale 2. The test avoids dividing by zero for an icon without content.
    if (iconWidth > 0.0f) icon->setScale(getSzWin().width / 10.0f / iconWidth);
    return icon->getPosition();
}

// Moves the icon without touching its scale, which stays as the last computed placement left it.
PointF BaseAttackEventHandler::setImpactIconPositionAtPosition(GameController* scene, const PointF& point) {
    SceneNode* icon = scene != nullptr ? scene->getChildByTag(kImpactIconTag) : nullptr;
    if (icon == nullptr) return PointF();
    icon->setPosition(point);
    return icon->getPosition();
}

void BaseAttackEventHandler::addAnimationCallbackDataOnTargetWithSelectorWithEventWithData(Character* target,
                                                                                           SelectorObject selector,
                                                                                           int animationEvent,
                                                                                           RefCounted* data) {
    if (target == nullptr) return;
    // The handler registers itself as the callback's receiver, so the selector must belong to this
    // object's class.
    target->addEventListener(AnimationEventCallbackData::create(this, selector, animationEvent, data));
}

RectF BaseAttackEventHandler::opponentBox(Character* opponent, bool useOriginal) {
    auto* skeleton = dynamic_cast<SkeletonCharacter*>(opponent);
    // The original box exists only on skeleton characters; others fall back to the root node's
    // current box. Without a root the box is empty, and the icon then sits on the ground point
    // itself.
    if (useOriginal && skeleton != nullptr) return skeleton->getOriginalBoundingBox();
    SceneNode* root = opponent != nullptr ? opponent->getRootNode() : nullptr;
    return root != nullptr ? root->getBoundingBox() : RectF();
}

float BaseAttackEventHandler::getAppropriateHeightForAndActorShouldUseOriginalBoundingBox(Character* opponent,
                                                                                          Character* actor,
                                                                                          bool useOriginal) {
    const float opponentHeight = getOpponentHeightForShouldUseOriginalBoundingBox(opponent, useOriginal);
    SceneNode* actorRoot = actor != nullptr ? actor->getRootNode() : nullptr;
    const float actorHeight = actorRoot != nullptr ? actorRoot->getBoundingBox().size.height : 0.0f;
    // Against a much taller opponent the actor's height counts, so the icon stays within the
    // actor's reach. For an opponent 200 high, an actor of 120 gives 120 (180 < 200), while one of
    // 150 gives 200 (225 is not below 200).
    return 1.5f * actorHeight < opponentHeight ? actorHeight : opponentHeight;
}

float BaseAttackEventHandler::getOpponentHeightForShouldUseOriginalBoundingBox(Character* opponent, bool useOriginal) {
    return opponentBox(opponent, useOriginal).size.height;
}

float BaseAttackEventHandler::getAppropriateWidthForShouldUseOriginalBoundingBox(Character* opponent,
                                                                                 bool useOriginal) {
    return opponentBox(opponent, useOriginal).size.width;
}

int BaseAttackEventHandler::getMultiplicationFactorForForwardOrBackwardImpactIconPositionActor(Character* opponent,
                                                                                               Character* actor) {
    if (opponent == nullptr || actor == nullptr || opponent == actor) return -1;
    // The sign moves the icon from the opponent towards the actor: 1 for an actor on the right, -1
    // for one on the left or level.
    return actor->getGroundPosition().x > opponent->getGroundPosition().x ? 1 : -1;
}
