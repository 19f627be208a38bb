/*
 * Keeps a flat list of heap-allocated registrations and walks it to deliver a named post to member
 * functions or stored callbacks. Removal has two stages: a registration is first marked, then
 * `collectRemoved` deletes the marked ones once no post is running. That lets an observer add or
 * remove registrations from inside its own call, even in nested posts. Serial numbers tell which
 * registrations existed when a post began.
 */
#include "engine/NotificationHub.h"

#include "engine/EngineThread.h"

NotificationHub* NotificationHub::getInstance() {
    static NotificationHub hub;
    return &hub;
}

NotificationHub::~NotificationHub() {
    // Targets still alive at exit must not call back into a destroyed hub.
    for (Observer* o : observers_) {
        if (!o->removed && o->target) o->target->observesNotifications_ = false;
    }
    for (Observer* o : observers_) delete o;
}

void NotificationHub::addObserver(RefCounted* target, SelectorObject selector, const std::string& name,
                                  RefCounted* sender) {
    ENGINE_THREAD_ONLY();
    for (Observer* o : observers_) {
        // Callback observers never count as duplicates, and an entry marked during a running post
        // does not block a fresh registration of the same target.
        if (!o->removed && o->target == target && o->name == name && o->sender == sender && !o->callback) {
            return;
        }
    }
    observers_.push_back(new Observer{target, selector, nullptr, name, sender, false, nextSerial_++});
    if (target) target->observesNotifications_ = true;
}

void NotificationHub::addObserver(RefCounted* target, std::function<void(RefCounted*)> callback,
                                  const std::string& name, RefCounted* sender) {
    ENGINE_THREAD_ONLY();
    observers_.push_back(new Observer{target, nullptr, std::move(callback), name, sender, false, nextSerial_++});
    if (target) target->observesNotifications_ = true;
}

void NotificationHub::removeObserver(RefCounted* target, const std::string& name) {
    ENGINE_THREAD_ONLY();
    for (Observer* o : observers_) {
        if (o->target == target && o->name == name) o->removed = true;
    }
    collectRemoved();
}

void NotificationHub::removeAllObservers(RefCounted* target) {
    ENGINE_THREAD_ONLY();
    for (Observer* o : observers_) {
        if (o->target == target) o->removed = true;
    }
    collectRemoved();
}

void NotificationHub::removeEveryObserver() {
    for (Observer* o : observers_) o->removed = true;
    collectRemoved();
}

void NotificationHub::collectRemoved() {
    // Posts can nest, so only the exit of the outermost one brings the depth to 0 and lets the
    // deletion go ahead.
    if (postDepth_ > 0) return;  // a running post still walks the list
    std::vector<Observer*> kept;
    for (Observer* o : observers_) {
        if (o->removed) delete o;
        else kept.push_back(o);
    }
    observers_.swap(kept);
}

void NotificationHub::post(const std::string& name, RefCounted* object) {
    ENGINE_THREAD_ONLY();
    if (recording_) posts_.push_back({name, object});
    // Observers added during this post have a later serial and miss it.
    const unsigned long lastSerial = nextSerial_ - 1;
    // An observer's exception leaves the hub as it was: the removals made
    // during the post are collected all the same.
    struct PostDepth {
        NotificationHub* hub;
        explicit PostDepth(NotificationHub* h) : hub(h) { ++hub->postDepth_; }
        ~PostDepth() {
            --hub->postDepth_;
            hub->collectRemoved();
        }
    } depth(this);
    // Walk by index: a handler that registers an observer grows the vector, which may reallocate
    // and would invalidate iterators.
    for (std::size_t i = 0; i < observers_.size(); ++i) {
        Observer* o = observers_[i];
        // If three registrations were made before the post, lastSerial is 3; one added by a
        // handler gets serial 4 and is skipped although the loop reaches it. A nested post begun
        // after that reads a higher bound and can deliver to it.
        if (o->removed || o->serial > lastSerial || o->name != name) continue;
        if (o->sender != nullptr && o->sender != object) continue;
        if (o->callback) {
            auto callback = o->callback;  // the observer may remove itself
            callback(object);
        } else if (o->target && o->selector) {
            (o->target->*(o->selector))(object);
        }
    }
}

std::size_t NotificationHub::observerCount(const std::string& name) const {
    std::size_t n = 0;
    for (const Observer* o : observers_) {
        if (!o->removed && o->name == name) ++n;
    }
    return n;
}
