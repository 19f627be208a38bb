/*
 * Maintains a tree of retained children and passes entry, exit and cleanup from a node down to its
 * descendants. Children are kept sorted by z and then by arrival, an order that insertion and
 * re-sorting preserve and that `visit` depends on. Displayed opacity and color are pushed down the
 * tree when something changes, while transforms are worked out up the parent chain on each
 * request. Actions, timers and listeners live in the director's services, and the node's own
 * counts and flags let it skip those services when it has nothing there.
 */
#include "engine/SceneNode.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/ActionRunner.h"
#include "engine/ActionStep.h"
#include "engine/EngineAssert.h"
#include "engine/EngineThread.h"
#include "engine/EventDispatcher.h"
#include "engine/FrameGuard.h"
#include "engine/SceneDirector.h"
#include "engine/Scheduler.h"
#include "engine/TypeNames.h"

namespace {
// Shared by all nodes and raised on each insertion, so siblings with equal z have distinct numbers
// to sort by.
std::uint64_t nextOrderOfArrival = 1;
const float kPi = 3.14159265358979f;

// Scales one 0 to 255 value by another, where 255 leaves it unchanged. The division drops the
// fraction: 128 by 128 is 16384 / 255, which gives 64.
std::uint8_t multiply(std::uint8_t value, std::uint8_t by) {
    return static_cast<std::uint8_t>(static_cast<unsigned>(value) * by / 255u);
}
}  // namespace

SceneNode::SceneNode() { ENGINE_THREAD_ONLY(); }

SceneNode* SceneNode::create() { return makeAutoreleased<SceneNode>(); }

bool SceneNode::init() { return true; }

SceneNode::~SceneNode() {
    SceneDirector* director = SceneDirector::getInstance();
    if (inActionRunner_ || !actions_.empty()) director->getActionRunner()->removeAllActionsFromTarget(this);
    if (timerCount_ > 0 || updateScheduled_) director->getScheduler()->unscheduleAllForTarget(this);
    if (listenerCount_ > 0) director->getEventDispatcher()->removeListenersForNode(this);
    std::vector<SceneNode*> children;
    // The list is emptied first, so code run by a child's cleanup or release cannot find siblings
    // through this dying node.
    children.swap(children_);
    for (SceneNode* child : children) {
        // Cleared before the child's cleanup and release, since a child that survives must not
        // keep a pointer to a destroyed parent.
        child->parent_ = nullptr;
        // A child that outlives its parent is detached for good, as removal
        // with cleanup would: that is where a widget lets go of an ancestor
        // it retains, a cycle that would otherwise keep a tree that was
        // built and never shown. A child that dies here needs none.
        if (child->getReferenceCount() > 1) {
            // An exception that escaped a destructor would end the process, so it is reported here
            // and the remaining children are still released.
            try {
                child->cleanup();
            } catch (...) {
                FrameGuard::reportCaughtException("the cleanup of a child left by its parent", child);
            }
        }
        child->release();
    }
    if (userObject_) userObject_->release();
}

// ---------------------------------------------------------------- life cycle

void SceneNode::onEnter() {
    // Indexes may shift when an entering child changes its siblings; start over then.
    for (std::size_t i = 0; i < children_.size(); ++i) {
        SceneNode* child = children_[i];
        // Makes starting over harmless: children that entered in an earlier round are passed by.
        if (child->running_) continue;
        // The child may be removed by its own `onEnter`; this reference keeps it alive until the
        // comparison below is done.
        child->retain();
        child->onEnter();
        bool moved = i >= children_.size() || children_[i] != child;
        child->release();
        // The largest index wraps to 0 when the loop increments it, so the scan resumes at the
        // first child.
        if (moved) i = static_cast<std::size_t>(-1);
    }
    // Set only after the children have entered. A child added meanwhile is not entered by
    // `addChild`, which sees this node as not running; the loop above picks it up instead.
    running_ = true;
    resume();
    if (onEnterCallback_) onEnterCallback_();
}

