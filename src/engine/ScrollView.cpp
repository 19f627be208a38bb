/*
 * Shows part of an inner node through a fixed window and moves that node by touch drags, direct
 * calls or a timed scroll run from `update`. Drags and timed scrolls both set the position through
 * `setInnerContainerPosition`, which raises SCROLLING. `dragging_` decides whether moves and ends
 * of a touch count, and `autoScrolling_` whether a frame moves anything. `init` has to succeed
 * before the view is used, because nearly everything here works on the `inner_` it creates.
 */
#include "engine/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/EventDispatcher.h"
#include "engine/SceneDirector.h"
#include "engine/Touch.h"
#include "engine/TouchListener.h"

ScrollView* ScrollView::create() { return makeAutoreleased<ScrollView>(); }

ScrollView::~ScrollView() {
    // The callbacks set in `init` capture a bare `this`, so the listener must not outlive the view
    // with them.
    TouchListener::drop(listener_);
}

bool ScrollView::init() {
    if (!SceneNode::init()) return false;
    inner_ = SceneNode::create();
    if (inner_ == nullptr) return false;
    // The base version is named on purpose: this class's own `addChild` forwards to `inner_` and
    // would add the container to itself.
    SceneNode::addChild(inner_, 0);
    listener_ = TouchListener::create();
    listener_->retain();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* t, InputEvent*) { return onTouchBegan(t); };
    listener_->onTouchMoved = [this](Touch* t, InputEvent*) { onTouchMoved(t); };
    listener_->onTouchEnded = [this](Touch* t, InputEvent*) { onTouchEnded(t, false); };
    listener_->onTouchCancelled = [this](Touch* t, InputEvent*) { onTouchEnded(t, true); };
    listener_->onTouchMovedOverDescendant = [this](Touch* t, InputEvent*) { return takesOverDrag(t); };
    SceneDirector::getInstance()->getEventDispatcher()->addListenerForNode(listener_, this);
    return true;
}

void ScrollView::onEnter() {
    SceneNode::onEnter();
    // A node loses its update entry when it is cleaned up, so a scroll still in progress is
    // scheduled again and goes on from `autoElapsed_`.
    if (autoScrolling_) scheduleUpdate();
}

// ---------------------------------------------------------------- container

SceneNode* ScrollView::getInnerContainer() const { return inner_; }

void ScrollView::setContentSize(const SizeF& size) {
    SceneNode::setContentSize(size);
    // Until `init` has made the container, a size only reaches the base node.
    if (inner_ == nullptr) return;
    // The container is never smaller than the window.
    SizeF innerSize = inner_->getContentSize();
    // Called even when the container keeps its size, since a new window changes the allowed range.
    // With a container 300 high at y = -200, growing the window from 100 to 150 raises the lowest
    // y to -150, and the position is clamped to that.
    setInnerContainerSize(SizeF(std::max(innerSize.width, size.width), std::max(innerSize.height, size.height)));
}

void ScrollView::setInnerContainerSize(const SizeF& size) {
    const SizeF& view = getContentSize();
    SizeF wanted(std::max(size.width, view.width), std::max(size.height, view.height));
    SizeF old = inner_->getContentSize();
    PointF p = inner_->getPosition();
    // Must come before `clamped`, which reads the container's new size through `minX` and `minY`.
    inner_->setContentSize(wanted);
    // The top edge stays where it was.
    p.y -= wanted.height - old.height;
    // In a window 100 high, growing from 100 to 300 at y = 0 gives y = -200, so the top edge is
    // still at 100. The position is set directly, so a resize raises no SCROLLING.
    inner_->setPosition(clamped(p));
}

const SizeF& ScrollView::getInnerContainerSize() const { return inner_->getContentSize(); }

const PointF& ScrollView::getInnerContainerPosition() const { return inner_->getPosition(); }

// Does not clamp: a bouncing drag has to pass the edges, so callers that want the limits apply
// `clamped` first.
void ScrollView::setInnerContainerPosition(const PointF& position) {
    if (position == inner_->getPosition()) return;
    inner_->setPosition(position);
    fireScroll(EventType::SCROLLING);
}

// A view 320 wide over a container 800 wide gives -480. The cap at 0 leaves 0 as the only allowed
// position if the container is smaller than the view.
float ScrollView::minX() const { return std::min(0.0f, getContentSize().width - inner_->getContentSize().width); }
float ScrollView::minY() const { return std::min(0.0f, getContentSize().height - inner_->getContentSize().height); }

PointF ScrollView::clamped(const PointF& p) const {
    return PointF(std::min(std::max(p.x, minX()), 0.0f), std::min(std::max(p.y, minY()), 0.0f));
}

