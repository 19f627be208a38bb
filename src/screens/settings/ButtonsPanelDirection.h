#pragma once

// Where a panel button goes, mostly relative to a reference button R; "h" is
// a button's height on screen. W and H are the window's width and height.
enum ButtonsPanelDirection : int {
    kButtonsPanelAboveCentre = 0,  // (W/2, H/2 + h of the button itself)
    kButtonsPanelLeftOf = 1,       // (R.x - (h of R + W/5), R.y)
    kButtonsPanelRightOf = 2,      // (R.x + (h of R + W/5), R.y)
    kButtonsPanelBelowCentre = 3,  // (R.x, H/2 - h of R)
    kButtonsPanelCentre = 4,       // (W/2, H/2)
    kButtonsPanelBelowLeft = 5,    // (W/2 - h of R - W/10, H/2 - h of R)
    kButtonsPanelBelowRight = 6,   // (W/2 + h of R + W/10, H/2 - h of R)
};
