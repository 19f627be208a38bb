/*
 * Gives a layer the window's size once, in init, with a centred anchor that doesn't shift it.
 */
#include "engine/Layer.h"

#include "engine/SceneDirector.h"

Layer* Layer::create() { return makeAutoreleased<Layer>(); }

bool Layer::init() {
    if (!SceneNode::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(PointF(0.5f, 0.5f));
    setContentSize(SceneDirector::getInstance()->getWinSize());
    return true;
}
