/*
 * Plans a path and walks it as a chain of single base moves. A kMoveTo stores the destination and
 * fills shortestPath_; moveTowardsDestination takes the first cell off it and starts a move, and
 * the kAfterStep of that move comes back through raiseEvent to take the next. The path finder
 * calls back into this object while it searches, using fields that computeShortestPath sets just
 * before. Before a hero's step, beforeStep also moves candies between layers.
 */
#include "characters/powers/moves/MoveTowardsTargetEventHandler.h"

#include "app/RefVec2.h"
#include "app/TessavonUtil.h"
#include "board/GameController.h"
#include "board/GameLevelLayer.h"
#include "board/grid/LandGrid.h"
#include "board/pathfinding/PathFinding.h"
#include "board/pathfinding/PathFindingHeuristic.h"
#include "board/pathfinding/PathFindingNode.h"
#include "characters/SkeletonCharacter.h"
#include "characters/consumables/BaseConsumable.h"
#include "characters/events/EventContext.h"
#include "characters/events/TessavonEvent.h"
#include "engine/RefArray.h"
#include "levels/GameScene.h"

MoveTowardsTargetEventHandler* MoveTowardsTargetEventHandler::create() {
    return makeAutoreleased<MoveTowardsTargetEventHandler>();
}

MoveTowardsTargetEventHandler::~MoveTowardsTargetEventHandler() {
    if (shortestPath_) shortestPath_->release();
}

bool MoveTowardsTargetEventHandler::init() {
    if (!MoveEventHandler::init()) return false;
    for (EventType type : {kMoveTo, kShotFinished, kHaltMove, kStopAfterStep}) addApplicableEvent(type);
    setRange(getMax());
    return true;
}

void MoveTowardsTargetEventHandler::setShortestPath(RefArray* path) { assignRetained(shortestPath_, path); }

void MoveTowardsTargetEventHandler::applyOnEventWithContext(TessavonEvent* event, EventContext* context) {
    if (event == nullptr) return;
    Character* character = getCharacter();
    // During a step the new path is planned from the cell being stepped onto, not from where the
    // character is now, so that it joins on when the step ends.
    const PointF from = getIsMoving() ? intermediateStep_ : getGridPositionWithContext(character, context);
    switch (event->getType()) {
        case kHaltMove:
            releaseCurrentJump();
            setIsMoving(false);
            // The destination becomes the cell of the current step and no path is computed. The
            // cells left in shortestPath_ stay there until a new plan replaces them.
            setDestinationValue(intermediateStep_, from, false, context, event);
            break;
        case kStopAfterStep:
            // With the step's own cell as destination, the coming kAfterStep finds the character
            // already there and ends the walk with kMoveEnded, although cells may be left in the
            // path.
            setDestinationValue(intermediateStep_, from, false, context, event);
            break;
        case kShotFinished:
            releaseCurrentJump();
            setIsMoving(false);
            moveTowardsDestination(event, context);
            break;
        case kMoveTo: {
            auto* target = dynamic_cast<RefVec2*>(event->getData());
            if (target == nullptr) return;
            // Stored before the checks below, because a step under way picks up the new
            // destination and path from these fields when it ends.
            setDestinationValue(target->getPosition(), from, true, context, event);
            // The step under way goes on; its kAfterStep follows the new path.
            if (getIsMoving()) return;
            if (character != nullptr && character->getIsAttacking()) {
                // No step carries the walk on while the attack runs: the
                // request is refused as a move the character cannot make, so
                // whoever asked for it hears the walk is over.
                raiseEvent(kMoveEnded, event, context);
                return;
            }
            moveTowardsDestination(event, context);
            break;
        }
        default:
            break;
    }
}

void MoveTowardsTargetEventHandler::setDestinationValue(const PointF& destination, const PointF& from, bool compute,
                                                        EventContext* context, TessavonEvent* event) {
    // The request comes in layer cells, while the walk compares and plans in level cells.
    destination_ = convertToLevelFromLayerPosn(context, destination);
    if (compute) computeShortestPath(from, destination_, context, event);
}

void MoveTowardsTargetEventHandler::computeShortestPath(const PointF& from, const PointF& to, EventContext* context,
                                                        TessavonEvent*) {
    PathFinding* finder = PathFinding::create();
    finder->setDelegate(this);
    finder->setHeuristic(PathFindingHeuristic::manhattanHeuristic());
    // Needed by nodeIsPassable, which the search calls back. It is cleared again after the search,
    // and without it nodeIsPassable answers false for every cell.
    scene_ = context != nullptr ? context->getScene() : nullptr;
    SkeletonCharacter* bad = context != nullptr ? context->getBadCharacter() : nullptr;
    // The bad character must not avoid itself: its own surroundings would carry the penalty.
    avoidBad_ = bad != nullptr && static_cast<Character*>(bad) != getCharacter();
    LandGrid* land = context != nullptr ? context->getLand() : nullptr;
    if (bad != nullptr && land != nullptr) {
        badCell_ = land->content2GridCoord(bad->getPosition());
        attackReach_ = bad->getAttackRadius();
    } else {
        badCell_ = PointF();
        attackReach_ = PointF();
    }
    setShortestPath(finder->findPathFromTo(from, to));
    scene_ = nullptr;
}

bool MoveTowardsTargetEventHandler::nodeIsPassable(PathFindingNode* node) {
    // A missing node, a missing scene and a cell without land all block the path.
    return node != nullptr && scene_ != nullptr && scene_->isTouchOnLand(node->getPoint());
}

