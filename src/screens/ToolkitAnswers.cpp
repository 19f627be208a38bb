/*
 * Connects the concrete screens to the callback registries that other layers call, so those layers
 * need not include the screen classes. One call to install fills LayerBaseNeighbours,
 * ScreenNeighbours and StoryControllerNeighbours. The lambdas capture nothing: each builds its
 * screen or asks a shared instance when it is called, not at installation.
 */
#include "screens/ToolkitAnswers.h"

#include "app/AppStrategy.h"
#include "app/AppStrategyFactory.h"
#include "characters/heroes/Doze.h"
#include "engine/BoxedString.h"
#include "engine/SkeletonAnimator.h"
#include "levels/story/StoryControllerNeighbours.h"
#include "screens/ScreenNeighbours.h"
#include "screens/gate/NumericParentalGateScene.h"
#include "screens/loading/LoadingScene.h"
#include "screens/map/MapScene.h"
#include "screens/planets/PlanetsLayer.h"
#include "screens/settings/ButtonsPanelScene.h"
#include "services/ServerSettings.h"
#include "ui/LayerBaseNeighbours.h"

void ToolkitAnswers::install() {
    LayerBaseNeighbours::setPauseMenuBuilder(
        [](const LayerBaseNeighbours::PauseMenuSelectors& selectors, RefCounted* target, int panelMode) -> SceneNode* {
            ButtonsPanelScene* panel = ButtonsPanelScene::create();
            if (panel == nullptr) return nullptr;
            // The panel mode crosses the registry as a plain int and regains its enum type only
            // here, so the caller must pass a valid ButtonsPanelMode value.
            panel->setupForPauseMenu(selectors.resume, selectors.quit, selectors.restart, selectors.sound,
                                     selectors.music, selectors.hints, target,
                                     static_cast<ButtonsPanelMode>(panelMode));
            return panel;
        });
    LayerBaseNeighbours::setParentalGateBuilder(
        []() -> BaseParentalGateScene* { return ServerSettings::sharedInstance()->buildDefaultParentalGate(); });
    LayerBaseNeighbours::setHomeSceneBuilder(
        []() -> Scene* { return AppStrategyFactory::sharedInstance()->getAppStrategy()->getHomeScreen(); });
    ScreenNeighbours::setLoadingHero(
        [](float height) -> SkeletonCharacter* {
            Doze* doze = Doze::create();
            // A hero that fails to initialise is reported as null, and the loading screen then
            // goes without one.
            if (doze == nullptr || !doze->initCharacter(4)) return nullptr;
            if (SkeletonAnimator* node = doze->getCharacterNode()) {
                // The factor multiplies the present scale because the measured height already
                // includes it: 200 points shown at scale 0.5 with 100 wanted gives 0.5 * 100 / 200
                // = 0.25. Both axes take the same factor, which keeps the proportions; a height of
                // zero is left unscaled to avoid dividing by it.
                const float shown = node->getBoundingBox().size.height;
                if (shown > 0) node->setScale(node->getScaleX() * height / shown, node->getScaleY() * height / shown);
            }
            doze->onAboutToMoveSideways();
            return doze;
        },
        [](SkeletonCharacter* hero) {
            // The registry only knows SkeletonCharacter, so the cast finds the Doze again; any
            // other hero is ignored.
            if (auto* doze = dynamic_cast<Doze*>(hero)) doze->stopMovingSideways();
        });
    StoryControllerNeighbours::setLevelLoadingSceneBuilder(
        [](const std::string& levelName) { return LoadingScene::scene(BoxedString::create(levelName)); });
    StoryControllerNeighbours::setMapSceneBuilder(
        [](const std::string& name) { return MapScene::scene(BoxedString::create(name)); });
    StoryControllerNeighbours::setPlanetsSceneBuilder(
        [](const std::string& name) { return PlanetsLayer::scene(BoxedString::create(name)); });
}
