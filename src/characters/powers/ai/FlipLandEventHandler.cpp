/*
 * Turns over the strip of land under the hero and drops him off the screen. Events from either
 * character go through one gate, which tests where the two stand, marks the hero as a victim and
 * starts the monster's hop. The hop's script then calls the flip with an array that carries the
 * event, the context and the hold on the hero. The flip hangs the row's sprite on a temporary
 * pivot at the hero's position and runs two parallel scripts, one on the hero and one on the
 * pivot. Their timings have to agree, because nothing else synchronises them.
 */
#include "characters/powers/ai/FlipLandEventHandler.h"

#include <cmath>

#include "board/GameController.h"
#include "board/GameLevelLayer.h"
#include "board/grid/LandGrid.h"
#include "board/grid/LandRow.h"
#include "characters/SkeletonCharacter.h"
#include "characters/events/EventContext.h"
#include "characters/events/TessavonEvent.h"
#include "characters/heroes/Doze.h"
#include "characters/powers/attacks/AttackScript.h"
#include "characters/powers/attacks/VictimHold.h"
#include "engine/RefArray.h"
#include "engine/Sprite.h"
#include "engine/actions/Actions.h"

namespace {
constexpr int kSurprisedState = 3;

// Turning over: half a turn, then two rounds of a small shake.
ActionStep* buildFlip() {
    // Built once for the hero and once for the pivot, so that land and hero move together: 1 s of
    // turning plus 0.8 s of shaking, 1.8 s in all. A change here shifts both scripts equally.
    return SequenceStep::create({EaseStep::sineOut(RotateByStep::create(1.0f, -180.0f)), AttackScript::shake()});
}
}  // namespace

FlipLandEventHandler* FlipLandEventHandler::create() { return makeAutoreleased<FlipLandEventHandler>(); }

bool FlipLandEventHandler::init() {
    if (!BaseEventHandler::init()) return false;
    addApplicableEvent(kFlipLandNow);
    addApplicableEvent(kAfterStep);
    return true;
}

void FlipLandEventHandler::applyOnEventWithContext(TessavonEvent* event, EventContext* context) {
    applyPowerWithContext(event, context);
}

void FlipLandEventHandler::applyOnEventRaisedByOtherCharacterWithContext(TessavonEvent* event, EventContext* context) {
    applyPowerWithContext(event, context);
}

void FlipLandEventHandler::applyPowerWithContext(TessavonEvent* event, EventContext* context) {
    if (event == nullptr || context == nullptr) return;
    if (event->getType() != kAfterStep && event->getType() != kFlipLandNow) return;
    SkeletonCharacter* hero = context->getGoodCharacter();
    SkeletonCharacter* bad = context->getBadCharacter();
    LandGrid* land = context->getLand();
    if (hero == nullptr || bad == nullptr || land == nullptr) return;
    const PointF heroGround = hero->getGroundPosition();
    const PointF badGround = bad->getGroundPosition();
    const PointF heroCell = land->content2GridCoordY(heroGround.x, heroGround.y);
    const PointF badCell = land->content2GridCoordY(badGround.x, badGround.y);
    // The victim flag also keeps this power from starting twice: it is set below, before the hop,
    // so a further step event during the script is refused here.
    if (bad->getIsDead() || hero->getIsVictimOfOpponentsPower()) return;
    // The same column and exactly one row apart. With the hero in cell (4, 2), a monster in (4, 3)
    // or (4, 1) passes, while (4, 4), (5, 2) and the hero's own cell do not.
    if (heroCell.x != badCell.x || std::fabs(heroCell.y - badCell.y) != 1.0f) return;

    raiseEvent(kHaltMove, event, context, event->getData(), hero);
    raiseEvent(kHaltMove, event, context, event->getData(), bad);
    hero->setIsVictimOfOpponentsPower(true);
    if (auto* doze = dynamic_cast<Doze*>(hero)) doze->setState(kSurprisedState);

    SceneNode* root = bad->getRootNode();
    // Without a root node the hop has no height, but its steps still run and the flip still comes
    // after 0.4 s.
    const float hop = root != nullptr ? 4.0f * root->getBoundingBox().size.height : 0.0f;
    RefPtr<FlipLandEventHandler> self(this);
    // [event, context, the hold on the hero]: a hop that never lands, or a
    // flip that cannot start, lets the hero go.
    RefArray* kept = RefArray::createWith({event, context, VictimHold::create(hero)});
    bad->runAction(SequenceStep::create({
        EaseStep::backOut(MoveByStep::create(0.3f, PointF(0.0f, hop))),
        EaseStep::backIn(MoveByStep::create(0.1f, PointF(0.0f, -hop))),
        CallStep::create(self.get(), selector_object(FlipLandEventHandler::flipLand), kept),
        DelayStep::create(1.0f),
    }));
}

