/*
 * Lets layer code reach five app-level services through functions installed at run time, so this
 * code needs none of their headers. Setters fill one shared `Answers`, and each call looks up its
 * slot and either forwards to it or logs and gives up. Installation must therefore come before
 * first use, and callers that expect an object must accept null.
 */
#include "ui/LayerBaseNeighbours.h"

#include "app/CLSLOG.h"

namespace {

// A slot that was never filled tests false, which is how the calls below tell that nothing is
// installed.
struct Answers {
    LayerBaseNeighbours::PauseMenuBuilder pauseMenu;
    LayerBaseNeighbours::LevelRestarter restarter;
    LayerBaseNeighbours::HomeSceneBuilder home;
    LayerBaseNeighbours::AbandonedPlayReporter abandonedPlay;
    LayerBaseNeighbours::ParentalGateBuilder gate;
};

Answers& answers() {
    // Made on first use and never deleted, so static objects may still call in while the program
    // shuts down.
    static Answers* installed = new Answers();  // outlives every static user
    return *installed;
}

}  // namespace

// Setting again replaces the earlier builder, and setting an empty one uninstalls it.
void LayerBaseNeighbours::setPauseMenuBuilder(PauseMenuBuilder builder) { answers().pauseMenu = std::move(builder); }
void LayerBaseNeighbours::setLevelRestarter(LevelRestarter restarter) { answers().restarter = std::move(restarter); }
void LayerBaseNeighbours::setHomeSceneBuilder(HomeSceneBuilder builder) { answers().home = std::move(builder); }
void LayerBaseNeighbours::setAbandonedPlayReporter(AbandonedPlayReporter reporter) {
    answers().abandonedPlay = std::move(reporter);
}
void LayerBaseNeighbours::setParentalGateBuilder(ParentalGateBuilder builder) { answers().gate = std::move(builder); }

SceneNode* LayerBaseNeighbours::buildPauseMenu(const PauseMenuSelectors& selectors, RefCounted* target,
                                               int panelMode) {
    if (!answers().pauseMenu) {
        CLSLOG("No pause menu panel is installed");
        return nullptr;
    }
    return answers().pauseMenu(selectors, target, panelMode);
}

void LayerBaseNeighbours::restartLevel() {
    if (!answers().restarter) {
        CLSLOG("No story controller is installed to restart the level");
        return;
    }
    answers().restarter();
}

Scene* LayerBaseNeighbours::buildHomeScene() {
    if (!answers().home) {
        CLSLOG("No home screen is installed");
        return nullptr;
    }
    return answers().home();
}

// The layer is handed on untouched; with no reporter installed the play simply goes unreported.
void LayerBaseNeighbours::reportAbandonedPlay(TessavonLayerBase* controlsLayer) {
    if (!answers().abandonedPlay) {
        CLSLOG("No board is installed to report the abandoned play");
        return;
    }
    answers().abandonedPlay(controlsLayer);
}

BaseParentalGateScene* LayerBaseNeighbours::buildDefaultParentalGate() {
    if (!answers().gate) {
        CLSLOG("No default parental gate is installed");
        return nullptr;
    }
    return answers().gate();
}

// Assigning a fresh set empties all five slots at once, and calls then log again until new
// functions are installed.
void LayerBaseNeighbours::reset() { answers() = Answers(); }
