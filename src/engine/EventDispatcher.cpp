/*
 * Keeps listeners in registration order and, for a dispatch, copies those of one kind into a
 * sorted, retained snapshot, so handlers may add or remove listeners while the loop runs. A
 * beginning touch is offered along that order; listeners that accept it record its id as a claim,
 * and later phases go to the claimers, with watchers asked first at each move. Claims and watches
 * are stored on the listeners by touch id, so they are erased when the touch ends or the listener
 * is removed. What a handler throws is caught and reported, and the dispatch goes on.
 */
#include "engine/EventDispatcher.h"

#include <algorithm>
#include <string>
#include <typeinfo>
#include <unordered_map>

#include "engine/CustomEventListener.h"
#include "engine/EngineAssert.h"
#include "engine/EngineThread.h"
#include "engine/FrameGuard.h"
#include "engine/InputEvent.h"
#include "engine/KeyListener.h"
#include "engine/Scene.h"
#include "engine/SceneDirector.h"
#include "engine/SceneNode.h"
#include "engine/Touch.h"
#include "engine/TouchListener.h"
#include "engine/TypeNames.h"

namespace {
// Asked again just before a handler is called, because an earlier handler in the same dispatch may
// have removed or disabled this listener or stopped its node. Without a node, being registered and
// enabled is enough.
bool isLive(const EventListener* listener) {
    if (!listener->isRegistered() || !listener->isEnabled()) return false;
    const SceneNode* node = listener->getSceneGraphNode();
    return node == nullptr || (node->isRunning() && !node->isActivityPaused());
}

// Drawing order of a tree, ignoring visibility; later = nearer the front.
void numberInDrawOrder(const SceneNode* node, std::unordered_map<const SceneNode*, std::size_t>& order,
                       std::size_t& next) {
    const auto& children = node->getChildren();
    std::size_t i = 0;
    // Children below z order 0 are drawn behind their parent, so they are numbered before it. The
    // loop stops at the first child at 0 or above and so relies on the children being sorted by z
    // order. With next at 1, a node with children at -1 and 0 gives: first child 1, the node 2,
    // second child 3.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) numberInDrawOrder(children[i], order, next);
    order[node] = next++;
    for (; i < children.size(); ++i) numberInDrawOrder(children[i], order, next);
}

// Call from a catch block: what a listener's handler let escape.
void reportListener(const char* handler, const EventListener* listener, const std::type_info& callable) {
    // Gives a text such as "the touch-began listener of fixed priority -5 (type)"; a listener with
    // a node passes the node on instead of a priority.
    std::string work = std::string("the ") + handler + " listener";
    if (listener->getSceneGraphNode() == nullptr) {
        work += " of fixed priority " + std::to_string(listener->getFixedPriority());
    }
    work += " (" + TypeNames::readable(callable) + ")";
    FrameGuard::reportCaughtException(work, listener->getSceneGraphNode());
}

// Starts at the parent, so a node is not under itself. A null node or a null ancestor gives false,
// which keeps fixed-priority listeners out of the watching of descendants.
bool isUnder(const SceneNode* node, const SceneNode* ancestor) {
    for (const SceneNode* up = node ? node->getParent() : nullptr; up != nullptr; up = up->getParent()) {
        if (up == ancestor) return true;
    }
    return false;
}

void eraseTouch(std::vector<int>& touches, int touchId) {
    touches.erase(std::remove(touches.begin(), touches.end(), touchId), touches.end());
}

// Holds the listeners of one dispatch so removals during it are safe.
struct Snapshot {
    // Filled by collectInOrder, which retains each entry; the destructor gives those references
    // back on every way out of the dispatch.
    std::vector<EventListener*> listeners;
    ~Snapshot() {
        for (EventListener* l : listeners) l->release();
    }
};
}  // namespace

// Gives back the references held on the listeners and on touches still in progress.
EventDispatcher::~EventDispatcher() { removeAllListeners(); }

