#pragma once
#include "engine/Button.h"

class BoxedString;
class TextLabel;

// An image button that carries a value of its caller, draws a second, framed
// image button with a centred outlined title inside itself, and can show a
// small delete button that hands this button to a target.
//
// Calling order: `create`, place it, `setBackgroundFrame`, then
// `setBackgroundImageForState`, `setLocalUserData`, and the delete button
// when wanted. The callback target is not retained.
class CustomUIButton : public Button {
public:
    static CustomUIButton* create(BoxedString* imageName);
    ~CustomUIButton() override;

    bool init() override;
    virtual RefCounted* getLocalUserData() const { return localUserData_; }
    // Setting the value it already holds changes nothing.
    virtual void setLocalUserData(RefCounted* data);
    virtual RefCounted* getCallBackTarget() const { return callBackTarget_; }
    virtual void setCallBackTarget(RefCounted* target) { callBackTarget_ = target; }
    virtual SelectorObject getCallBackSelector() const { return callBackSelector_; }
    virtual void setCallBackSelector(SelectorObject selector) { callBackSelector_ = selector; }
    virtual RectF getBackgroundFrame() const { return backgroundFrame_; }
    virtual void setBackgroundFrame(const RectF& frame) { backgroundFrame_ = frame; }
    // A close button of a twentieth of the window's width at (1.5 size, 1.5 size).
    virtual void addDeleteButtonWithCallBackTargetWithCallBackSelectorSize(RefCounted* target,
                                                                           SelectorObject selector, float size);
    virtual bool init(BoxedString* imageName);

    // The inner button, placed at the frame's origin and as wide as the frame;
    // a title wider than it shrinks to its width.
    void setBackgroundImageForState(BoxedString* imageName, BoxedString* title, BoxedString* fontFile, int fontSize,
                                    ClickCallback callback);
    // min(frame width x 0.9 / (characters x font size), 1).
    float computeLabelScale(TextLabel* label, int fontSize);
    // Plays the bleep and calls the target with this button, when there is one.
    void deleteClicked(RefCounted* sender);

    CustomUIButton() = default;

private:
    RefCounted* localUserData_ = nullptr;  // retained
    RefCounted* callBackTarget_ = nullptr;
    SelectorObject callBackSelector_ = nullptr;
    RectF backgroundFrame_;
};
