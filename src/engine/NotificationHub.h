#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/RefCounted.h"

// Named notifications, delivered synchronously inside `post` in registration
// order. The hub retains nothing; every observer of a target is removed when
// the target is destroyed. An observer with a sender hears only posts of that
// object. Observers added during a post miss it; one removed during a post is
// not called again. Engine thread only: other threads post through the
// engine-thread hand-off.
class NotificationHub {
public:
    static NotificationHub* getInstance();

    // A second registration of the same (target, name, sender) is ignored.
    void addObserver(RefCounted* target, SelectorObject selector, const std::string& name,
                     RefCounted* sender = nullptr);
    // A function observer owned by `target`, removed with it.
    void addObserver(RefCounted* target, std::function<void(RefCounted*)> callback, const std::string& name,
                     RefCounted* sender = nullptr);
    void removeObserver(RefCounted* target, const std::string& name);
    void removeAllObservers(RefCounted* target);
    void post(const std::string& name, RefCounted* object = nullptr);

    std::size_t observerCount(const std::string& name) const;

    NotificationHub() = default;
    ~NotificationHub();
    NotificationHub(const NotificationHub&) = delete;
    NotificationHub& operator=(const NotificationHub&) = delete;

    // Test hook: a record of every post, in order.
    struct PostRecord {
        std::string name;
        RefCounted* object;
    };
    void setRecording(bool on) { recording_ = on; if (!on) posts_.clear(); }
    const std::vector<PostRecord>& recordedPosts() const { return posts_; }
    void clearRecordedPosts() { posts_.clear(); }
    void removeEveryObserver();

private:
    struct Observer {
        RefCounted* target;
        SelectorObject selector;
        std::function<void(RefCounted*)> callback;
        std::string name;
        RefCounted* sender;
        bool removed;
        unsigned long serial;
    };
    std::vector<Observer*> observers_;
    std::vector<PostRecord> posts_;
    bool recording_ = false;
    int postDepth_ = 0;
    unsigned long nextSerial_ = 1;
    void collectRemoved();
};