void EventDispatcher::addListener(EventListener* listener, int fixedPriority) {
    ENGINE_THREAD_ONLY();
    if (!ENGINE_ASSERT(listener != nullptr, "addListener: null listener")) return;
    if (!ENGINE_ASSERT(!listener->registered_, "addListener: the listener is already registered")) return;
    if (!ENGINE_ASSERT(fixedPriority != 0, "addListener: fixed priority 0 is kept for scene-graph listeners")) return;
    // This reference belongs to listeners_ and is given back in removeListener.
    listener->retain();
    listener->registered_ = true;
    listener->node_ = nullptr;
    listener->fixedPriority_ = fixedPriority;
    // Serials only grow, so they settle the order between equal priorities, and between listeners
    // of one node, by time of registration.
    listener->serial_ = nextSerial_++;
    listeners_.push_back(listener);
}

void EventDispatcher::addListenerForNode(EventListener* listener, SceneNode* node) {
    ENGINE_THREAD_ONLY();
    if (!ENGINE_ASSERT(listener != nullptr && node != nullptr, "addListenerForNode: null listener or node")) return;
    if (!ENGINE_ASSERT(!listener->registered_, "addListenerForNode: the listener is already registered")) return;
    listener->retain();
    listener->registered_ = true;
    // A plain pointer that does not keep the node alive, so the node's listeners have to be
    // removed before it is destroyed.
    listener->node_ = node;
    listener->fixedPriority_ = 0;
    listener->serial_ = nextSerial_++;
    // The count lets removeListenersForNode and cancelClaimedTouches skip the search for nodes
    // without listeners, so it has to change together with node_.
    ++node->listenerCount_;
    listeners_.push_back(listener);
}

void EventDispatcher::removeListener(EventListener* listener) {
    if (listener == nullptr || !listener->registered_) return;
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    // Registered, but not in this list: the listener is left as it is.
    if (it == listeners_.end()) return;
    listeners_.erase(it);
    // A dispatch in progress may still hold this listener in its snapshot; the cleared flag is
    // what makes it pass over it.
    listener->registered_ = false;
    if (listener->node_) --listener->node_->listenerCount_;
    listener->node_ = nullptr;
    if (listener->kind_ == EventListener::Kind::Touch) {
        // Without this, a listener added again during the same touch would still count as its
        // claimer.
        static_cast<TouchListener*>(listener)->claimedTouches_.clear();
        static_cast<TouchListener*>(listener)->watchedTouches_.clear();
    }
    // Comes last, since it may drop the final reference and destroy the listener.
    listener->release();
}

void EventDispatcher::removeListenersForNode(SceneNode* node, bool recursive) {
    if (node == nullptr) return;
    if (node->listenerCount_ > 0) {
        for (std::size_t i = listeners_.size(); i-- > 0;) {
            // Walking backwards keeps the lower indexes valid after an erase. The bound is tested
            // again because releasing a listener may destroy objects that remove further
            // listeners.
            if (i < listeners_.size() && listeners_[i]->node_ == node) removeListener(listeners_[i]);
        }
    }
    if (recursive) {
        for (SceneNode* child : node->getChildren()) removeListenersForNode(child, true);
    }
}

void EventDispatcher::removeCustomListeners(const std::string& eventName) {
    for (std::size_t i = listeners_.size(); i-- > 0;) {
        // Same guard as in removeListenersForNode: one removal may have shortened the list by more
        // than one entry.
        if (i >= listeners_.size()) continue;
        EventListener* l = listeners_[i];
        if (l->kind_ == EventListener::Kind::Custom && static_cast<CustomEventListener*>(l)->getEventName() == eventName) {
            removeListener(l);
        }
    }
}

void EventDispatcher::removeAllListeners() {
    while (!listeners_.empty()) removeListener(listeners_.back());
    // With the touches gone, later phases of their ids find nothing in dispatchTouch and are
    // ignored until a new Began.
    for (Touch* touch : touches_) touch->release();
    touches_.clear();
}