void SceneNode::onExit() {
    pause();
    // Cleared before the children exit, so a child added by an exit handler is not entered under a
    // node that is leaving.
    running_ = false;
    if (listenerCount_ > 0) SceneDirector::getInstance()->getEventDispatcher()->cancelClaimedTouches(this);
    for (std::size_t i = 0; i < children_.size(); ++i) {
        SceneNode* child = children_[i];
        if (!child->running_) continue;
        child->retain();
        child->onExit();
        bool moved = i >= children_.size() || children_[i] != child;
        child->release();
        // Same restart as in `onEnter`: the index wraps to 0, and children that have already
        // exited are skipped.
        if (moved) i = static_cast<std::size_t>(-1);
    }
    if (onExitCallback_) onExitCallback_();
}

// Drops the actions and timers of the whole subtree but leaves the children attached. It does not
// call `onExit`; callers that remove a running node do that first.
void SceneNode::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    for (std::size_t i = 0; i < children_.size(); ++i) {
        children_[i]->cleanup();
    }
}

void SceneNode::update(float) {}

// ---------------------------------------------------------------- children

void SceneNode::addChild(SceneNode* child) {
    if (!ENGINE_ASSERT(child != nullptr, "addChild: null child")) return;
    // Uses the z the child already carries, so a value set before it had a parent takes effect
    // here.
    addChild(child, child->localZOrder_);
}

void SceneNode::addChild(SceneNode* child, int localZOrder) {
    ENGINE_THREAD_ONLY();
    if (!ENGINE_ASSERT(child != nullptr, "addChild: null child")) return;
    if (!ENGINE_ASSERT(child->parent_ == nullptr, "addChild: the node already has a parent")) return;
    if (!ENGINE_ASSERT(child != this, "addChild: a node cannot be its own child")) return;
    // Order matters from here on. The reference comes before the list entry, the parent must be
    // set before the refreshes that read it, and entry comes last so that `onEnter` sees the child
    // placed, tinted and attached. Under a parent that is not running, the child waits for the
    // parent's own `onEnter`.
    child->retain();
    insertChild(child, localZOrder);
    child->setParent(this);
    child->refreshDisplayedOpacityFromParent();
    child->refreshDisplayedColorFromParent();
    if (running_ && !child->running_) child->onEnter();
}

void SceneNode::addChild(SceneNode* child, int localZOrder, int tag) {
    if (!ENGINE_ASSERT(child != nullptr, "addChild: null child")) return;
    // Checked here as well as in the call below, so a child refused for having a parent keeps its
    // old tag.
    if (!ENGINE_ASSERT(child->parent_ == nullptr, "addChild: the node already has a parent")) return;
    child->tag_ = tag;
    addChild(child, localZOrder);
}

void SceneNode::addChild(SceneNode* child, int localZOrder, const std::string& name) {
    if (!ENGINE_ASSERT(child != nullptr, "addChild: null child")) return;
    if (!ENGINE_ASSERT(child->parent_ == nullptr, "addChild: the node already has a parent")) return;
    child->name_ = name;
    addChild(child, localZOrder);
}

// Needs the list sorted by z already, since the place is found by binary search. With z values 0,
// 0, 5, a new child of z 0 goes to index 2, after its equals and before the 5.
void SceneNode::insertChild(SceneNode* child, int localZOrder) {
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = nextOrderOfArrival++;
    // The newest arrival goes after every child of the same or a lower z.
    auto place = std::upper_bound(children_.begin(), children_.end(), localZOrder,
                                  [](int z, const SceneNode* other) { return z < other->localZOrder_; });
    children_.insert(place, child);
}

// Moves a child whose z has already changed. Its arrival number stays the same, so it is ordered
// among equals by when it was added: if A came before B, raising A to 1 puts it after B, and
// setting it back to 0 puts it in front again.
void SceneNode::sortChildIntoPlace(SceneNode* child) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    // Taken out before the search, because the list with the child at its old place may not be
    // sorted by the new z.
    children_.erase(it);
    auto place = std::lower_bound(children_.begin(), children_.end(), child,
                                  [](const SceneNode* a, const SceneNode* b) {
                                      if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
                                      return a->orderOfArrival_ < b->orderOfArrival_;
                                  });
    children_.insert(place, child);
}

