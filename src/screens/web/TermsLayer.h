#pragma once
#include <string>

#include "ui/TessavonLayerBase.h"

class Scene;

// The terms of use as an embedded web page under its title, left by the hand
// button; offline, an alert instead of the page.
class TermsLayer : public TessavonLayerBase {
public:
    static constexpr int kLayerTag = 8888;

    static Scene* scene();
    static TermsLayer* create();

    void onEnter() override;
    std::string className() const override { return "TermsLayer"; }
    bool touchBeganWithEvent(Touch* touch, InputEvent* event) override;

    TermsLayer() = default;
};