void EventDispatcher::cancelClaimedTouches(SceneNode* node) {
    if (node == nullptr || node->listenerCount_ == 0 || touches_.empty()) return;
    // Handlers may change listeners_, so the claimers are gathered and retained before the first
    // one is called. Disabled listeners are included: they too have to learn that their touch is
    // over.
    std::vector<EventListener*> claimers;
    for (EventListener* l : listeners_) {
        if (l->node_ == node && l->kind_ == EventListener::Kind::Touch &&
            !static_cast<TouchListener*>(l)->claimedTouches_.empty()) {
            l->retain();
            claimers.push_back(l);
        }
    }
    InputEvent event(InputEvent::Type::Touch);
    event.setCurrentTarget(node);
    for (EventListener* base : claimers) {
        auto* l = static_cast<TouchListener*>(base);
        // The claims go first: a handler may end the touch or claim again.
        std::vector<int> claimed;
        // Leaves the listener without claims before its handler runs, so a nested call for this
        // node finds nothing more to cancel on it.
        claimed.swap(l->claimedTouches_);
        for (int touchId : claimed) {
            RefPtr<Touch> touch(findTouch(touchId));
            // Looked up for each id, since an earlier handler may have ended the touch or removed
            // this listener.
            if (!touch || !l->registered_) continue;
            auto cancelled = l->onTouchCancelled;
            if (!cancelled) continue;
            try {
                cancelled(touch.get(), &event);
            } catch (...) {
                reportListener("touch-cancelled", l, cancelled.target_type());
            }
        }
        l->release();
    }
}

std::size_t EventDispatcher::listenerCount() const { return listeners_.size(); }

bool EventDispatcher::hasListener(const EventListener* listener) const {
    return std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end();
}

// Builds the delivery order for one kind of listener: negative priorities, node listeners from the
// front back, positive priorities. Priorities 5, -1 and -3 with nodes numbered 2 and 7 give -3,
// -1, node 7, node 2, 5. Each entry is retained for the caller, who must release it, normally
// through a Snapshot. out is cleared without releasing what it held, so it should arrive empty.
void EventDispatcher::collectInOrder(std::vector<EventListener*>& out, int kind) const {
    std::vector<EventListener*> negative, graph, positive;
    for (EventListener* l : listeners_) {
        if (static_cast<int>(l->kind_) != kind) continue;
        if (l->node_ != nullptr) {
            graph.push_back(l);
        } else if (l->fixedPriority_ < 0) {
            negative.push_back(l);
        } else {
            positive.push_back(l);
        }
    }
    auto byPriority = [](const EventListener* a, const EventListener* b) {
        if (a->fixedPriority_ != b->fixedPriority_) return a->fixedPriority_ < b->fixedPriority_;
        return a->serial_ < b->serial_;
    };
    std::stable_sort(negative.begin(), negative.end(), byPriority);
    std::stable_sort(positive.begin(), positive.end(), byPriority);
    // Numbering walks the whole running scene, so it is skipped when there is nothing to sort.
    if (graph.size() > 1) {
        std::unordered_map<const SceneNode*, std::size_t> order;
        // Numbers start at 1, which leaves 0 for nodes outside the running scene; their listeners
        // therefore come last among the node listeners.
        std::size_t next = 1;
        if (Scene* scene = SceneDirector::getInstance()->getRunningScene()) numberInDrawOrder(scene, order, next);
        auto depth = [&order](const EventListener* l) {
            auto it = order.find(l->node_);
            return it == order.end() ? std::size_t(0) : it->second;
        };
        // Front-most node first; one node's listeners in registration order.
        std::stable_sort(graph.begin(), graph.end(), [&depth](const EventListener* a, const EventListener* b) {
            std::size_t da = depth(a), db = depth(b);
            if (da != db) return da > db;
            return a->serial_ < b->serial_;
        });
    }
    out.clear();
    out.insert(out.end(), negative.begin(), negative.end());
    out.insert(out.end(), graph.begin(), graph.end());
    out.insert(out.end(), positive.begin(), positive.end());
    for (EventListener* l : out) l->retain();
}

