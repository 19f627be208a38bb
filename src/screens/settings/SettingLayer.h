#pragma once
#include <string>

#include "ui/TessavonLayerBase.h"

class Scene;

// The story home's settings screen: an empty layer under a home-mode button
// panel (Music, Sound, Exit). Exit leaves the scene.
class SettingLayer : public TessavonLayerBase {
public:
    static constexpr int kPanelTag = 9000;
    static constexpr int kPanelZ = 1000;

    static Scene* scene();
    static SettingLayer* create();

    using TessavonLayerBase::onQuitClicked;
    // The bleep, the director resumed, the scene popped when another is under it.
    virtual void onQuitClicked(RefCounted* sender);
    // Leaves the panel, then this app's rating page behind the parental gate.
    virtual void onRateUsClicked(RefCounted* sender);
    virtual void removeButtonsPanel();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    std::string className() const override { return "SettingLayer"; }

    // The panel of `onEnter`.
    void loadSettingButtons();

    SettingLayer() = default;
};
