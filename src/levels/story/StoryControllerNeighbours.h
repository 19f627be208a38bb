#pragma once
#include <functional>
#include <string>

class Scene;

// The screens the story controller opens that the navigation screens build:
// the loading screen of a designed level, the world map and the planets
// map. The screens install their builders when they start; a scene whose
// builder is missing is logged and left out (null, so nothing is pushed).
// Engine thread only.
class StoryControllerNeighbours {
public:
    // A new scene, not yet pushed, named by the argument; or null.
    using SceneBuilder = std::function<Scene*(const std::string& name)>;

    // `LoadingScene::scene`: builds and starts the designed level of that name.
    static void setLevelLoadingSceneBuilder(SceneBuilder builder);
    // `MapScene::scene`: the world map.
    static void setMapSceneBuilder(SceneBuilder builder);
    // `PlanetsLayer::scene`: the planets map ("ShowWorldsToChooseScene" opens the choice of worlds).
    static void setPlanetsSceneBuilder(SceneBuilder builder);

    static Scene* buildLevelLoadingScene(const std::string& levelName);
    static Scene* buildMapScene(const std::string& name);
    static Scene* buildPlanetsScene(const std::string& name);

    // Test hook: every builder uninstalled.
    static void reset();
};
