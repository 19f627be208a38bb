#pragma once

// The story's answers to what the layers around it wait for: the restart of
// the toolkit's pause menu, the navigation screens' moves through the story
// (the home's play button, a tapped planet, a world map's level, a result's
// next level or replay) and the controls layer's forward button over a story
// scene. The launch installs them before the first scene runs.
class StoryAnswers {
public:
    static void install();
};
