/*
 * Keeps a light listed with the nearest Scene above it: entering walks up the parents to find that
 * scene, and leaving or destruction takes the light off again.
 */
#include "engine/PointLight.h"

#include <cstdio>

#include "engine/Scene.h"

PointLight* PointLight::create(const ColorRgb& color, float intensity) {
    return makeAutoreleased<PointLight>(color, intensity);
}

bool PointLight::init(const ColorRgb& color, float intensity) {
    if (!SceneNode::init()) return false;
    setColor(color);
    intensity_ = intensity;
    return true;
}

// `scene_` is still set here only when no `onExit` has followed the listing.
PointLight::~PointLight() {
    if (scene_ != nullptr) scene_->removeLight(this);
}

void PointLight::onEnter() {
    SceneNode::onEnter();
    for (SceneNode* n = getParent(); n != nullptr; n = n->getParent()) {
        if (auto* scene = dynamic_cast<Scene*>(n)) {
            scene_ = scene;
            scene_->addLight(this);
            return;
        }
    }
}

void PointLight::onExit() {
    SceneNode::onExit();
    if (scene_ != nullptr) scene_->removeLight(this);
    // Cleared so that the destructor or a second exit does not remove the light again.
    scene_ = nullptr;
}

std::string PointLight::describe() const {
    char text[96];
    const ColorRgb& c = getColor();
    std::snprintf(text, sizeof text, "light=(%d,%d,%d) intensity=%g", c.r, c.g, c.b, static_cast<double>(intensity_));
    return text;
}