// The pointer is not retained for the caller and is null when the id is not being followed.
Touch* EventDispatcher::findTouch(int touchId) const {
    for (Touch* touch : touches_) {
        if (touch->getId() == touchId) return touch;
    }
    return nullptr;
}

// Erases the id from the listeners as well as from touches_; otherwise the next touch to reuse the
// id would start out with the old claims. An unknown id changes nothing in touches_.
void EventDispatcher::forgetTouch(int touchId) {
    for (EventListener* l : listeners_) {
        if (l->kind_ != EventListener::Kind::Touch) continue;
        eraseTouch(static_cast<TouchListener*>(l)->claimedTouches_, touchId);
        eraseTouch(static_cast<TouchListener*>(l)->watchedTouches_, touchId);
    }
    for (std::size_t i = 0; i < touches_.size(); ++i) {
        if (touches_[i]->getId() == touchId) {
            touches_[i]->release();
            touches_.erase(touches_.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

// Runs one phase of a touch. Began creates the touch and collects claims, Moved first gives
// watchers a chance to take over, and Ended and Cancelled forget the touch after the handlers have
// run. Example: a button claims touch 3 at Began, so Moved and Ended for 3 reach the button, while
// listeners that declined hear neither.
void EventDispatcher::dispatchTouch(TouchPhase phase, int touchId, const PointF& viewPoint) {
    ENGINE_THREAD_ONLY();
    PointF glPoint = SceneDirector::getInstance()->convertToGL(viewPoint);
    RefPtr<Touch> touch;
    if (phase == TouchPhase::Began) {
        if (findTouch(touchId)) forgetTouch(touchId);  // a lost end: start afresh
        Touch* fresh = Touch::create(touchId, viewPoint, glPoint);
        // This reference belongs to touches_ and is given back by forgetTouch or
        // removeAllListeners.
        fresh->retain();
        touches_.push_back(fresh);
        touch.reset(fresh);
    } else {
        touch.reset(findTouch(touchId));
        if (!touch) return;  // never began
        touch->moveTo(viewPoint, glPoint);
    }

    Snapshot snapshot;
    collectInOrder(snapshot.listeners, static_cast<int>(EventListener::Kind::Touch));
    InputEvent event(InputEvent::Type::Touch);
    // Runs before the claimers are called, so a watcher that takes the touch is already its
    // claimer in the loop below and receives this same move through onTouchMoved.
    if (phase == TouchPhase::Moved) offerToWatchers(touch.get(), snapshot.listeners);
    for (EventListener* base : snapshot.listeners) {
        auto* l = static_cast<TouchListener*>(base);
        if (!isLive(l)) continue;
        event.setCurrentTarget(l->node_);
        if (phase == TouchPhase::Began) {
            // What a clip hides cannot be touched, whatever the node's own hit test says.
            if (l->node_ != nullptr && !l->node_->isInsideClippingAncestors(touch->getLocation())) continue;
            // Copies: a handler may replace itself while it runs.
            auto began = l->onTouchBegan;
            bool claimed = false;
            try {
                // A listener without a handler declines the touch, and so does one whose handler
                // throws, because claimed then stays false.
                claimed = began ? began(touch.get(), &event) : false;
            } catch (...) {
                reportListener("touch-began", l, began.target_type());
            }
            // A listener that removed itself in its handler gets no claim, even if it answered
            // true.
            if (!claimed || !l->registered_) continue;
            // The handler may have led to a claim being recorded already; the id must be stored
            // once.
            if (!l->hasClaimed(touchId)) l->claimedTouches_.push_back(touchId);
            // Listeners further back are not even asked, so they cannot claim this touch.
            // Swallowing takes effect only together with a claim.
            if (l->swallowTouches_) break;
            continue;
        }
        if (!l->hasClaimed(touchId)) continue;
        // Read before the call, as the handler may change the flag or remove the listener.
        bool swallow = l->swallowTouches_;
        const char* name = phase == TouchPhase::Moved   ? "touch-moved"
                           : phase == TouchPhase::Ended ? "touch-ended"
                                                        : "touch-cancelled";
        auto handler = phase == TouchPhase::Moved   ? l->onTouchMoved
                       : phase == TouchPhase::Ended ? l->onTouchEnded
                                                    : l->onTouchCancelled;
        if (handler) {
            try {
                handler(touch.get(), &event);
            } catch (...) {
                reportListener(name, l, handler.target_type());
            }
        }
        if (swallow) break;
    }
    // Has to wait until the loop is done, because only then are all claims of this touch known.
    if (phase == TouchPhase::Began) watchClaimsOfDescendants(touchId, snapshot.listeners);
    // Comes after the handlers, so that during Ended and Cancelled the touch can still be found
    // and its claims queried.
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) forgetTouch(touchId);
}

// Marks the listeners that will be asked at each move whether they want this touch. Example: a
// list holds a button, and the button claims touch 3; the list's node is an ancestor of the
// button's, so 3 goes into the list's watchedTouches_, whether or not the list accepted the touch
// itself. The handler must be set by the time the touch begins, or the listener is not marked.
void EventDispatcher::watchClaimsOfDescendants(int touchId, const std::vector<EventListener*>& ordered) {
    std::vector<const SceneNode*> claimers;
    for (EventListener* base : ordered) {
        if (static_cast<TouchListener*>(base)->hasClaimed(touchId)) claimers.push_back(base->node_);
    }
    for (EventListener* base : ordered) {
        auto* l = static_cast<TouchListener*>(base);
        if (!l->onTouchMovedOverDescendant) continue;
        const bool over = std::any_of(claimers.begin(), claimers.end(),
                                      [l](const SceneNode* node) { return isUnder(node, l->node_); });
        if (over) l->watchedTouches_.push_back(touchId);
    }
}

// Asks the watchers of this touch in delivery order; the first to answer true becomes its sole
// claimer and the search ends. A watcher that declines, or throws, keeps its watch and is asked
// again at the next move.
void EventDispatcher::offerToWatchers(Touch* touch, const std::vector<EventListener*>& ordered) {
    const int touchId = touch->getId();
    InputEvent event(InputEvent::Type::Touch);
    for (EventListener* base : ordered) {
        auto* watcher = static_cast<TouchListener*>(base);
        const auto& watched = watcher->watchedTouches_;
        if (std::find(watched.begin(), watched.end(), touchId) == watched.end() || !isLive(watcher)) continue;
        event.setCurrentTarget(watcher->node_);
        auto ask = watcher->onTouchMovedOverDescendant;
        bool takes = false;
        try {
            takes = ask ? ask(touch, &event) : false;
        } catch (...) {
            reportListener("touch-moved-over-descendant", watcher, ask.target_type());
        }
        if (!takes) continue;
        // The claims move first: a cancel handler may start anything.
        std::vector<TouchListener*> claimers;
        for (EventListener* other : ordered) {
            auto* l = static_cast<TouchListener*>(other);
            if (l->hasClaimed(touchId)) claimers.push_back(l);
            eraseTouch(l->claimedTouches_, touchId);
            // Watches go along with the claims, so no other watcher can take the touch over a
            // second time.
            eraseTouch(l->watchedTouches_, touchId);
        }
        watcher->claimedTouches_.push_back(touchId);
        // The snapshot still holds these listeners, so the pointers stay valid whatever a handler
        // removes. They are told even if disabled, since they have already lost the claim.
        for (TouchListener* l : claimers) {
            auto cancelled = l->onTouchCancelled;
            if (!cancelled) continue;
            event.setCurrentTarget(l->node_);
            try {
                cancelled(touch, &event);
            } catch (...) {
                reportListener("touch-cancelled", l, cancelled.target_type());
            }
        }
        return;
    }
}

// The pointers returned are not retained for the caller: use them before anything can remove the
// listeners. An unknown id gives an empty list.
std::vector<EventListener*> EventDispatcher::claimantsOf(int touchId) const {
    // The order's own references go at once: the dispatcher keeps the listeners.
    Snapshot ordered;
    collectInOrder(ordered.listeners, static_cast<int>(EventListener::Kind::Touch));
    std::vector<EventListener*> claimants;
    for (EventListener* base : ordered.listeners) {
        if (static_cast<TouchListener*>(base)->hasClaimed(touchId)) claimants.push_back(base);
    }
    return claimants;
}

// Keys have no claims: live listeners with a handler are called in order until one stops the
// event.
void EventDispatcher::dispatchKeyPressed(int keyCode) {
    ENGINE_THREAD_ONLY();
    Snapshot snapshot;
    collectInOrder(snapshot.listeners, static_cast<int>(EventListener::Kind::Key));
    InputEvent event(InputEvent::Type::Key);
    for (EventListener* base : snapshot.listeners) {
        auto* l = static_cast<KeyListener*>(base);
        // Tested before each listener, so a handler that stops the event still finishes, and those
        // after it are not called.
        if (event.isStopped()) break;
        if (!isLive(l) || !l->onKeyPressed) continue;
        event.setCurrentTarget(l->getSceneGraphNode());
        auto handler = l->onKeyPressed;
        try {
            handler(keyCode, &event);
        } catch (...) {
            reportListener("key-pressed", l, handler.target_type());
        }
    }
}

// Delivered without regard to who heard the press, so a listener may get a release for a key it
// never saw go down.
void EventDispatcher::dispatchKeyReleased(int keyCode) {
    ENGINE_THREAD_ONLY();
    Snapshot snapshot;
    collectInOrder(snapshot.listeners, static_cast<int>(EventListener::Kind::Key));
    InputEvent event(InputEvent::Type::Key);
    for (EventListener* base : snapshot.listeners) {
        auto* l = static_cast<KeyListener*>(base);
        if (event.isStopped()) break;
        if (!isLive(l) || !l->onKeyReleased) continue;
        event.setCurrentTarget(l->getSceneGraphNode());
        auto handler = l->onKeyReleased;
        try {
            handler(keyCode, &event);
        } catch (...) {
            reportListener("key-released", l, handler.target_type());
        }
    }
}

// Unlike the key dispatches, this does not look at isStopped, so one handler cannot keep the event
// from the others. A handler may dispatch further events, as the nested call works on a snapshot
// and an event object of its own.
void EventDispatcher::dispatchCustomEvent(const std::string& eventName, RefCounted* userData) {
    ENGINE_THREAD_ONLY();
    Snapshot snapshot;
    collectInOrder(snapshot.listeners, static_cast<int>(EventListener::Kind::Custom));
    InputEvent event(InputEvent::Type::Custom);
    event.setEventName(eventName);
    event.setUserData(userData);
    for (EventListener* base : snapshot.listeners) {
        auto* l = static_cast<CustomEventListener*>(base);
        if (!isLive(l) || l->getEventName() != eventName || !l->onEvent) continue;
        event.setCurrentTarget(l->getSceneGraphNode());
        auto handler = l->onEvent;
        try {
            handler(&event);
        } catch (...) {
            // Gives, for an event named score, the text: the "score" event listener. The temporary
            // string lives until the call returns, so its c_str() stays valid throughout.
            reportListener(("\"" + eventName + "\" event").c_str(), l, handler.target_type());
        }
    }
}
