#pragma once
#include <string>

#include "ui/TessavonLayerBase.h"

class Scene;

// The privacy policy as an embedded web page under its title, left by the
// hand button; offline, an alert instead of the page.
class PrivacyPolicyLayer : public TessavonLayerBase {
public:
    static constexpr int kLayerTag = 8888;

    static Scene* scene();
    static PrivacyPolicyLayer* create();

    void onEnter() override;
    std::string className() const override { return "PrivacyPolicyLayer"; }
    bool touchBeganWithEvent(Touch* touch, InputEvent* event) override;

    PrivacyPolicyLayer() = default;
};
