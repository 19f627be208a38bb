/*
 * Steers the level node's position so that a followed position or a fixed point comes into view.
 * execute turns the rule's response into a desired position, and the long-named update method
 * bounds it and takes one step or starts a timed move. computeDelta smooths each step from the
 * previous one, so lastDeltaX_ and lastDeltaY_ carry the motion between runs. For a fixed point,
 * execute schedules itself again through an action on the level.
 */
#include "levels/executors/UpdateViewPortExecutor.h"

#include <cmath>
#include <vector>

#include "app/CLSLOG.h"
#include "characters/SkeletonCharacter.h"
#include "engine/BoxedValues.h"
#include "engine/RefArray.h"
#include "engine/SceneDirector.h"
#include "engine/actions/Actions.h"
#include "levels/GameLevel.h"
#include "levels/ViewPortUtil.h"
#include "levels/actions/UpdateViewPortAction.h"
#include "levels/evaluators/PositionConditionEvaluationResponse.h"
#include "levels/evaluators/ViewPortEvaluationResponse.h"
#include "levels/rules/ConditionActionPair.h"

namespace {
float contentScale() { return SceneDirector::getInstance()->getContentScaleFactor(); }

// An entry that is not a BoxedFloat reads as 0.
float floatAt(RefArray* list, std::size_t index) {
    auto* number = list->atAs<BoxedFloat>(index);
    return number != nullptr ? number->getValue() : 0.0f;
}
}  // namespace

bool UpdateViewPortExecutor::init() {
    if (!BaseActionExecutor::init()) return false;
    const float s = contentScale();
    winSize_ = SceneDirector::getInstance()->getWinSize();
    // Thresholds grow with the content scale: at scale 2 the smallest step is 0.002 and the
    // tolerances are 4.
    minStep_ = 0.001f * s;
    toleranceX_ = 2.0f * s;
    toleranceY_ = 2.0f * s;
    iterations_ = 0;
    lastDeltaX_ = 0.0f;
    lastDeltaY_ = 0.0f;
    return true;
}

PointF UpdateViewPortExecutor::getDesiredViewPortResponse(GameScene* scene, ViewPortEvaluationResponse* response) {
    const PointF centre = scene->getDesiredCenterOfView();
    const PointF position = response->getPosition();
    // The node moves opposite to its content: centre (400, 300) and position (1000, 300) give
    // (-600, 0).
    return PointF(centre.x - position.x, centre.y - position.y);
}

