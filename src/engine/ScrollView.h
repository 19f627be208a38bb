#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/SceneNode.h"

class Touch;
class TouchListener;

// A window onto a larger inner container that the player drags. The scroll
// view's content size is the window; its children live in the inner
// container (adding, the tag and name lookups, the children list and
// removal all act there). The inner container's position is its lower-left
// corner in the view: horizontally from 0 (left edge shown) down to
// view width - inner width, vertically from view height - inner height (top
// edge shown) up to 0. Resizing the inner container keeps its top edge.
//
// Touches: while touch is enabled, the view and its ancestors are visible,
// and a touch begins inside the view, the view claims it (scene-graph
// order: a button inside it answers first); dragging moves the inner
// container along the scroll direction. Without bounce it stops at the
// edges; with bounce it follows the finger past them and springs back over
// 0.3 s on release. Every move raises a SCROLLING event, the end of an
// automatic scroll AUTOSCROLL_ENDED. A touch that ends within 10 points of
// where it began is also a click. A touch that a node inside claimed (a
// switch, a button) becomes the view's drag once it has moved more than 10
// points along the scroll direction: the node hears "cancelled", so a drag
// that scrolls never presses what it began on. The view clips: a touch
// outside its window reaches nothing inside it.
class ScrollView : public SceneNode {
public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
    enum class TouchEventType { BEGAN = 0, MOVED = 1, ENDED = 2, CANCELED = 3 };
    enum class EventType { SCROLLING, AUTOSCROLL_ENDED };
    using TouchCallback = std::function<void(ScrollView*, TouchEventType)>;
    using ScrollCallback = std::function<void(ScrollView*, EventType)>;
    using ClickCallback = std::function<void(ScrollView*)>;

    static constexpr float kClickSlop = 10.0f;
    static constexpr float kBounceBackSeconds = 0.3f;

    static ScrollView* create();
    bool init() override;

    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }

    // ---- the inner container
    SceneNode* getInnerContainer() const;
    void setInnerContainerSize(const SizeF& size);
    const SizeF& getInnerContainerSize() const;
    void setInnerContainerPosition(const PointF& position);  // raises SCROLLING when it moves
    const PointF& getInnerContainerPosition() const;

    // ---- look and feel
    void setBackgroundColor(const ColorRgb& color);
    bool hasBackgroundColor() const { return hasBackground_; }
    const ColorRgb& getBackgroundColor() const { return background_; }
    void setBounceEnabled(bool enabled) { bounce_ = enabled; }
    bool isBounceEnabled() const { return bounce_; }
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setScrollBarEnabled(bool enabled) { scrollBar_ = enabled; }
    bool isScrollBarEnabled() const { return scrollBar_; }

    // ---- listeners (replaceable; an empty function removes one)
    void setTouchListener(TouchCallback callback) { touchCallback_ = std::move(callback); }
    void setScrollListener(ScrollCallback callback) { scrollCallback_ = std::move(callback); }
    void setClickListener(ClickCallback callback) { clickCallback_ = std::move(callback); }
    // Where the claimed touch began, last moved and ended (GL points of the scene).
    const PointF& getTouchBeganPosition() const { return touchBegan_; }
    const PointF& getTouchMovePosition() const { return touchMoved_; }
    const PointF& getTouchEndPosition() const { return touchEnded_; }

    // ---- automatic scrolling; 0 % is the left or the top edge. Eased
    // scrolls slow down towards their end. 0 s moves at once.
    void scrollToPercentHorizontal(float percent, float seconds, bool eased);
    void scrollToPercentVertical(float percent, float seconds, bool eased);
    void jumpToPercentHorizontal(float percent) { scrollToPercentHorizontal(percent, 0.0f, false); }
    void jumpToPercentVertical(float percent) { scrollToPercentVertical(percent, 0.0f, false); }
    bool isAutoScrolling() const { return autoScrolling_; }

    // ---- children go to the inner container
    // (Through a SceneNode pointer the lookups see the container itself.)
    using SceneNode::addChild;
    void addChild(SceneNode* child, int localZOrder) override;
    void removeChild(SceneNode* child, bool cleanup = true) override;
    void removeAllChildren(bool cleanup = true) override;
    SceneNode* getChildByTag(int tag) const;
    SceneNode* getChildByName(const std::string& name) const;
    template <class T>
    T* getChildByTagAs(int tag) const { return dynamic_cast<T*>(getChildByTag(tag)); }
    void removeChildByTag(int tag, bool cleanup = true);
    const std::vector<SceneNode*>& getChildren() const;
    std::size_t getChildrenCount() const;

    void setContentSize(const SizeF& size) override;
    bool clipsChildren() const override { return true; }
    void onEnter() override;
    void update(float dt) override;
    std::string describe() const override;

    ScrollView() = default;
    ~ScrollView() override;

private:
    bool onTouchBegan(Touch* touch);
    bool takesOverDrag(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded(Touch* touch, bool cancelled);
    void fireTouch(TouchEventType type);
    void fireScroll(EventType type);
    // Where the container may stand: x in [minX, 0], y in [minY, 0].
    float minX() const;
    float minY() const;
    PointF clamped(const PointF& p) const;
    bool canScrollHorizontally() const;
    bool canScrollVertically() const;
    void startAutoScroll(const PointF& target, float seconds, bool eased);

    SceneNode* inner_ = nullptr;  // the base node's only child
    Direction direction_ = Direction::VERTICAL;
    bool hasBackground_ = false;
    ColorRgb background_;
    bool bounce_ = false;
    bool touchEnabled_ = true;
    bool scrollBar_ = true;

    TouchListener* listener_ = nullptr;  // retained
    TouchCallback touchCallback_;
    ScrollCallback scrollCallback_;
    ClickCallback clickCallback_;
    PointF touchBegan_, touchMoved_, touchEnded_;
    bool dragging_ = false;

    bool autoScrolling_ = false;
    bool autoEased_ = false;
    float autoElapsed_ = 0.0f;
    float autoSeconds_ = 0.0f;
    PointF autoFrom_, autoTo_;
};
