#pragma once

// What a button panel is shown for.
enum ButtonsPanelMode : int {
    kButtonsPanelPauseMenu = 0,
    kButtonsPanelHomeSettings = 1,
};