void UpdateViewPortExecutor::execute(GameEventType event, GameScene* scene, RefCounted* data,
                                     ConditionActionPair* rule, ConditionEvaluationResponse* response) {
    auto* level = dynamic_cast<GameLevel*>(scene);
    if (level == nullptr || level->getReferenceCount() == 0) return;
    auto* action = rule != nullptr ? dynamic_cast<UpdateViewPortAction*>(rule->getAction()) : nullptr;
    if (action == nullptr) return;

    RefArray* point = action->getPosition();
    // A list with fewer than two numbers counts as no point, and the view follows the response
    // instead.
    const bool toPoint = point != nullptr && point->count() >= 2;
    ViewPortEvaluationResponse* vr = dynamic_cast<ViewPortEvaluationResponse*>(response);
    if (vr == nullptr) {
        auto* position = dynamic_cast<PositionConditionEvaluationResponse*>(response);
        if (position == nullptr && !toPoint) {
            // Logged once per executor, since a following rule may run every frame.
            if (!reportedWrongResponse_) CLSLOG("UpdateViewPort: the rule's condition gives no position to follow");
            reportedWrongResponse_ = true;
            return;
        }
        // The plain position is copied into a viewport response so that both kinds take the same
        // path below.
        vr = ViewPortEvaluationResponse::create();
        if (position != nullptr) {
            vr->setPosition(position->getPosition());
            vr->setDirection(position->getDirection());
            vr->setT(position->getT());
        } else {
            // A move to a point from a condition that names no character: both axes move.
            vr->setDirection(kDirectionNone);
        }
    }

    if (!toPoint) {
        const PointF p = vr->getPosition();
        actualUpdateViewPortDataPairViewPortDataActualPositionDesiredViewPort(scene, data, rule, vr, p,
                                                                             getDesiredViewPortResponse(scene, vr));
        return;
    }

    // Without a layer index, -1 is passed on.
    const int layer = action->getLayerIndex() != nullptr ? action->getLayerIndex()->getValue() : -1;
    const PointF v =
        level->getViewPortCoordinatesFromLayerContentCoordinatesForLayer(PointF(floatAt(point, 0), floatAt(point, 1)), layer);
    // The bounds are looked up by content position, which is the negated view position: v (-1200,
    // 0) gives (1200, 0).
    const PointF actual(-v.x, -v.y);
    // Read before the update, so the tolerance test below judges where the view stood before this
    // step.
    const PointF c = level->getCurrentPosition();
    // A move already running is left to end by itself: no repeat is scheduled.
    const bool moving = level->getCurrentViewPortAction() != nullptr;
    actualUpdateViewPortDataPairViewPortDataActualPositionDesiredViewPort(scene, data, rule, vr, actual, v);
    // The flag was taken before the update, so a timed move begun by that call still gets one
    // repeat, which then ends here if the move is running.
    if (moving) return;
    if (std::fabs(c.x - v.x) <= toleranceX_ && c.y - toleranceY_ <= v.y && c.y + toleranceY_ >= v.y) return;

    ++iterations_;
    // These references keep the executor and its arguments alive until the delayed call has run;
    // level is captured bare because the action belongs to it.
    RefPtr<UpdateViewPortExecutor> self(this);
    RefPtr<RefCounted> keptData(data);
    RefPtr<ConditionActionPair> keptRule(rule);
    RefPtr<ViewPortEvaluationResponse> keptResponse(vr);
    // The repeat is an action of the level node: it goes with the level.
    level->runAction(SequenceStep::create({DelayStep::create(0.0f), CallStep::create([=] {
                                               // Past the limit the chase ends: the 201st repeat
                                               // counted zeroes the counter and moves to v itself,
                                               // not to the bounded target.
                                               if (self->iterations_ > kMaxIterations) {
                                                   self->iterations_ = 0;
                                                   CLSLOG("Breaking because of iterations!");
                                                   level->updatePositionAnimateForce(v, true, true);
                                                   return;
                                               }
                                               self->execute(event, level, keptData.get(), keptRule.get(),
                                                             keptResponse.get());
                                           })}));
}

