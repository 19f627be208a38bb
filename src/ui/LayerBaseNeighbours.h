#pragma once
#include <functional>

#include "engine/RefCounted.h"

class BaseParentalGateScene;
class Scene;
class SceneNode;
class TessavonLayerBase;

// What the layer base asks of the subsystems built on top of the toolkit:
// the pause panel of the navigation screens, the story's restart, the home
// screen of the application strategy, the board's report of an abandoned
// play and the default parental gate. Each of those subsystems installs its
// answer when it starts; a step whose answer is missing is logged and left
// out. Engine thread only.
class LayerBaseNeighbours {
public:
    // The six member-function selectors the pause panel calls on its target.
    struct PauseMenuSelectors {
        SelectorObject resume = nullptr;
        SelectorObject quit = nullptr;
        SelectorObject restart = nullptr;
        SelectorObject sound = nullptr;
        SelectorObject music = nullptr;
        SelectorObject hints = nullptr;
    };

    // A new panel set up as the pause menu (panel mode 0), or null.
    using PauseMenuBuilder = std::function<SceneNode*(const PauseMenuSelectors& selectors, RefCounted* target,
                                                      int panelMode)>;
    // Starts the learner's current scene of the story again.
    using LevelRestarter = std::function<void()>;
    // A new scene holding the edition's home screen, or null.
    using HomeSceneBuilder = std::function<Scene*()>;
    // Reports the abandoned play of the board whose controls layer quits.
    using AbandonedPlayReporter = std::function<void(TessavonLayerBase* controlsLayer)>;
    // A new gate, not yet set up, or null.
    using ParentalGateBuilder = std::function<BaseParentalGateScene*()>;

    static void setPauseMenuBuilder(PauseMenuBuilder builder);
    static void setLevelRestarter(LevelRestarter restarter);
    static void setHomeSceneBuilder(HomeSceneBuilder builder);
    static void setAbandonedPlayReporter(AbandonedPlayReporter reporter);
    static void setParentalGateBuilder(ParentalGateBuilder builder);

    static SceneNode* buildPauseMenu(const PauseMenuSelectors& selectors, RefCounted* target, int panelMode);
    static void restartLevel();
    static Scene* buildHomeScene();
    static void reportAbandonedPlay(TessavonLayerBase* controlsLayer);
    static BaseParentalGateScene* buildDefaultParentalGate();

    // Test hook: every answer uninstalled.
    static void reset();
};
