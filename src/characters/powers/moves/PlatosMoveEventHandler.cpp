/*
 * Extends the target walk so that the character vanishes into one portal and comes out of another.
 * setDestinationValue plans the path between the portals, adds the first and last cells around it
 * and opens both portals; the inherited walk then takes the cells one by one. buildJumpAction
 * decides from the character's direction and visibility whether a step enters, passes unseen or
 * leaves. onReachedDestination fades the portals out, also when the bad character is about to be
 * swapped.
 */
#include "characters/powers/moves/PlatosMoveEventHandler.h"

#include "app/RefVec2.h"
#include "board/GameController.h"
#include "board/grid/LandGrid.h"
#include "board/pathfinding/PathFindingNode.h"
#include "characters/events/EventContext.h"
#include "characters/events/TessavonEvent.h"
#include "engine/RefArray.h"
#include "engine/SceneNode.h"
#include "engine/actions/Actions.h"

PlatosMoveEventHandler* PlatosMoveEventHandler::create() { return makeAutoreleased<PlatosMoveEventHandler>(); }

PlatosMoveEventHandler::~PlatosMoveEventHandler() {
    if (inputPortal_) inputPortal_->release();
    if (outputPortal_) outputPortal_->release();
}

bool PlatosMoveEventHandler::init() {
    if (!MoveTowardsTargetEventHandler::init()) return false;
    addApplicableEvent(kBeforeBadCharacterSwap);
    return true;
}

void PlatosMoveEventHandler::applyOnEventWithContext(TessavonEvent* event, EventContext* context) {
    if (event != nullptr && event->getType() == kBeforeBadCharacterSwap) {
        // The null event means no target is told of an arrival; what remains is the closing of the
        // portals.
        onReachedDestination(nullptr);
        return;
    }
    MoveTowardsTargetEventHandler::applyOnEventWithContext(event, context);
}

float PlatosMoveEventHandler::getJumpTime(TessavonEvent*) {
    Character* character = getCharacter();
    const Direction direction = character != nullptr ? character->getDirection() : kDirectionNone;
    return direction == kDirectionRight || direction == kDirectionLeft ? 1.0f : kJumpTime;
}

ActionStep* PlatosMoveEventHandler::buildJumpAction(TessavonEvent* event, EventContext* context) {
    Character* character = getCharacter();
    if (character == nullptr) return nullptr;
    const Direction direction = character->getDirection();
    // Portals are entered and left sideways, so other directions keep the inherited step, even
    // while the character is hidden.
    if (direction != kDirectionRight && direction != kDirectionLeft) {
        return MoveTowardsTargetEventHandler::buildJumpAction(event, context);
    }
    ActionStep* glide = buildGlide(kJumpTime);
    SceneNode* root = character->getRootNode();
    if (root == nullptr) return glide;
    // Visibility is the state of the trip: a visible character is going in, a hidden one is under
    // way or coming out. The scale is saved before it shrinks to 0, since the way out restores it.
    if (character->isVisible()) {
        // Into the input portal.
        savedScale_ = root->getScale();
        return ParallelStep::create(
            {glide, SequenceStep::create({DelayStep::create(0.1f), ScaleToStep::create(0.1f, 0.0f), HideStep::create()})});
    }
    auto* cell = event != nullptr ? dynamic_cast<RefVec2*>(event->getData()) : nullptr;
    if (cell != nullptr && cell->getPosition() == getDestination()) {
        // Out of the output portal.
        return ParallelStep::create({glide, SequenceStep::create({ShowStep::create(), DelayStep::create(0.1f),
                                                                  ScaleToStep::create(0.2f, savedScale_)})});
    }
    // Hidden and not yet at the destination: the character glides on unseen.
    return glide;
}

