#pragma once
#include "engine/SceneNode.h"

class BoxedString;
class RefArray;

// A row of titled buttons of which exactly one (the first, at the start) is
// highlighted. A click highlights the clicked one alone and posts the
// caller's notification with a BoxedInteger of its position counted from 1.
// The notification name is let go when the control leaves the scene graph.
class SegmentedControl : public SceneNode {
public:
    static SegmentedControl* create();
    ~SegmentedControl() override;

    void onEnter() override;
    void onExit() override;

    virtual BoxedString* getNotification() const { return notification_; }
    virtual void setNotification(BoxedString* notification);
    // Buttons tagged first tag + index, `spacing` points apart.
    virtual bool initWithViewWithOffsetWithGrade(const PointF& position, RefArray* titles, BoxedString* normalImage,
                                                 BoxedString* highlightedImage, int firstTag,
                                                 BoxedString* notification, int spacing);
    // Window height / 10.
    virtual float getHeight() const;
    virtual float getWidth() const { return width_; }

    int getSelectedIndex() const { return selectedIndex_; }

    SegmentedControl() = default;

private:
    void onSegmentClicked(SceneNode* button, int count, int firstTag);

    SizeF windowSize_;
    PointF position_;
    int selectedIndex_ = 0;
    float width_ = 0.0f;
    BoxedString* notification_ = nullptr;  // retained
};
