#include "engine/Scene.h"

#include "engine/SceneDirector.h"

Scene* Scene::create() { return makeAutoreleased<Scene>(); }

bool Scene::init() {
    if (!SceneNode::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(PointF(0.5f, 0.5f));
    setContentSize(SceneDirector::getInstance()->getWinSize());
    return true;
}
