#pragma once

// The navigation screens' answers to what the toolkit waits for: the pause
// menu panel, the default parental gate and the edition's home screen of the
// layer base, and the hero that walks on the loading layer. The launch
// installs them before the first scene runs.
class ToolkitAnswers {
public:
    static void install();
};
