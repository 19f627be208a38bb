#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/AffineTransform.h"
#include "engine/Geometry.h"
#include "engine/RefCounted.h"

class ActionStep;
class ActionRunner;
class Scheduler;

// A node of the scene graph: the base of scenes, layers, sprites, labels and
// every widget. Engine thread only.
//
// Children are kept in (local z, arrival) order; drawing and `getChildren`
// follow it. A node added to a running parent enters at once (`onEnter`), a
// running child that is removed exits at once (`onExit`). Removal with
// cleanup (the default) drops the subtree's actions and timers; without
// cleanup they are paused while the node is out and resume when it enters
// again. A node's actions and timers run only while it is running and not
// paused. The parent retains its children and releases a removed child; a
// child that outlives its parent's destruction is cleaned up as it goes.
class SceneNode : public RefCounted {
public:
    static constexpr int kDefaultTag = -1;

    static SceneNode* create();
    virtual bool init();

    // ---- life cycle
    // Base `onEnter` enters the children, then marks the node running and
    // resumes its actions, timers and scene-graph listeners. Base `onExit`
    // pauses them, clears running, cancels the touches its listeners claimed
    // and exits the children. Overrides call the base first.
    virtual void onEnter();
    virtual void onExit();
    // Stops the subtree's actions and timers (removal with cleanup).
    virtual void cleanup();
    // Called every unpaused frame after `scheduleUpdate`.
    virtual void update(float dt);
    bool isRunning() const { return running_; }
    // Run at the end of base `onEnter` / `onExit`.
    void setOnEnterCallback(std::function<void()> callback) { onEnterCallback_ = std::move(callback); }
    void setOnExitCallback(std::function<void()> callback) { onExitCallback_ = std::move(callback); }

    // ---- children
    // Adding a node that already has a parent is a programming error.
    virtual void addChild(SceneNode* child);
    virtual void addChild(SceneNode* child, int localZOrder);
    virtual void addChild(SceneNode* child, int localZOrder, int tag);
    virtual void addChild(SceneNode* child, int localZOrder, const std::string& name);
    // Direct children only; the first match in child order, or null.
    SceneNode* getChildByTag(int tag) const;
    SceneNode* getChildByName(const std::string& name) const;
    template <class T>
    T* getChildByTagAs(int tag) const { return dynamic_cast<T*>(getChildByTag(tag)); }
    template <class T>
    T* getChildByNameAs(const std::string& name) const { return dynamic_cast<T*>(getChildByName(name)); }
    const std::vector<SceneNode*>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    SceneNode* getParent() const { return parent_; }
    // Only the parent bookkeeping; `addChild` and removal call it.
    virtual void setParent(SceneNode* parent);

    virtual void removeChild(SceneNode* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    virtual void removeAllChildren(bool cleanup = true);

    // Changing the local z of a child re-sorts its parent's children
    // (equal z keeps arrival order).
    virtual void setLocalZOrder(int localZOrder);
    int getLocalZOrder() const { return localZOrder_; }
    void reorderChild(SceneNode* child, int localZOrder);

    // ---- identity
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    // Retained.
    void setUserObject(RefCounted* object);
    RefCounted* getUserObject() const { return userObject_; }

    // ---- geometry (points; y up; rotation in degrees, clockwise)
    virtual void setPosition(const PointF& position);
    void setPosition(float x, float y) { setPosition(PointF(x, y)); }
    // Virtual, like `setPosition`: a widget whose children carry its place
    // answers theirs.
    virtual const PointF& getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(PointF(x, getPosition().y)); }
    void setPositionY(float y) { setPosition(PointF(getPosition().x, y)); }
    float getPositionX() const { return getPosition().x; }
    float getPositionY() const { return getPosition().y; }