void UpdateViewPortExecutor::actualUpdateViewPortDataPairViewPortDataActualPositionDesiredViewPort(
    GameScene* scene, RefCounted* data, ConditionActionPair* rule, ViewPortEvaluationResponse* response,
    const PointF& actual, const PointF& desired) {
    auto* level = dynamic_cast<GameLevel*>(scene);
    if (level == nullptr) return;
    const PointF c = level->getCurrentPosition();
    const PointF target = ViewPortUtil::getViewPortWithinBoundariesActualPositionDesiredViewPortDirectionForAutoUpdate(
        scene, actual, desired, response->getDirection(), true);
    // Already at the bounded target: the rule's event is raised without moving.
    if (target == c) {
        raiseEventIfRequiredWithPairWithData(scene, rule, data);
        return;
    }
    // A timed move owns the position until its last step clears the current action; this path
    // raises no event.
    if (level->getCurrentViewPortAction() != nullptr) return;

    const float dx = target.x - c.x;
    const float dy = target.y - c.y;
    // With a window 1000 wide, a horizontal distance of 750 or more counts as far.
    if (std::fabs(dx) >= winSize_.width * kFarFraction || std::fabs(dy) >= winSize_.height * kFarFraction) {
        int ci = level->getScreenIndexForContentCoordinates(PointF(-c.x, -c.y));
        const int ti = level->getScreenIndexForContentCoordinates(PointF(-target.x, -target.y));
        std::vector<ActionStep*> moves;
        if (ci >= ti) {
            // Goes back one layer at a time: from 4 to 2 it visits the positions of layers 4 and
            // 3, then glides to the target. With equal indices only the glide is left.
            for (; ci != ti; --ci) {
                const PointF layer = level->getLayerPositionForIndex(ci);
                moves.push_back(MoveToStep::create(kLayerStepSeconds, PointF(-layer.x, -layer.y)));
            }
            moves.push_back(EaseStep::sineOut(MoveToStep::create(kGlideSeconds, target)));
        }
        if (!moves.empty()) {
            // Clearing the current action as the last step lets frame-by-frame updates resume.
            moves.push_back(CallStep::create([level] { level->setCurrentViewPortAction(nullptr); }));
            ActionStep* sequence = SequenceStep::create(moves);
            level->runAction(sequence);
            level->setCurrentViewPortAction(sequence);
        }
        // Raised when the timed moves have been started, not when they end.
        raiseEventIfRequiredWithPairWithData(scene, rule, data);
        return;
    }

    SkeletonCharacter* hero = level->getHero();
    const Direction direction = hero != nullptr ? hero->getDirection() : kDirectionNone;
    const bool attacking = hero != nullptr && hero->getIsAttacking();
    switch (direction) {
        case kDirectionRight:
        case kDirectionLeft: {
            const float stepX = computeDelta(dx, lastDeltaX_, winSize_.width, hero, nullptr);
            lastDeltaX_ = stepX;
            // Zeroing the other axis makes its next step ease in from rest after a turn.
            lastDeltaY_ = 0.0f;
            level->updatePositionAnimateForce(PointF(c.x + stepX, c.y), false, false);
            break;
        }
        case kDirectionUp:
        case kDirectionDown: {
            // An attacking hero who faces up or down holds the view still, and the event is not
            // raised either.
            if (attacking) return;
            const float stepY = computeDelta(dy, lastDeltaY_, winSize_.height, hero, nullptr);
            lastDeltaY_ = stepY;
            lastDeltaX_ = 0.0f;
            level->updatePositionAnimateForce(PointF(c.x, c.y + stepY), false, false);
            break;
        }
        default: {
            // With no hero or no direction both axes move at this fixed pace; vertical motion
            // still stops during an attack.
            BoxedInteger* speed = BoxedInteger::create(kStandingSpeed);
            lastDeltaX_ = computeDelta(dx, lastDeltaX_, winSize_.width, hero, speed);
            lastDeltaY_ = attacking ? 0.0f : computeDelta(dy, lastDeltaY_, winSize_.height, hero, speed);
            level->updatePositionAnimateForce(PointF(c.x + lastDeltaX_, c.y + lastDeltaY_), false, false);
            break;
        }
    }
    raiseEventIfRequiredWithPairWithData(scene, rule, data);
}

float UpdateViewPortExecutor::computeDelta(float delta, float previous, float extent, Character* hero,
                                           BoxedInteger* speed) {
    // The base is a divisor, so a larger one is slower. For extent 800 and no speed, a delta of
    // 100 uses 20, a delta of 30 uses 40, and a delta of 10 uses 30 while the hero moves.
    float base = 20.0f;
    if (speed != nullptr) {
        base = static_cast<float>(speed->getValue());
    } else if (hero != nullptr && hero->getIsMoving() && std::fabs(delta) < extent / 40.0f) {
        base = 30.0f;
    } else if (std::fabs(delta) < extent / 20.0f) {
        base = 40.0f;
    }
    const float s = contentScale();
    const float f = base * s * 0.5f;
    // At scale 2 and base 20, f is 20 and a delta of 100 asks for a step of 5.
    float a = delta / f;
    // Starting from rest the step is cut to a fraction: at scale 2, 5 becomes 0.05.
    if (std::fabs(previous) <= minStep_ && std::fabs(a) >= minStep_) a = a * 0.01f * 2.0f / s;
    // On a change of direction the old step is dropped at once and a reduced one is taken: at
    // scale 2, -5 after 3 gives -1.
    if (previous != 0.0f && a != 0.0f && a * previous < 0.0f) return a * 0.2f * 2.0f / s;
    // Limits the change per run. With f 20 the limit is 1.6 upwards, so 1 heading for 5 gives 2.6;
    // downwards it is 2.4, so 5 heading for 1 also gives 2.6.
    if (std::fabs(a - previous) / f > 0.08f) return previous + f * 0.08f * (a < previous ? -1.5f : 1.0f);
    return a;
}