void FlipLandEventHandler::flipLand(RefCounted* array) {
    auto* pair = dynamic_cast<RefArray*>(array);
    auto* event = pair != nullptr ? pair->atAs<TessavonEvent>(0) : nullptr;
    auto* context = pair != nullptr ? pair->atAs<EventContext>(1) : nullptr;
    SkeletonCharacter* hero = context != nullptr ? context->getGoodCharacter() : nullptr;
    LandGrid* land = context != nullptr ? context->getLand() : nullptr;
    GameController* scene = context != nullptr ? context->getScene() : nullptr;
    if (event == nullptr || hero == nullptr || land == nullptr || scene == nullptr) return;

    const PointF p = hero->getPosition();
    const int row = static_cast<int>(land->content2GridCoordY(p.x, p.y).y);
    LandRow* landRow = land->getRowForGridPositionY(row);
    // The sprite and its parent are held by counted pointers, because the sprite is taken out of
    // the scene tree below and must outlive the gap until it is put back.
    RefPtr<Sprite> sprite(landRow != nullptr ? landRow->getSprite() : nullptr);
    GameLevelLayer* level = scene->getCurrentLayerForPosition(p);
    auto* layerNode = dynamic_cast<SceneNode*>(level);
    RefPtr<SceneNode> parent(sprite ? sprite->getParent() : nullptr);
    if (!sprite || layerNode == nullptr || !parent) return;
    // The hero's position in the coordinates of the level layer. The pivot stands there, so the
    // row turns about the hero and not about its own centre.
    const PointF q = scene->getContentPtFromLevelToLayer(p, level->getLayerIndex());

    SceneNode* pivot = SceneNode::create();
    pivot->setPosition(q);
    layerNode->addChild(pivot);
    const PointF oldPosition = sprite->getPosition();
    const int z = sprite->getLocalZOrder();
    sprite->removeFromParent(false);
    // Made relative to the pivot, so the row does not jump when it changes parent: a sprite at
    // (300, 200) with the pivot at (120, 180) gets (180, 20), which adds up to the old place. This
    // relies on the old parent sharing the layer's coordinates.
    sprite->setPosition(oldPosition - q);
    pivot->addChild(sprite.get(), z);

    RefPtr<TessavonEvent> keptEvent(event);
    RefPtr<EventContext> keptContext(context);
    // Handed over only after the last early return. Until here the hold would free the hero; from
    // now on the fall script decides his fate.
    if (auto* hold = pair->atAs<VictimHold>(2)) hold->handOver();
    hero->runAction(SequenceStep::create(
        {buildFlip(), AttackScript::spinOffScreen(this, event, context, hero, hero->getOriginPosition())}));
    RefPtr<SceneNode> keptPivot(pivot);
    // The two half turns add up to a full one, so the row is upright when it goes back after 1.8 +
    // 2 = 3.8 s, the moment the hero's fall ends. The pivot goes at 5.3 s, after the hero's own
    // script has finished at 5 s, and the last call keeps the event and the context alive until
    // then.
    pivot->runAction(SequenceStep::create({
        buildFlip(),
        EaseStep::sineOut(RotateByStep::create(2.0f, -180.0f)),
        CallStep::create([sprite, parent, oldPosition, z]() {
            // Position and draw order are restored from the saved values, since the sprite's
            // current position is relative to the pivot.
            sprite->removeFromParent(false);
            sprite->setPosition(oldPosition);
            parent->addChild(sprite.get(), z);
        }),
        DelayStep::create(1.5f),
        // The pivot has done its work; each flip would leave one behind.
        CallStep::create([keptPivot, keptEvent, keptContext]() { keptPivot->removeFromParent(true); }),
    }));
}