void PlatosMoveEventHandler::setDestinationValue(const PointF& destination, const PointF& from, bool compute,
                                                 EventContext* context, TessavonEvent* event) {
    // Stores the destination without planning, because the search has to run between the portals
    // and not from the character's own cell.
    MoveTowardsTargetEventHandler::setDestinationValue(destination, from, false, context, event);
    if (!compute) return;
    // Each portal opens one column towards the middle of the board.
    const PointF start = convertToLayerFromLevelPosn(context, from);
    // A start in column 2 puts the portal in column 3, and a start in column 3 puts it in column
    // 2. The choice is made in layer columns, hence the conversions there and back.
    const PointF input =
        convertToLevelFromLayerPosn(context, PointF(start.x < 3 ? start.x + 1 : start.x - 1, start.y));
    const PointF output = convertToLevelFromLayerPosn(
        context, PointF(destination.x < 3 ? destination.x + 1 : destination.x - 1, destination.y));
    computeShortestPath(input, output, context, event);
    RefArray* path = getShortestPath();
    // Without a path between the portals an empty list stands in, so the trip is still the input
    // cell followed by the destination.
    if (path == nullptr) {
        setShortestPath(RefArray::create());
        path = getShortestPath();
    }
    path->insert(PathFindingNode::createWithPosition(input), 0);
    path->append(PathFindingNode::createWithPosition(getDestination()));
    // The new portal is built while the field still names the old one, which lets
    // addPortalPortalTypeWithContext take that one off the scene.
    setInputPortal(addInputPortalWithContext(input, context));
    setOutputPortal(addOutputPortalWithContext(output, context));
}

Portal* PlatosMoveEventHandler::addInputPortalWithContext(const PointF& cell, EventContext* context) {
    return addPortalPortalTypeWithContext(cell, kInputPortal, context);
}

Portal* PlatosMoveEventHandler::addOutputPortalWithContext(const PointF& cell, EventContext* context) {
    return addPortalPortalTypeWithContext(cell, kOutputPortal, context);
}

Portal* PlatosMoveEventHandler::addPortalPortalTypeWithContext(const PointF& cell, PortalType type,
                                                               EventContext* context) {
    LandGrid* land = context != nullptr ? context->getLand() : nullptr;
    GameController* scene = context != nullptr ? context->getScene() : nullptr;
    Portal* portal = Portal::create();
    if (portal == nullptr || land == nullptr) return portal;
    portal->initPortal(type);
    portal->setPosition(land->grid2ContentPoint(cell.x, cell.y));
    SceneNode* root = portal->getRootNode();
    const float height = root != nullptr ? root->getBoundingBox().size.height : 0.0f;
    // Scales the portal to a sixth of the window's height: a window of 600 and a portal of 50 give
    // 600 / 6 / 50 = 2. The height check avoids dividing by zero.
    if (root != nullptr && height > 0.0f) root->setScale(getSzWin().height / 6.0f / height);
    if (scene != nullptr && scene->getParent() != nullptr) portal->addToParentZ(scene->getParent(), 10);
    // A trip that replaces open portals takes the old ones away.
    Portal* replaced = type == kInputPortal ? inputPortal_ : outputPortal_;
    if (replaced != nullptr) replaced->removeFromParentAndCleanup();
    return portal;
}

void PlatosMoveEventHandler::onReachedDestination(TessavonEvent* event) {
    MoveTowardsTargetEventHandler::onReachedDestination(event);
    closePortal(inputPortal_);
    closePortal(outputPortal_);
}

void PlatosMoveEventHandler::closePortal(Portal* portal) {
    if (portal == nullptr) return;
    RefPtr<PlatosMoveEventHandler> self(this);
    RefPtr<Portal> kept(portal);
    portal->runAction(SequenceStep::create({FadeOutStep::create(2.0f), HideStep::create(), CallStep::create([self, kept]() {
        // A new trip may have put another portal in the field during the 2 s fade, so the field is
        // cleared only if it still holds this one. The kept reference lets the portal outlive that
        // clearing until it is removed.
        if (self->inputPortal_ == kept.get()) self->setInputPortal(nullptr);
        if (self->outputPortal_ == kept.get()) self->setOutputPortal(nullptr);
        kept->removeFromParentAndCleanup();
    })}));
}
