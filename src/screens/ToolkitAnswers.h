#pragma once

// The navigation screens' answers to what the layer base waits for: the
// pause menu panel and the default parental gate. The launch installs them
// before the first scene runs.
class ToolkitAnswers {
public:
    static void install();
};
