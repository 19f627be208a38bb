/*
 * Sizes a scene to the window and keeps its lights in the order they were added, each listed once.
 */
#include "engine/Scene.h"

#include "engine/SceneDirector.h"

Scene* Scene::create() { return makeAutoreleased<Scene>(); }

bool Scene::init() {
    if (!SceneNode::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(PointF(0.5f, 0.5f));
    // Read once, at creation: a later change of the design size does not resize this scene.
    setContentSize(SceneDirector::getInstance()->getWinSize());
    return true;
}

void Scene::addLight(PointLight* light) {
    for (PointLight* l : lights_) {
        if (l == light) return;
    }
    lights_.push_back(light);
}

void Scene::removeLight(PointLight* light) {
    for (auto it = lights_.begin(); it != lights_.end(); ++it) {
        if (*it == light) {
            lights_.erase(it);
            return;
        }
    }
}
