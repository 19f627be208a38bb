/*
 * Stores one reference per listed object in a vector that is searched from the front, so lookup,
 * adding and removal slow down as the set grows.
 */
#include "engine/RefSet.h"

#include <algorithm>

RefSet* RefSet::create() { return makeAutoreleased<RefSet>(); }

RefSet::~RefSet() { clear(); }

void RefSet::add(RefCounted* object) {
    if (object == nullptr || contains(object)) return;
    object->retain();
    objects_.push_back(object);
}

void RefSet::remove(RefCounted* object) {
    auto it = std::find(objects_.begin(), objects_.end(), object);
    if (it == objects_.end()) return;
    objects_.erase(it);
    object->release();
}

bool RefSet::contains(const RefCounted* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

void RefSet::clear() {
    // Emptied before the releases, so a destructor that reaches back finds no half-released
    // entries.
    std::vector<RefCounted*> old;
    old.swap(objects_);
    for (RefCounted* o : old) o->release();
}
