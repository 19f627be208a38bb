/*
 * Keeps an ordered list in which each non-null entry owns one reference, so an object listed twice
 * is retained twice. The removing methods and `clear` take entries out of the vector before
 * releasing them, because a release may delete the object and run code that reaches this list
 * again.
 */
#include "engine/RefArray.h"

#include <algorithm>

RefArray* RefArray::create() { return makeAutoreleased<RefArray>(); }
RefArray* RefArray::createWithCapacity(std::size_t capacity) { return makeAutoreleased<RefArray>(capacity); }

RefArray* RefArray::createWith(std::initializer_list<RefCounted*> objects) {
    RefArray* array = create();
    for (RefCounted* o : objects) array->append(o);
    return array;
}

RefArray::~RefArray() { clear(); }

void RefArray::append(RefCounted* object) {
    if (object) object->retain();
    objects_.push_back(object);
}

void RefArray::insert(RefCounted* object, std::size_t index) {
    // An index past the end appends.
    if (index > objects_.size()) index = objects_.size();
    if (object) object->retain();
    objects_.insert(objects_.begin() + static_cast<long>(index), object);
}

void RefArray::appendAll(const RefArray* other) {
    if (other == nullptr || other == this) {
        if (other == this) {
            // Appending to itself would grow the vector while it is being walked, so a copy is
            // walked instead: [a, b] becomes [a, b, a, b].
            std::vector<RefCounted*> copy = objects_;
            for (RefCounted* o : copy) append(o);
        }
        return;
    }
    for (RefCounted* o : other->objects_) append(o);
}

// Later duplicates stay, and null removes the first null entry. The release may delete the object,
// so a caller that goes on using it needs its own reference.
void RefArray::remove(RefCounted* object) {
    auto it = std::find(objects_.begin(), objects_.end(), object);
    if (it == objects_.end()) return;
    objects_.erase(it);
    if (object) object->release();
}

void RefArray::removeAt(std::size_t index) {
    if (index >= objects_.size()) return;
    RefCounted* object = objects_[index];
    objects_.erase(objects_.begin() + static_cast<long>(index));
    if (object) object->release();
}

void RefArray::removeLast() {
    // Without the check, the size minus one would wrap round on an empty list.
    if (!objects_.empty()) removeAt(objects_.size() - 1);
}

void RefArray::clear() {
    std::vector<RefCounted*> old;
    old.swap(objects_);
    for (RefCounted* o : old) {
        if (o) o->release();
    }
}

void RefArray::replaceAt(std::size_t index, RefCounted* object) {
    if (index >= objects_.size()) return;
    // The new object is retained first, so replacing an entry with itself cannot delete it.
    assignRetained(objects_[index], object);
}

void RefArray::swap(std::size_t i, std::size_t j) {
    if (i >= objects_.size() || j >= objects_.size()) return;
    // Only positions change, so no reference counts are touched.
    std::swap(objects_[i], objects_[j]);
}

RefCounted* RefArray::at(std::size_t index) const {
    return index < objects_.size() ? objects_[index] : nullptr;
}

int RefArray::indexOf(const RefCounted* object) const {
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        if (objects_[i] == object) return static_cast<int>(i);
    }
    return -1;
}

// Both lists share the objects, each with its own references; the copy is autoreleased, so a
// caller keeping it must retain it.
RefArray* RefArray::clone() const {
    RefArray* copy = createWithCapacity(objects_.size());
    for (RefCounted* o : objects_) copy->append(o);
    return copy;
}

// Null entries are sorted as well, so `less` must accept null when the list holds any.
void RefArray::sort(const std::function<bool(RefCounted*, RefCounted*)>& less) {
    std::stable_sort(objects_.begin(), objects_.end(), less);
}

void RefArray::forEachUntilNull(const std::function<void(RefCounted*)>& visit) const {
    // A retained copy, so that a visit may change the list.
    std::vector<RefCounted*> copy;
    for (RefCounted* o : objects_) {
        if (o == nullptr) break;
        o->retain();
        copy.push_back(o);
    }
    for (RefCounted* o : copy) visit(o);
    // Releasing only after the last visit keeps every collected object alive even if a visit
    // removes it from the list.
    for (RefCounted* o : copy) o->release();
}
