/*
 * Builds the diamond figure and, each time it is added to a parent, creates a fire in that same
 * parent one layer below it.
 */
#include "characters/figures/DiamondFire.h"

#include "app/CLSLOG.h"
#include "board/NodeInterface.h"
#include "characters/particles/FireParticles.h"
#include "engine/BoxedString.h"
#include "engine/ParticleSystem.h"
#include "engine/SceneNode.h"

DiamondFire* DiamondFire::create() { return makeAutoreleased<DiamondFire>(); }

DiamondFire::~DiamondFire() { CLSLOG("I have been removed now"); }

bool DiamondFire::initCharacter() {
    setName(BoxedString::create("diamond_fire"));
    onAfterInit(false);
    return true;
}

BoxedString* DiamondFire::className() { return BoxedString::create("DiamondFire"); }

void DiamondFire::addToParentZ(SceneNode* parent, int z) {
    SkeletonCharacter::addToParentZ(parent, z);
    SceneNode* root = getRootNode();
    // The base call has run by now; without a parent or a root node there is nowhere to place a
    // fire.
    if (parent == nullptr || root == nullptr) return;
    const PointF at = getPosition();
    // A diamond at (100, 50) with a box 80 high and z 5 gets its fire at (100, 90) and z 4.
    ParticleSystem* fire =
        FireParticles::createInPositionZ(parent, PointF(at.x, at.y + root->getBoundingBox().size.height / 2.0f), z - 1);
    if (fire == nullptr) return;
    // The fire is made in the parent, not under the root, so scale and rotation are copied across,
    // once.
    fire->setScaleX(root->getScaleX());
    fire->setScaleY(root->getScaleY());
    fire->setRotation(root->getRotation());
}

// A parent that is not a scene node turns into null in the cast and gets no fire.
void DiamondFire::addToParentZ(NodeInterface* parent, int z) { addToParentZ(dynamic_cast<SceneNode*>(parent), z); }
