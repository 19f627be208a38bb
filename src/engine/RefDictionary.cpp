/*
 * Keeps retained objects under string keys in insertion order: `entries_` holds the pairs, and
 * `index_` maps each key to its position there. Lookups go through the index and listings walk the
 * entries, so any change has to keep the two in step.
 */
#include "engine/RefDictionary.h"

#include "engine/BoxedString.h"
#include "engine/RefArray.h"

RefDictionary* RefDictionary::create() { return makeAutoreleased<RefDictionary>(); }

RefDictionary::~RefDictionary() { clear(); }

void RefDictionary::set(const std::string& key, RefCounted* object) {
    auto it = index_.find(key);
    if (it != index_.end()) {
        // A known key keeps its place in the order; only its object is exchanged.
        assignRetained(entries_[it->second].second, object);
        return;
    }
    if (object) object->retain();
    // The size before the append is the new entry's position.
    index_[key] = entries_.size();
    entries_.emplace_back(key, object);
}

// Null means either an absent key or a stored null.
RefCounted* RefDictionary::get(const std::string& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : entries_[it->second].second;
}

void RefDictionary::remove(const std::string& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return;
    std::size_t position = it->second;
    RefCounted* object = entries_[position].second;
    entries_.erase(entries_.begin() + static_cast<long>(position));
    index_.erase(it);
    // Entries behind the erased one move up by one: with a, b, c at 0, 1, 2, removing b puts c at
    // 1.
    for (auto& entry : index_) {
        if (entry.second > position) --entry.second;
    }
    // Released last, when both containers agree again, since this may run the object's destructor.
    if (object) object->release();
}

void RefDictionary::clear() {
    std::vector<std::pair<std::string, RefCounted*>> old;
    old.swap(entries_);
    index_.clear();
    for (auto& entry : old) {
        if (entry.second) entry.second->release();
    }
}

std::vector<std::string> RefDictionary::keys() const {
    std::vector<std::string> result;
    result.reserve(entries_.size());
    for (const auto& entry : entries_) result.push_back(entry.first);
    return result;
}

RefArray* RefDictionary::allKeys() const {
    RefArray* result = RefArray::createWithCapacity(entries_.size());
    for (const auto& entry : entries_) result->append(BoxedString::create(entry.first));
    return result;
}

void RefDictionary::forEach(const std::function<void(const std::string&, RefCounted*)>& visit) const {
    // The visits work on a retained snapshot, so a visit may set or remove keys; such changes do
    // not alter what this pass visits. Null objects are visited too.
    std::vector<std::pair<std::string, RefCounted*>> copy = entries_;
    for (auto& entry : copy) {
        if (entry.second) entry.second->retain();
    }
    for (auto& entry : copy) visit(entry.first, entry.second);
    for (auto& entry : copy) {
        if (entry.second) entry.second->release();
    }
}