bool ScrollView::canScrollHorizontally() const {
    return direction_ == Direction::HORIZONTAL || direction_ == Direction::BOTH;
}
bool ScrollView::canScrollVertically() const {
    return direction_ == Direction::VERTICAL || direction_ == Direction::BOTH;
}

void ScrollView::setBackgroundColor(const ColorRgb& color) {
    hasBackground_ = true;
    background_ = color;
}

void ScrollView::setTouchEnabled(bool enabled) {
    touchEnabled_ = enabled;
    // With the flag cleared, `onTouchMoved` and `onTouchEnded` return at once, so the rest of that
    // touch raises no event and no click.
    if (!enabled) dragging_ = false;
}

// ---------------------------------------------------------------- children

void ScrollView::addChild(SceneNode* child, int localZOrder) { inner_->addChild(child, localZOrder); }

void ScrollView::removeChild(SceneNode* child, bool cleanup) {
    if (child == inner_) return;  // the container stays
    inner_->removeChild(child, cleanup);
}

void ScrollView::removeAllChildren(bool cleanup) { inner_->removeAllChildren(cleanup); }

SceneNode* ScrollView::getChildByTag(int tag) const { return inner_->getChildByTag(tag); }

SceneNode* ScrollView::getChildByName(const std::string& name) const { return inner_->getChildByName(name); }

void ScrollView::removeChildByTag(int tag, bool cleanup) { inner_->removeChildByTag(tag, cleanup); }

const std::vector<SceneNode*>& ScrollView::getChildren() const { return inner_->getChildren(); }

std::size_t ScrollView::getChildrenCount() const { return inner_->getChildrenCount(); }

// ---------------------------------------------------------------- touches

void ScrollView::fireTouch(TouchEventType type) {
    if (touchCallback_) {
        TouchCallback call = touchCallback_;  // may replace itself
        call(this, type);
    }
}

void ScrollView::fireScroll(EventType type) {
    if (scrollCallback_) {
        // Called through a copy, as in `fireTouch`: a listener that sets a new one would otherwise
        // destroy the function it is running in.
        ScrollCallback call = scrollCallback_;
        call(this, type);
    }
}

bool ScrollView::onTouchBegan(Touch* touch) {
    if (!touchEnabled_ || !isVisibleUpToRoot()) return false;
    const SizeF& size = getContentSize();
    if (!RectF(0.0f, 0.0f, size.width, size.height).containsPoint(toNodeSpace(touch->getLocation()))) return false;
    // A listener may release the view, so this reference keeps it alive until the method returns.
    RefPtr<ScrollView> keep(this);
    // Only the flag changes here; the next `update` sees it and removes its own schedule entry.
    autoScrolling_ = false;  // a finger stops an automatic scroll
    dragging_ = true;
    touchBegan_ = touchMoved_ = touch->getLocation();
    fireTouch(TouchEventType::BEGAN);
    return true;
}

// Decides whether a touch claimed by a node inside becomes a drag. For a vertical view, a move of
// (3, 12) counts as 12 and takes over, while (12, 3) counts as 3 and does not. Direction NONE
// yields 0 and so never takes over.
bool ScrollView::takesOverDrag(Touch* touch) {
    if (!touchEnabled_) return false;
    const SizeF& size = getContentSize();
    const PointF start = toNodeSpace(touch->getStartLocation());
    if (!RectF(0.0f, 0.0f, size.width, size.height).containsPoint(start)) return false;
    const PointF moved = toNodeSpace(touch->getLocation()) - start;
    const float along = direction_ == Direction::VERTICAL     ? std::fabs(moved.y)
                        : direction_ == Direction::HORIZONTAL ? std::fabs(moved.x)
                        : direction_ == Direction::BOTH       ? std::sqrt(moved.x * moved.x + moved.y * moved.y)
                                                              : 0.0f;
    if (along <= kClickSlop) return false;
    // The drag counts from where the finger went down, so the content follows it from there.
    RefPtr<ScrollView> keep(this);
    autoScrolling_ = false;
    dragging_ = true;
    touchBegan_ = touchMoved_ = touch->getStartLocation();
    fireTouch(TouchEventType::BEGAN);
    return true;
}

void ScrollView::onTouchMoved(Touch* touch) {
    if (!dragging_) return;
    RefPtr<ScrollView> keep(this);
    // Both points are converted before subtracting, so the difference is in the view's own
    // coordinates, as the container's position is, even if the view is scaled.
    PointF previous = toNodeSpace(touchMoved_);
    touchMoved_ = touch->getLocation();
    PointF now = toNodeSpace(touchMoved_);
    PointF p = inner_->getPosition();
    if (canScrollHorizontally()) p.x += now.x - previous.x;
    if (canScrollVertically()) p.y += now.y - previous.y;
    if (!bounce_) p = clamped(p);
    setInnerContainerPosition(p);
    fireTouch(TouchEventType::MOVED);
}

