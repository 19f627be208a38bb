#pragma once

// A page that holds platform controls (the e-mail field) it must hide,
// show or drop when something covers it or it is taken away.
class EmailCapture {
public:
    virtual ~EmailCapture() = default;
    virtual void onShowNativeControls() = 0;
    virtual void removeUIViewControls() = 0;
    virtual void onHideNativeControls() = 0;
};
