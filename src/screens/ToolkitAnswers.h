#pragma once

// The navigation screens' answers to what the layers below them wait for:
// the pause menu panel, the default parental gate and the edition's home
// screen of the layer base, the hero that walks on the loading layer, and
// the screens the story controller opens (a level's loading scene, the world
// map, the planets map). The launch installs them before the first scene
// runs.
class ToolkitAnswers {
public:
    static void install();
};
