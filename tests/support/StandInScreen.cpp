/*
 * Builds a bare scene around one layer that reports whatever class name the caller passes, so code
 * that looks up the layer by tag 8888 and asks for className() gets that answer without a real
 * screen behind it.
 */
#include "StandInScreen.h"

#include "engine/Scene.h"
#include "ui/TessavonLayerBase.h"

namespace {

class StandInLayer : public TessavonLayerBase {
public:
    static StandInLayer* create(const std::string& className) {
        auto* layer = makeAutoreleased<StandInLayer>();
        if (layer != nullptr) layer->className_ = className;
        return layer;
    }
    std::string className() const override { return className_; }

private:
    std::string className_;
};

}  // namespace

Scene* StandInScreen::scene(const std::string& className, const std::string& name) {
    Scene* scene = Scene::create();
    StandInLayer* layer = StandInLayer::create(className);
    layer->setName(name);
    scene->addChild(layer, 1, 8888);
    return scene;
}