RefArray* MoveTowardsTargetEventHandler::neighborsFor(PathFindingNode* node) {
    const PointF cell = node != nullptr ? node->getPoint() : PointF();
    // No diagonals and no bounds: cells without land are not passable.
    return RefArray::createWith({PathFindingNode::createWithPosition(PointF(cell.x - 1, cell.y)),
                                 PathFindingNode::createWithPosition(PointF(cell.x + 1, cell.y)),
                                 PathFindingNode::createWithPosition(PointF(cell.x, cell.y - 1)),
                                 PathFindingNode::createWithPosition(PointF(cell.x, cell.y + 1))});
}

int MoveTowardsTargetEventHandler::getHeuristicCorrectionFactorTo(PathFindingNode* node, PathFindingNode* target) {
    if (!avoidBad_) return 0;
    TessavonUtil* util = TessavonUtil::getSharedInstance();
    const bool nodeInReach = node != nullptr && util->isPointWithinAttackRadius(badCell_, attackReach_, node->getPoint());
    const bool targetInReach =
        target != nullptr && util->isPointWithinAttackRadius(badCell_, attackReach_, target->getPoint());
    // The penalty is not added up: with both cells within reach it is 20, not 40. A null node
    // counts as out of reach.
    return nodeInReach || targetInReach ? kAvoidPenalty : 0;
}

// For a path of (2,1), (3,1) with destination (3,1), the first call moves to (2,1), the call from
// its kAfterStep moves to (3,1), and the third finds the destination reached and raises
// kMoveEnded.
void MoveTowardsTargetEventHandler::moveTowardsDestination(TessavonEvent* event, EventContext* context) {
    Character* character = getCharacter();
    if (event == nullptr || character == nullptr) return;
    // Arrival has to be tested before the empty path: after the last step the path is empty too,
    // and the walk would stop without raising kMoveEnded.
    if (getGridPositionWithContext(character, context) == destination_) {
        if (character->getIsRunning() || character->getIsMoving()) character->stopRunning();
        onReachedDestination(event);
        raiseEvent(kMoveEnded, event, context);
        return;
    }
    if (character->getIsVictimOfOpponentsPower()) return;  // a later event resumes the walk
    if (shortestPath_ == nullptr || shortestPath_->empty()) {
        character->stopRunning();
        return;
    }
    // The reference is taken before the removal, as the array may hold the last one.
    RefPtr<PathFindingNode> next(shortestPath_->atAs<PathFindingNode>(0));
    shortestPath_->removeAt(0);
    if (!next) return;
    intermediateStep_ = next->getPoint();
    // The same event travels through the whole walk, its data rewritten for each step. The final
    // goal is therefore kept in destination_, and beforeStep compares the two to recognise the
    // last step.
    event->setData(RefVec2::create(intermediateStep_));
    move(event, context);
}

void MoveTowardsTargetEventHandler::onReachedDestination(TessavonEvent* event) {
    if (event != nullptr && event->getTarget() != nullptr) event->getTarget()->onReachedDestination();
}

void MoveTowardsTargetEventHandler::raiseEvent(EventType type, TessavonEvent* event, EventContext* context) {
    // The base class finishes with the completed step before the next one starts.
    MoveEventHandler::raiseEvent(type, event, context);
    if (type == kAfterStep) moveTowardsDestination(event, context);
}

void MoveTowardsTargetEventHandler::beforeStep(TessavonEvent* event, EventContext* context) {
    Character* character = getCharacter();
    if (character == nullptr || !character->getIsHero()) return;
    moveCandiesForStep(event, context);
}

void MoveTowardsTargetEventHandler::moveCandiesForStep(TessavonEvent* event, EventContext* context) {
    Character* hero = getCharacter();
    GameController* scene = context != nullptr ? context->getScene() : nullptr;
    SceneNode* root = hero != nullptr ? hero->getRootNode() : nullptr;
    SceneNode* heroParent = root != nullptr ? root->getParent() : nullptr;
    if (scene == nullptr || heroParent == nullptr || event == nullptr) return;
    RefPtr<BaseConsumable> candy(
        scene->findTileForLocation(static_cast<int>(destination_.x), static_cast<int>(destination_.y)));

    // At most one candy is up at a time, found again by its name. It goes back before a new one is
    // lifted, so the name stays unambiguous.
    if (auto* lifted = dynamic_cast<BaseConsumable*>(heroParent->getChildByName(kCopiedCandy))) {
        // Keeps the candy alive between leaving one parent and joining the next.
        RefPtr<BaseConsumable> kept(lifted);
        const PointF icon = lifted->getIconPosition();
        GameLevelLayer* layer = scene->getCurrentLayerForPosition(icon);
        auto* layerNode = dynamic_cast<SceneNode*>(layer);
        lifted->removeFromParent(false);
        if (layerNode != nullptr) {
            lifted->setPosition(scene->getContentPtFromLevelToLayer(icon, layer->getLayerIndex()));
            layerNode->addChild(lifted, kCandyZ);
        }
    }

    auto* step = dynamic_cast<RefVec2*>(event->getData());
    // With destination (3,1), the step onto (2,1) stops here and the step onto (3,1) goes on to
    // lift the candy.
    if (step == nullptr || step->getPosition() != destination_ || !candy) return;
    if (dynamic_cast<GameScene*>(candy->getParent()) != nullptr) return;
    if (!candy->getSelected() || !candy->isVisible()) return;
    hero->onAboutToConsumeConsumable();
    // The icon is in its own layer's coordinates: that layer's index lifts it.
    const PointF icon = candy->getIconPosition();
    auto* layer = dynamic_cast<GameLevelLayer*>(candy->getParent());
    // Worked out while the candy still has its parent, because the layer index is read from it.
    const PointF levelPoint = scene->getContentPtFromLayerToLevel(icon, layer != nullptr ? layer->getLayerIndex() : 0);
    candy->removeFromParent(false);
    candy->setPosition(levelPoint);
    heroParent->addChild(candy.get(), kCandyZ, kCopiedCandy);
}
