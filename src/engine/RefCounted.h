#pragma once
#include <cstddef>
#include <functional>
#include <new>
#include <utility>

// Reference-counted base of every engine and game object. A new object has a
// count of one; `autorelease` hands one reference to the current thread's
// release pool, which drops it at the next drain (once per engine frame).
class RefCounted {
public:
    virtual ~RefCounted();

    void retain();
    void release();
    RefCounted* autorelease();
    unsigned int getReferenceCount() const { return referenceCount_; }

    // Objects alive right now, for leak checks in tests.
    static long liveObjectCount();

protected:
    RefCounted();
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;

private:
    friend class NotificationHub;
    unsigned int referenceCount_ = 1;
    bool observesNotifications_ = false;  // the hub holds observers for this object
};

// Member-function callbacks in the engine's target/selector style.
typedef void (RefCounted::*SelectorVoid)();
typedef void (RefCounted::*SelectorObject)(RefCounted*);
typedef void (RefCounted::*SelectorFloat)(float);
typedef void (RefCounted::*SelectorObjectPhase)(RefCounted*, int);

#define selector_void(m) static_cast<SelectorVoid>(&m)
#define selector_object(m) static_cast<SelectorObject>(&m)
#define selector_float(m) static_cast<SelectorFloat>(&m)
#define selector_object_phase(m) static_cast<SelectorObjectPhase>(&m)

// The per-thread pool of autoreleased references. The engine thread drains it
// every frame; a background worker drains its own after every task.
class ReleasePool {
public:
    static ReleasePool& current();
    void add(RefCounted* object);
    void drain();
    std::size_t pendingCount() const;
    ~ReleasePool();

private:
    ReleasePool() = default;
    struct Impl;
    Impl* impl_ = nullptr;
};

// Two-phase creation: allocate, run `init(args...)`, hand out autoreleased;
// null when `init` answers false.
template <class T, class... Args>
T* makeAutoreleased(Args&&... args) {
    T* object = new (std::nothrow) T();
    if (object == nullptr) {
        return nullptr;
    }
    if (!object->init(std::forward<Args>(args)...)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

// Two-phase creation with an initialiser of another name: `init(object)`
// runs the initialisation and answers whether it succeeded.
template <class T, class Init>
T* makeAutoreleasedWith(Init&& init) {
    T* object = new (std::nothrow) T();
    if (object == nullptr) {
        return nullptr;
    }
    if (!init(object)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

// Keeps one reference for as long as it lives (for C++ code holding objects).
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* object) : object_(object) { if (object_) object_->retain(); }
    RefPtr(const RefPtr& other) : RefPtr(other.object_) {}
    RefPtr(RefPtr&& other) noexcept : object_(other.object_) { other.object_ = nullptr; }
    ~RefPtr() { if (object_) object_->release(); }
    RefPtr& operator=(const RefPtr& other) { reset(other.object_); return *this; }
    RefPtr& operator=(RefPtr&& other) noexcept {
        if (this != &other) { if (object_) object_->release(); object_ = other.object_; other.object_ = nullptr; }
        return *this;
    }
    void reset(T* object = nullptr) {
        if (object) object->retain();
        if (object_) object_->release();
        object_ = object;
    }
    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }

private:
    T* object_ = nullptr;
};

// Retains the new value before releasing the old one (safe when they are equal).
template <class T>
inline void assignRetained(T*& field, T* value) {
    if (value) value->retain();
    if (field) field->release();
    field = value;
}
