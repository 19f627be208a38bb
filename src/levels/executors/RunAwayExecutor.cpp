/*
 * Sends a named character to the action's point by way of a neighbouring diagonal cell. The side
 * step is chosen in the coordinates of the character's own layer, where the grid's edges are
 * known, but applied in level coordinates, which the conversion back to a position takes. All
 * positions are worked out before the sequence starts.
 */
#include "levels/executors/RunAwayExecutor.h"

#include "app/CLSLOG.h"
#include "app/TessavonUtil.h"
#include "board/grid/LandGrid.h"
#include "characters/SkeletonCharacter.h"
#include "engine/actions/Actions.h"
#include "levels/GameScene.h"
#include "levels/actions/RunAwayAction.h"
#include "levels/rules/ConditionActionPair.h"

namespace {
// The last column of a layer's grid.
constexpr int kLastColumn = 5;
}  // namespace

void RunAwayExecutor::execute(GameEventType /*event*/, GameScene* scene, RefCounted* /*data*/,
                              ConditionActionPair* rule, ConditionEvaluationResponse* /*response*/) {
    auto* action = rule != nullptr ? dynamic_cast<RunAwayAction*>(rule->getAction()) : nullptr;
    if (scene == nullptr || action == nullptr) return;
    if (!action->hasPoint()) {
        CLSLOG("RunAway: the action has no position to run to");
        return;
    }
    SkeletonCharacter* character = scene->getCharacterByNameIgnoreDead(action->getCharacter(), true);
    if (character == nullptr) {
        CLSLOG("RunAway: no character named %s", action->getCharacter() ? action->getCharacter()->text().c_str() : "null");
        return;
    }
    const PointF target = TessavonUtil::getSharedInstance()->getGridPointFromConditionOrActionWithScene(action, scene);
    const PointF p = character->getPosition();
    const PointF g = scene->getAnyGridCoordinatesFromAnyContentCoordinates(p);
    const int screen = scene->getScreenIndexForContentCoordinates(p);
    const PointF local = scene->getLayerGridCoordinatesFromLevelGridCoordinatesForLayer(g, screen);
    LandGrid* land = scene->getLand();
    // Without a land the last row counts as 0, so a character on row 0 or above steps to the lower
    // row number.
    const int lastRow = land != nullptr ? land->getMaxPossibleRows() - 1 : 0;
    // Steps towards higher columns and rows unless already at the last one, then back by one. With
    // 8 rows, local cell (3, 2) leads to (4, 3) and the corner (5, 7) to (4, 6).
    const float dc = local.x < kLastColumn ? 1.0f : -1.0f;
    const float dr = local.y < lastRow ? 1.0f : -1.0f;
    const PointF aside = scene->getAnyContentCoordinatesFromAnyGridCoordinates(PointF(g.x + dc, g.y + dr));
    const PointF end = scene->getAnyContentCoordinatesFromAnyGridCoordinates(target);

    // The steps hold the character for the 2.5 s of the run, and the looping animation needs the
    // explicit stop at its end.
    RefPtr<SkeletonCharacter> kept(character);
    character->runAction(SequenceStep::create({
        CallStep::create([kept] { kept->playAnimationLoop("magic", true); }),
        MoveToStep::create(1.0f, aside),
        DelayStep::create(1.0f),
        MoveToStep::create(0.5f, end),
        CallStep::create([kept] { kept->stopAnimation("magic"); }),
    }));
}
