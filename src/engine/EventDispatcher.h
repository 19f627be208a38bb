#pragma once
#include <string>
#include <vector>

#include "engine/Geometry.h"

class CustomEventListener;
class EventListener;
class KeyListener;
class RefCounted;
class SceneNode;
class Touch;
class TouchListener;

// Delivers touches, keys and custom events to listeners, in this order:
// fixed priorities below 0 ascending, then scene-graph listeners from the
// front-most node back, then fixed priorities above 0 ascending; equal fixed
// priorities go in registration order. A scene-graph listener is live only
// while its node runs; visibility is not checked. A touch that begins outside
// the rectangle of a clipping ancestor of a listener's node (a scroll view's
// window) is not offered to that listener. A listener added during a
// dispatch joins from the next one; a removed one is not called again.
// Touches and keys are delivered while the director is paused. A
// scene-graph listener whose node exits during a touch it claimed is told
// "cancelled" and hears nothing more of that touch. A listener watching the
// claims of the nodes under its own (see TouchListener) is asked at each
// move of such a touch before the claimers hear it, and may take it over.
class EventDispatcher {
public:
    enum class TouchPhase { Began, Moved, Ended, Cancelled };

    // Fixed priority 0 is reserved for scene-graph listeners.
    void addListener(EventListener* listener, int fixedPriority);
    void addListenerForNode(EventListener* listener, SceneNode* node);
    void removeListener(EventListener* listener);
    void removeListenersForNode(SceneNode* node, bool recursive = false);
    void removeCustomListeners(const std::string& eventName);
    void removeAllListeners();
    // Tells the node's listeners that claimed a touch still going on that it
    // is cancelled, and drops their claims; the node calls it when it exits.
    void cancelClaimedTouches(SceneNode* node);

    // A touch at a view point (design points, origin top left).
    void dispatchTouch(TouchPhase phase, int touchId, const PointF& viewPoint);
    void dispatchKeyPressed(int keyCode);
    void dispatchKeyReleased(int keyCode);
    void dispatchCustomEvent(const std::string& eventName, RefCounted* userData = nullptr);

    std::size_t listenerCount() const;
    bool hasListener(const EventListener* listener) const;
    // The touches being followed (begun and not yet ended).
    std::size_t activeTouchCount() const { return touches_.size(); }
    // The listeners that took a touch being followed, in the order they get
    // its events (empty when none took it).
    std::vector<EventListener*> claimantsOf(int touchId) const;

    EventDispatcher() = default;
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

private:
    void collectInOrder(std::vector<EventListener*>& out, int kind) const;
    void watchClaimsOfDescendants(int touchId, const std::vector<EventListener*>& ordered);
    void offerToWatchers(Touch* touch, const std::vector<EventListener*>& ordered);
    Touch* findTouch(int touchId) const;
    void forgetTouch(int touchId);

    std::vector<EventListener*> listeners_;  // retained, registration order
    std::vector<Touch*> touches_;            // retained
    unsigned long nextSerial_ = 1;
};