// The spring back starts before the listener is told, so a scroll the listener starts replaces it.
// A click comes last, after ENDED.
void ScrollView::onTouchEnded(Touch* touch, bool cancelled) {
    if (!dragging_) return;
    RefPtr<ScrollView> keep(this);
    dragging_ = false;
    touchEnded_ = touch->getLocation();
    PointF back = clamped(inner_->getPosition());
    if (back != inner_->getPosition()) startAutoScroll(back, kBounceBackSeconds, true);
    fireTouch(cancelled ? TouchEventType::CANCELED : TouchEventType::ENDED);
    const SizeF& size = getContentSize();
    bool inside = RectF(0.0f, 0.0f, size.width, size.height).containsPoint(toNodeSpace(touchEnded_));
    PointF moved = touchEnded_ - touchBegan_;
    // The limit itself still counts: ending (6, 8) away is a distance of 10 and a click, whereas
    // `takesOverDrag` needs more than 10.
    if (!cancelled && inside && std::sqrt(moved.x * moved.x + moved.y * moved.y) <= kClickSlop && clickCallback_) {
        ClickCallback call = clickCallback_;
        call(this);
    }
}

// ---------------------------------------------------------------- automatic scrolling

void ScrollView::scrollToPercentHorizontal(float percent, float seconds, bool eased) {
    float p = std::min(std::max(percent, 0.0f), 100.0f) / 100.0f;
    // With `minX` at -480, 25 % gives x = -120; y stays as it is.
    startAutoScroll(PointF(minX() * p, inner_->getPositionY()), seconds, eased);
}

void ScrollView::scrollToPercentVertical(float percent, float seconds, bool eased) {
    float p = std::min(std::max(percent, 0.0f), 100.0f) / 100.0f;
    // Reversed because the top edge shows at `minY`: with `minY` at -200, 0 % gives -200, 25 %
    // gives -150 and 100 % gives 0.
    startAutoScroll(PointF(inner_->getPositionX(), minY() * (1.0f - p)), seconds, eased);
}

void ScrollView::startAutoScroll(const PointF& target, float seconds, bool eased) {
    // Written as a negation so that NaN also moves at once; `update` can then divide by
    // `autoSeconds_`, which is above 0.
    if (!(seconds > 0.0f)) {
        autoScrolling_ = false;
        setInnerContainerPosition(target);
        fireScroll(EventType::AUTOSCROLL_ENDED);
        return;
    }
    autoScrolling_ = true;
    autoEased_ = eased;
    autoElapsed_ = 0.0f;
    autoSeconds_ = seconds;
    // Starts from the current position, so a new scroll takes over smoothly from one still
    // running.
    autoFrom_ = inner_->getPosition();
    autoTo_ = target;
    scheduleUpdate();
}

void ScrollView::update(float dt) {
    if (!autoScrolling_) {
        unscheduleUpdate();
        return;
    }
    RefPtr<ScrollView> keep(this);
    autoElapsed_ += dt;
    float t = std::min(autoElapsed_ / autoSeconds_, 1.0f);
    // A quarter sine wave maps 0 to 0 and 1 to 1; half the time already covers about 71 % of the
    // way.
    if (autoEased_) t = std::sin(t * 1.57079632679f);  // fast at first, slowing down
    PointF p(autoFrom_.x + (autoTo_.x - autoFrom_.x) * t, autoFrom_.y + (autoTo_.y - autoFrom_.y) * t);
    // Lands exactly on the target, without rounding error from the interpolation.
    if (autoElapsed_ >= autoSeconds_) p = autoTo_;
    setInnerContainerPosition(p);
    // Both values are read again because a SCROLLING listener may have stopped the scroll or
    // started another, which resets `autoElapsed_` to 0 and must not be ended here.
    if (autoElapsed_ >= autoSeconds_ && autoScrolling_) {
        autoScrolling_ = false;
        // Unscheduled before the event, so that a scroll started by the listener keeps its update.
        unscheduleUpdate();
        fireScroll(EventType::AUTOSCROLL_ENDED);
    }
}

std::string ScrollView::describe() const {
    const char* dir = direction_ == Direction::HORIZONTAL ? "horizontal"
                      : direction_ == Direction::VERTICAL ? "vertical"
                      : direction_ == Direction::BOTH     ? "both"
                                                          : "none";
    char inner[96];
    // A float printed with %g takes at most 12 characters, as in -1.17549e-38, so four of them and
    // the fixed text fit the buffer.
    std::snprintf(inner, sizeof inner, " inner=(%g,%g) at (%g,%g)", static_cast<double>(getInnerContainerSize().width),
                  static_cast<double>(getInnerContainerSize().height),
                  static_cast<double>(getInnerContainerPosition().x),
                  static_cast<double>(getInnerContainerPosition().y));
    return std::string("direction=") + dir + inner;
}