// Looks at direct children only. When several share a tag, the first in z and arrival order wins;
// null means there is none.
SceneNode* SceneNode::getChildByTag(int tag) const {
    for (SceneNode* child : children_) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

SceneNode* SceneNode::getChildByName(const std::string& name) const {
    for (SceneNode* child : children_) {
        if (child->name_ == name) return child;
    }
    return nullptr;
}

void SceneNode::setParent(SceneNode* parent) { parent_ = parent; }

void SceneNode::removeChild(SceneNode* child, bool cleanup) {
    ENGINE_THREAD_ONLY();
    // A node that belongs to another parent, or to none, is left alone.
    if (child == nullptr || child->parent_ != this) return;
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    detachChild(static_cast<std::size_t>(it - children_.begin()), cleanup);
}

void SceneNode::detachChild(std::size_t index, bool cleanup) {
    SceneNode* child = children_[index];
    // Keeps the child alive through its exit and cleanup handlers, which may drop the other
    // references to it.
    child->retain();
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    // Exit handlers may have changed the list.
    auto it = std::find(children_.begin(), children_.end(), child);
    // If a handler has already removed the child, that inner call gave back the parent's
    // reference, and only the one taken above remains to be released.
    if (it != children_.end()) {
        children_.erase(it);
        child->setParent(nullptr);
        child->refreshDisplayedOpacityFromParent();
        child->refreshDisplayedColorFromParent();
        child->release();  // the parent's reference
    }
    child->release();
}

void SceneNode::removeChildByTag(int tag, bool cleanup) {
    SceneNode* child = getChildByTag(tag);
    if (child) removeChild(child, cleanup);
}

void SceneNode::removeChildByName(const std::string& name, bool cleanup) {
    SceneNode* child = getChildByName(name);
    if (child) removeChild(child, cleanup);
}

// The parent may hold the last reference, so the node can be destroyed by the time this returns.
void SceneNode::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void SceneNode::removeAllChildren(bool cleanup) {
    ENGINE_THREAD_ONLY();
    std::vector<SceneNode*> old;
    // Taking the whole list away first means handlers cannot disturb the loop: a `removeChild`
    // call from one finds nothing to remove, and a child added by one lands in the fresh list and
    // stays.
    old.swap(children_);
    for (SceneNode* child : old) {
        if (child->running_) child->onExit();
        if (cleanup) child->cleanup();
        child->setParent(nullptr);
        child->refreshDisplayedOpacityFromParent();
        child->refreshDisplayedColorFromParent();
    }
    // Released in a second pass, so siblings are still alive while the others exit and clean up.
    for (SceneNode* child : old) child->release();
}

void SceneNode::setLocalZOrder(int localZOrder) {
    if (localZOrder_ == localZOrder) return;
    localZOrder_ = localZOrder;
    // Without a parent the value is only stored, and a later `addChild` places the node by it.
    if (parent_) parent_->sortChildIntoPlace(this);
}

void SceneNode::reorderChild(SceneNode* child, int localZOrder) {
    if (child && child->parent_ == this) child->setLocalZOrder(localZOrder);
}

void SceneNode::setUserObject(RefCounted* object) { assignRetained(userObject_, object); }

// ---------------------------------------------------------------- geometry

void SceneNode::setPosition(const PointF& position) { position_ = position; }

void SceneNode::setAnchorPoint(const PointF& anchor) { anchor_ = anchor; }

PointF SceneNode::getAnchorPointInPoints() const {
    return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
}

void SceneNode::setScale(float scale) {
    setScaleX(scale);
    setScaleY(scale);
}

void SceneNode::setScale(float scaleX, float scaleY) {
    setScaleX(scaleX);
    setScaleY(scaleY);
}

void SceneNode::setScaleX(float scaleX) { scaleX_ = scaleX; }

void SceneNode::setScaleY(float scaleY) { scaleY_ = scaleY; }

void SceneNode::setRotation(float degrees) { rotation_ = degrees; }

void SceneNode::setContentSize(const SizeF& size) { contentSize_ = size; }

// Scales and rotates around the anchor, then moves the anchor to the position. For a size of 100 x
// 50, anchor 0.5, scale 2 and position (200, 100), the anchor is (50, 25) and the offset is 200 -
// 2 * 50 = 100 and 100 - 2 * 25 = 50, so the lower-left corner lands at (100, 50) and the anchor
// at (200, 100).
AffineTransform SceneNode::getNodeToParentTransform() const {
    // Clockwise degrees are a negative mathematical angle.
    float radians = -rotation_ * kPi / 180.0f;
    float cosine = rotation_ == 0.0f ? 1.0f : std::cos(radians);
    float sine = rotation_ == 0.0f ? 0.0f : std::sin(radians);
    float a = cosine * scaleX_;
    float b = sine * scaleX_;
    float c = -sine * scaleY_;
    float d = cosine * scaleY_;
    PointF anchor = getAnchorPointInPoints();
    // With the anchor ignored, the position names the lower-left corner of the unscaled, unrotated
    // node; scale and rotation still turn around the anchor.
    PointF origin = ignoreAnchorForPosition_ ? position_ + anchor : position_;
    float tx = origin.x - (a * anchor.x + c * anchor.y);
    float ty = origin.y - (b * anchor.x + d * anchor.y);
    return AffineTransform::make(a, b, c, d, tx, ty);
}

AffineTransform SceneNode::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    for (const SceneNode* p = parent_; p != nullptr; p = p->parent_) {
        // The child's transform is applied first and the ancestor's after it, so the walk must go
        // outward from this node. Nothing is cached: the cost grows with the depth of the node.
        t = p->getNodeToParentTransform().after(t);
    }
    return t;
}

