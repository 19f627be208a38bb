#pragma once
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/RefCounted.h"

class RefArray;

// A map from text keys to retained objects that keeps the keys in insertion
// order: replacing a value keeps its key's place, removing and adding again
// puts the key last.
class RefDictionary : public RefCounted {
public:
    static RefDictionary* create();

    void set(const std::string& key, RefCounted* object);
    RefCounted* get(const std::string& key) const;  // null when absent
    template <class T>
    T* getAs(const std::string& key) const { return dynamic_cast<T*>(get(key)); }
    bool has(const std::string& key) const { return index_.count(key) != 0; }
    void remove(const std::string& key);
    void clear();

    std::size_t count() const { return entries_.size(); }
    std::vector<std::string> keys() const;
    RefArray* allKeys() const;  // BoxedString keys in order
    void forEach(const std::function<void(const std::string&, RefCounted*)>& visit) const;

    const std::vector<std::pair<std::string, RefCounted*>>& entries() const { return entries_; }

    RefDictionary() = default;
    ~RefDictionary() override;
    bool init() { return true; }

private:
    std::vector<std::pair<std::string, RefCounted*>> entries_;
    std::unordered_map<std::string, std::size_t> index_;
};
