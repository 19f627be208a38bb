#pragma once
#include <vector>

#include "engine/SceneNode.h"

class PointLight;

// The root of a node tree the director shows. Its content size is the window
// size and it is placed by its lower-left corner. It lists the point lights
// that stand in it (see PointLight), not retained.
class Scene : public SceneNode {
public:
    static Scene* create();
    bool init() override;

    const std::vector<PointLight*>& getLights() const { return lights_; }

    Scene() = default;

private:
    friend class PointLight;
    void addLight(PointLight* light);
    void removeLight(PointLight* light);

    std::vector<PointLight*> lights_;
};