AffineTransform SceneNode::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }

// The box is in the parent's coordinates and covers this node's content size only, not children
// that reach beyond it.
RectF SceneNode::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect(RectF(0.0f, 0.0f, contentSize_.width, contentSize_.height));
}

PointF SceneNode::toNodeSpace(const PointF& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }

PointF SceneNode::toWorldSpace(const PointF& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

PointF SceneNode::toNodeSpaceAR(const PointF& worldPoint) const {
    // The anchor offset is in node units, so it is taken off after the conversion here and added
    // before it in `toWorldSpaceAR`.
    return toNodeSpace(worldPoint) - getAnchorPointInPoints();
}

PointF SceneNode::toWorldSpaceAR(const PointF& nodePoint) const {
    return toWorldSpace(nodePoint + getAnchorPointInPoints());
}

// ---------------------------------------------------------------- appearance

void SceneNode::setOpacity(std::uint8_t opacity) {
    opacity_ = opacity;
    refreshDisplayedOpacityFromParent();
}

void SceneNode::refreshDisplayedOpacityFromParent() {
    // A missing parent, or one that does not cascade, counts as fully opaque, so the node shows
    // its own opacity.
    std::uint8_t parentOpacity = (parent_ && parent_->cascadeOpacity_) ? parent_->displayedOpacity_ : 255;
    updateDisplayedOpacity(parentOpacity);
}

void SceneNode::updateDisplayedOpacity(std::uint8_t parentOpacity) {
    displayedOpacity_ = multiply(opacity_, parentOpacity);
    // Without cascading, the children do not depend on this value, so the walk down stops here.
    if (cascadeOpacity_) {
        for (SceneNode* child : children_) child->updateDisplayedOpacity(displayedOpacity_);
    }
}

void SceneNode::setCascadeOpacityEnabled(bool enabled) {
    if (cascadeOpacity_ == enabled) return;
    // The flag must change before the loop, since each child reads it back from its parent. This
    // node's own displayed opacity depends only on the node above and stays as it is.
    cascadeOpacity_ = enabled;
    for (SceneNode* child : children_) child->refreshDisplayedOpacityFromParent();
}

void SceneNode::setColor(const ColorRgb& color) {
    color_ = color;
    refreshDisplayedColorFromParent();
}

void SceneNode::refreshDisplayedColorFromParent() {
    ColorRgb parentColor = (parent_ && parent_->cascadeColor_) ? parent_->displayedColor_ : ColorRgb::WHITE;
    updateDisplayedColor(parentColor);
}

// Multiplies each channel separately, with white as the neutral parent: a red of 200 under a
// parent red of 128 shows as 25600 / 255, which gives 100.
void SceneNode::updateDisplayedColor(const ColorRgb& parentColor) {
    displayedColor_ = ColorRgb(multiply(color_.r, parentColor.r), multiply(color_.g, parentColor.g),
                               multiply(color_.b, parentColor.b));
    if (cascadeColor_) {
        for (SceneNode* child : children_) child->updateDisplayedColor(displayedColor_);
    }
}

void SceneNode::setCascadeColorEnabled(bool enabled) {
    if (cascadeColor_ == enabled) return;
    cascadeColor_ = enabled;
    for (SceneNode* child : children_) child->refreshDisplayedColorFromParent();
}

void SceneNode::setVisible(bool visible) { visible_ = visible; }

// Tests the node itself and its ancestors. It does not ask whether the root is a running scene, so
// a detached visible node also gives true.
bool SceneNode::isVisibleUpToRoot() const {
    for (const SceneNode* node = this; node != nullptr; node = node->parent_) {
        if (!node->visible_) return false;
    }
    return true;
}

// Starts at the parent, so the node's own clipping has no say. The point is converted into the
// space of each clipping ancestor, which lets a rotated or scaled one be tested against a plain
// rectangle.
bool SceneNode::isInsideClippingAncestors(const PointF& worldPoint) const {
    for (const SceneNode* up = parent_; up != nullptr; up = up->parent_) {
        if (!up->clipsChildren()) continue;
        const SizeF& size = up->getContentSize();
        if (!RectF(0.0f, 0.0f, size.width, size.height).containsPoint(up->toNodeSpace(worldPoint))) return false;
    }
    return true;
}

bool SceneNode::setDisplayFrameName(const std::string&) { return false; }

// ---------------------------------------------------------------- actions

ActionStep* SceneNode::runAction(ActionStep* action) {
    ENGINE_THREAD_ONLY();
    if (action == nullptr) return nullptr;
    SceneDirector::getInstance()->getActionRunner()->addAction(action, this);
    return action;
}

void SceneNode::stopAction(ActionStep* action) {
    if (action) SceneDirector::getInstance()->getActionRunner()->removeAction(action);
}

void SceneNode::stopActionByTag(int tag) { SceneDirector::getInstance()->getActionRunner()->removeActionByTag(tag, this); }

void SceneNode::stopAllActionsByTag(int tag) {
    SceneDirector::getInstance()->getActionRunner()->removeAllActionsByTag(tag, this);
}

void SceneNode::stopAllActions() {
    // `cleanup` comes here for each node of a subtree, so nodes without actions skip the search in
    // the runner.
    if (inActionRunner_ || !actions_.empty()) {
        SceneDirector::getInstance()->getActionRunner()->removeAllActionsFromTarget(this);
    }
}

ActionStep* SceneNode::getActionByTag(int tag) const {
    return SceneDirector::getInstance()->getActionRunner()->getActionByTag(tag, this);
}

std::size_t SceneNode::getNumberOfRunningActions() const {
    return SceneDirector::getInstance()->getActionRunner()->getNumberOfRunningActionsInTarget(this);
}

// ---------------------------------------------------------------- timers

void SceneNode::schedule(SelectorFloat selector, float interval) {
    ENGINE_THREAD_ONLY();
    SceneDirector::getInstance()->getScheduler()->schedule(this, selector, ActionStep::toMicros(interval),
                                                           kRepeatForever, false, 0);
}

void SceneNode::schedule(SelectorFloat selector, float interval, unsigned int repeat, float delay) {
    ENGINE_THREAD_ONLY();
    SceneDirector::getInstance()->getScheduler()->schedule(this, selector, ActionStep::toMicros(interval), repeat,
                                                           true, ActionStep::toMicros(delay));
}

// A single call is expressed as repeat 0 with interval 0, leaving the wait to the delay alone.
void SceneNode::scheduleOnce(SelectorFloat selector, float delay) { schedule(selector, 0.0f, 0, delay); }

void SceneNode::unschedule(SelectorFloat selector) {
    // With no timers counted on this node there is nothing to find, so the scheduler is not asked.
    if (timerCount_ > 0) SceneDirector::getInstance()->getScheduler()->unschedule(this, selector);
}

bool SceneNode::isScheduled(SelectorFloat selector) const {
    return timerCount_ > 0 && SceneDirector::getInstance()->getScheduler()->isScheduled(this, selector);
}

void SceneNode::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    ENGINE_THREAD_ONLY();
    SceneDirector::getInstance()->getScheduler()->schedule(this, std::move(callback), key,
                                                           ActionStep::toMicros(interval), kRepeatForever, false, 0);
}

