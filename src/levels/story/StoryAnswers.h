#pragma once

// The story's answers to what the layers below it wait for: the restart of
// the toolkit's pause menu and the result layers' next level (the story
// controller's `onStartNextLevel`), the result layers' replay of a scene,
// and the controls layer's forward button over a story scene. The launch
// installs them before the first scene runs.
class StoryAnswers {
public:
    static void install();
};
