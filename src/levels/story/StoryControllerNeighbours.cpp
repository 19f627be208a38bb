/*
 * Stores one callback for each kind of screen and calls it when the story controller asks for that
 * screen. Setting a builder replaces the earlier one, and the three build functions share one
 * helper that handles a missing builder, so the controller gets a null scene instead of a failed
 * call.
 */
#include "levels/story/StoryControllerNeighbours.h"

#include "app/CLSLOG.h"

namespace {

struct Builders {
    StoryControllerNeighbours::SceneBuilder loading;
    StoryControllerNeighbours::SceneBuilder map;
    StoryControllerNeighbours::SceneBuilder planets;
};

Builders& builders() {
    static Builders* installed = new Builders();  // outlives every static user
    return *installed;
}

Scene* build(const StoryControllerNeighbours::SceneBuilder& builder, const char* what, const std::string& name) {
    // Calling an empty std::function would throw std::bad_function_call, hence this check. The
    // text in `what` serves only the log.
    if (!builder) {
        CLSLOG("StoryController: no %s is installed to open \"%s\"", what, name.c_str());
        return nullptr;
    }
    return builder(name);
}

}  // namespace

void StoryControllerNeighbours::setLevelLoadingSceneBuilder(SceneBuilder builder) {
    builders().loading = std::move(builder);
}
void StoryControllerNeighbours::setMapSceneBuilder(SceneBuilder builder) { builders().map = std::move(builder); }
void StoryControllerNeighbours::setPlanetsSceneBuilder(SceneBuilder builder) {
    builders().planets = std::move(builder);
}

Scene* StoryControllerNeighbours::buildLevelLoadingScene(const std::string& levelName) {
    return build(builders().loading, "level loading screen", levelName);
}
Scene* StoryControllerNeighbours::buildMapScene(const std::string& name) {
    return build(builders().map, "world map", name);
}
Scene* StoryControllerNeighbours::buildPlanetsScene(const std::string& name) {
    return build(builders().planets, "planets map", name);
}

// Assigning a fresh Builders empties all three callbacks in place; references to the shared object
// stay valid.
void StoryControllerNeighbours::reset() { builders() = Builders(); }