void SceneNode::schedule(std::function<void(float)> callback, float interval, unsigned int repeat, float delay,
                         const std::string& key) {
    ENGINE_THREAD_ONLY();
    SceneDirector::getInstance()->getScheduler()->schedule(this, std::move(callback), key,
                                                           ActionStep::toMicros(interval), repeat, true,
                                                           ActionStep::toMicros(delay));
}

void SceneNode::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    schedule(std::move(callback), 0.0f, 0, delay, key);
}

void SceneNode::unschedule(const std::string& key) {
    if (timerCount_ > 0) SceneDirector::getInstance()->getScheduler()->unschedule(this, key);
}

bool SceneNode::isScheduled(const std::string& key) const {
    return timerCount_ > 0 && SceneDirector::getInstance()->getScheduler()->isScheduled(this, key);
}

void SceneNode::scheduleUpdate() {
    ENGINE_THREAD_ONLY();
    SceneDirector::getInstance()->getScheduler()->scheduleUpdate(this);
}

void SceneNode::unscheduleUpdate() {
    if (updateScheduled_) SceneDirector::getInstance()->getScheduler()->unscheduleUpdate(this);
}

void SceneNode::unscheduleAllCallbacks() {
    // The per-frame update is tracked by its own flag, apart from the timer count, so either one
    // is reason enough to call the scheduler.
    if (timerCount_ > 0 || updateScheduled_) SceneDirector::getInstance()->getScheduler()->unscheduleAllForTarget(this);
}

// Only the flag changes and registrations stay, so a node that exits without cleanup need not
// schedule its timers again when it re-enters.
void SceneNode::pause() { paused_ = true; }

void SceneNode::resume() { paused_ = false; }

// ---------------------------------------------------------------- drawing and inspection

void SceneNode::draw() {}

// Draws children with negative z, then the node, then the rest, and returns how many nodes were
// drawn. Leaf children at z -1, 0 and 3 give the order -1, this node, 0, 3 and a count of 4. An
// invisible node hides its whole subtree and counts 0.
std::size_t SceneNode::visit() {
    if (!visible_) return 0;
    std::size_t drawn = 0;
    std::size_t i = 0;
    // Stopping at the first z that is not negative is enough because the list is sorted; `i` then
    // carries on in the second loop.
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) drawn += children_[i]->visit();
    draw();
    ++drawn;
    for (; i < children_.size(); ++i) drawn += children_[i]->visit();
    return drawn;
}

// `typeid` on the object itself yields the derived class at run time, so subclasses get their own
// name without overriding this.
std::string SceneNode::getKindName() const { return TypeNames::readable(typeid(*this)); }

std::string SceneNode::describe() const { return std::string(); }
