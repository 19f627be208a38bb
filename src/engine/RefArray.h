#pragma once
#include <functional>
#include <vector>

#include "engine/RefCounted.h"

// An ordered list of retained objects. Null entries are allowed and counted;
// `forEachUntilNull` stops at the first one, as scans over such lists expect.
class RefArray : public RefCounted {
public:
    static RefArray* create();
    static RefArray* createWithCapacity(std::size_t capacity);
    static RefArray* createWith(std::initializer_list<RefCounted*> objects);

    void append(RefCounted* object);
    void insert(RefCounted* object, std::size_t index);
    void appendAll(const RefArray* other);

    void remove(RefCounted* object);  // first identical entry
    void removeAt(std::size_t index);
    void removeLast();
    void clear();
    void replaceAt(std::size_t index, RefCounted* object);
    void swap(std::size_t i, std::size_t j);

    std::size_t count() const { return objects_.size(); }
    bool empty() const { return objects_.empty(); }
    RefCounted* at(std::size_t index) const;  // null when out of range
    RefCounted* last() const { return objects_.empty() ? nullptr : objects_.back(); }
    int indexOf(const RefCounted* object) const;  // -1 when absent
    bool contains(const RefCounted* object) const { return indexOf(object) >= 0; }

    template <class T>
    T* atAs(std::size_t index) const { return dynamic_cast<T*>(at(index)); }

    RefArray* clone() const;  // shallow
    // Stable sort; `less` answers whether a comes before b.
    void sort(const std::function<bool(RefCounted*, RefCounted*)>& less);
    void forEachUntilNull(const std::function<void(RefCounted*)>& visit) const;

    std::vector<RefCounted*>::const_iterator begin() const { return objects_.begin(); }
    std::vector<RefCounted*>::const_iterator end() const { return objects_.end(); }
    std::vector<RefCounted*>::const_reverse_iterator rbegin() const { return objects_.rbegin(); }
    std::vector<RefCounted*>::const_reverse_iterator rend() const { return objects_.rend(); }

    RefArray() = default;
    ~RefArray() override;
    bool init() { return true; }
    bool init(std::size_t capacity) { objects_.reserve(capacity); return true; }

private:
    std::vector<RefCounted*> objects_;
};