    // Anchor in 0..1 of the content size; the point placed at `position`.
    virtual void setAnchorPoint(const PointF& anchor);
    const PointF& getAnchorPoint() const { return anchor_; }
    PointF getAnchorPointInPoints() const;
    // Scenes and layers are placed by their lower-left corner whatever the anchor.
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorForPosition_; }
    void setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchorForPosition_ = ignore; }

    // A negative scale mirrors.
    virtual void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    float getScale() const { return scaleX_; }  // the x scale
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    virtual void setContentSize(const SizeF& size);
    const SizeF& getContentSize() const { return contentSize_; }

    // (0, 0, content size) in the parent's space; positive size under mirroring.
    RectF getBoundingBox() const;
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;  // up to the root (the scene)
    AffineTransform getWorldToNodeTransform() const;
    PointF toNodeSpace(const PointF& worldPoint) const;
    PointF toWorldSpace(const PointF& nodePoint) const;
    // The same, relative to the anchor point.
    PointF toNodeSpaceAR(const PointF& worldPoint) const;
    PointF toWorldSpaceAR(const PointF& nodePoint) const;

    // ---- appearance
    // The getter gives the node's own value; the displayed value multiplies
    // in the parent's displayed value only under a cascading parent.
    virtual void setOpacity(std::uint8_t opacity);
    std::uint8_t getOpacity() const { return opacity_; }
    std::uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    virtual void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    virtual void updateDisplayedOpacity(std::uint8_t parentOpacity);

    virtual void setColor(const ColorRgb& color);
    const ColorRgb& getColor() const { return color_; }
    const ColorRgb& getDisplayedColor() const { return displayedColor_; }
    virtual void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    virtual void updateDisplayedColor(const ColorRgb& parentColor);

    // Invisible subtrees are not drawn but keep their actions, timers and listeners.
    virtual void setVisible(bool visible);
    bool isVisible() const { return visible_; }
    // Visible with every ancestor: what widgets ask before they take a touch.
    bool isVisibleUpToRoot() const;

    // ---- clipping
    // A node that clips shows its children only inside its own rectangle
    // (0, 0, content size), so what lies outside it cannot be touched.
    virtual bool clipsChildren() const { return false; }
    // Whether a world point lies inside the rectangle of every clipping
    // ancestor (the node's own clip aside): where a touch can reach it.
    bool isInsideClippingAncestors(const PointF& worldPoint) const;

    // Shows the named sprite frame; frame animations call it. Nodes without
    // frames ignore it and answer false.
    virtual bool setDisplayFrameName(const std::string& frameName);

    // ---- actions (retained while they run; the node is retained while it has actions)
    ActionStep* runAction(ActionStep* action);
    void stopAction(ActionStep* action);
    void stopActionByTag(int tag);     // the first action with that tag
    void stopAllActionsByTag(int tag);
    void stopAllActions();
    ActionStep* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // ---- timers
    // The callback gets the time since its last call. At most one call per
    // frame; interval 0 = every frame. `repeat` counts calls after the first;
    // the first call comes after `delay`. Scheduling a scheduled callback again
    // keeps its elapsed time and takes the new interval.
    static constexpr unsigned int kRepeatForever = 0xffffffffu;
    void schedule(SelectorFloat selector, float interval = 0.0f);
    void schedule(SelectorFloat selector, float interval, unsigned int repeat, float delay);
    void scheduleOnce(SelectorFloat selector, float delay);
    void unschedule(SelectorFloat selector);
    bool isScheduled(SelectorFloat selector) const;
    // Function timers, named by `key` (unique per node).
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    void schedule(std::function<void(float)> callback, float interval, unsigned int repeat, float delay,
                  const std::string& key);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    // Calls `update(dt)` every unpaused frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    void unscheduleAllCallbacks();  // timers and the update

    // Pauses / resumes this node's actions, timers and scene-graph listeners
    // (onEnter / onExit do it for the subtree).
    void pause();
    void resume();
    bool isActivityPaused() const { return paused_; }

    // ---- drawing and inspection
    // The frame's draw pass visits visible nodes in drawing order (children
    // with negative z, the node, the other children) and calls `draw`.
    virtual void draw();
    // Draws this subtree when visible; answers the number of nodes drawn.
    std::size_t visit();
    // For the node-tree dump: the kind (the class name by default) and a
    // node kind's own detail such as `text="Play"` or `frame="star.png"`.
    virtual std::string getKindName() const;
    virtual std::string describe() const;

    SceneNode();
    ~SceneNode() override;

private:
    friend class ActionRunner;
    friend class Scheduler;

    void insertChild(SceneNode* child, int localZOrder);
    void detachChild(std::size_t index, bool cleanup);
    void sortChildIntoPlace(SceneNode* child);
    void refreshDisplayedOpacityFromParent();
    void refreshDisplayedColorFromParent();

    std::vector<SceneNode*> children_;
    SceneNode* parent_ = nullptr;
    bool running_ = false;
    bool paused_ = true;  // not running yet
    bool visible_ = true;
    bool ignoreAnchorForPosition_ = false;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;

    int tag_ = kDefaultTag;
    int localZOrder_ = 0;
    std::uint64_t orderOfArrival_ = 0;
    std::string name_;
    RefCounted* userObject_ = nullptr;

    PointF position_;
    PointF anchor_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    SizeF contentSize_;

    std::uint8_t opacity_ = 255;
    std::uint8_t displayedOpacity_ = 255;
    ColorRgb color_ = ColorRgb::WHITE;
    ColorRgb displayedColor_ = ColorRgb::WHITE;

    std::function<void()> onEnterCallback_;
    std::function<void()> onExitCallback_;

    // Kept by the action runner and the scheduler.
    std::vector<ActionStep*> actions_;
    bool inActionRunner_ = false;
    unsigned int timerCount_ = 0;
    bool updateScheduled_ = false;
    // Kept by the event dispatcher.
    friend class EventDispatcher;
    unsigned int listenerCount_ = 0;
};
