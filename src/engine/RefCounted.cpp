#include "engine/RefCounted.h"

#include <atomic>
#include <cassert>
#include <vector>

#include "engine/NotificationHub.h"

namespace {
std::atomic<long> liveObjects{0};
}

RefCounted::RefCounted() { ++liveObjects; }

RefCounted::~RefCounted() {
    // An observer must not outlive its target (a captured `this` would dangle).
    if (observesNotifications_) NotificationHub::getInstance()->removeAllObservers(this);
    --liveObjects;
}

long RefCounted::liveObjectCount() { return liveObjects.load(); }

void RefCounted::retain() {
    assert(referenceCount_ > 0 && "retain of a released object");
    ++referenceCount_;
}

void RefCounted::release() {
    assert(referenceCount_ > 0 && "release of a released object");
    if (--referenceCount_ == 0) {
        delete this;
    }
}

RefCounted* RefCounted::autorelease() {
    ReleasePool::current().add(this);
    return this;
}

struct ReleasePool::Impl {
    std::vector<RefCounted*> objects;
    std::vector<RefCounted*> draining;
};

ReleasePool& ReleasePool::current() {
    thread_local ReleasePool pool;
    return pool;
}

void ReleasePool::add(RefCounted* object) {
    if (impl_ == nullptr) {
        impl_ = new Impl();
    }
    impl_->objects.push_back(object);
}

void ReleasePool::drain() {
    if (impl_ == nullptr) {
        return;
    }
    // Releases may autorelease more objects; those wait for the next drain.
    // The two vectors swap roles so a steady state allocates nothing.
    impl_->draining.swap(impl_->objects);
    for (RefCounted* object : impl_->draining) {
        object->release();
    }
    impl_->draining.clear();
}

std::size_t ReleasePool::pendingCount() const { return impl_ ? impl_->objects.size() : 0; }

ReleasePool::~ReleasePool() {
    if (impl_ != nullptr) {
        drain();
        drain();
        delete impl_;
    }
}
