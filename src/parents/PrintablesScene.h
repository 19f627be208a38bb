#pragma once
#include <string>

#include "ui/TessavonLayerBase.h"

class Button;
class Scene;

// The printables page on a screen of its own: the page (tag 98766) over the
// lower nine tenths of a white window, a title above it ("Quazzle
// Activities", or "More Math Games" when only games are listed) and a close
// button that pops the scene once, at the start of its first touch.
class PrintablesScene : public TessavonLayerBase {
public:
    static constexpr int kLayerTag = -888;
    static constexpr int kPageTag = 98766;
    static constexpr int kCloseButtonZ = 1011;
    static constexpr const char* kCloseButtonName = "closeButton";
    static constexpr const char* kTitleName = "title";

    static Scene* scene(bool appsOnly);
    static PrintablesScene* create();

    void onEnter() override;
    std::string className() const override { return "PrintablesScene"; }

    bool getAppsOnly() const { return appsOnly_; }
    void setAppsOnly(bool appsOnly) { appsOnly_ = appsOnly; }

    void createPrintablesLayer();
    void createCloseButton();
    void createTitle();
    void onCloseClicked(RefCounted* sender, int touchType);

    bool init() override;
    PrintablesScene() = default;

private:
    bool appsOnly_ = false;
};
