#include "screens/ToolkitAnswers.h"

#include "screens/gate/NumericParentalGateScene.h"
#include "screens/settings/ButtonsPanelScene.h"
#include "services/ServerSettings.h"
#include "ui/LayerBaseNeighbours.h"

void ToolkitAnswers::install() {
    LayerBaseNeighbours::setPauseMenuBuilder(
        [](const LayerBaseNeighbours::PauseMenuSelectors& selectors, RefCounted* target, int panelMode) -> SceneNode* {
            ButtonsPanelScene* panel = ButtonsPanelScene::create();
            if (panel == nullptr) return nullptr;
            panel->setupForPauseMenu(selectors.resume, selectors.quit, selectors.restart, selectors.sound,
                                     selectors.music, selectors.hints, target,
                                     static_cast<ButtonsPanelMode>(panelMode));
            return panel;
        });
    LayerBaseNeighbours::setParentalGateBuilder(
        []() -> BaseParentalGateScene* { return ServerSettings::sharedInstance()->buildDefaultParentalGate(); });
}
