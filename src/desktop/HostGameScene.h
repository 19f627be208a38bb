#pragma once

class Scene;

// Where the host puts the game it was asked for (a board, a level): over the
// home the launch showed, as a home's button pushes a game on a device. A
// game alone in the stack would have nothing to go back to, and what it
// pushes in its turn (a restart, the story's next scene) would cover it
// instead of taking its place.
class HostGameScene {
public:
    // Over the home; in place of what the launch put over the home (a new
    // learner's review), so that leaving the game goes home. With an empty
    // stack, the scene runs.
    static void showOverTheHome(Scene* scene);

    HostGameScene() = delete;
};
