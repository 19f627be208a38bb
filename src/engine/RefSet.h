#pragma once
#include <vector>

#include "engine/RefCounted.h"

// A set of retained objects by identity, iterated in insertion order.
class RefSet : public RefCounted {
public:
    static RefSet* create();

    void add(RefCounted* object);  // a second add of the same object is ignored
    void remove(RefCounted* object);
    bool contains(const RefCounted* object) const;
    std::size_t count() const { return objects_.size(); }
    void clear();

    std::vector<RefCounted*>::const_iterator begin() const { return objects_.begin(); }
    std::vector<RefCounted*>::const_iterator end() const { return objects_.end(); }

    RefSet() = default;
    ~RefSet() override;
    bool init() { return true; }

private:
    std::vector<RefCounted*> objects_;
};
