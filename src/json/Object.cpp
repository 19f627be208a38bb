/*
 * Keeps members in insertion order in a vector, with an index from key to position for lookup.
 * Each change must update both together.
 */
#include "json/Object.h"

#include "json/Errors.h"

namespace json {

// A repeated key keeps its first position and takes its last value.
object::object(std::initializer_list<member> members) {
    for (const member& m : members) set(m.first, m.second);
}

const value* object::find(const std::string& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &members_[it->second].second;
}

value* object::find(const std::string& key) {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &members_[it->second].second;
}

const value& object::at(const std::string& key) const {
    const value* v = find(key);
    if (v == nullptr) {
        throw invalid_index("JSON object has no member \"" + key + "\"");
    }
    return *v;
}

// A missing key is appended with an empty value. Adding or erasing members later can invalidate
// the returned reference.
value& object::operator[](const std::string& key) {
    auto it = index_.find(key);
    if (it != index_.end()) return members_[it->second].second;
    // The size before the append is the new member's position, so this line must come first.
    index_.emplace(key, members_.size());
    members_.emplace_back(key, value());
    return members_.back().second;
}

void object::set(const std::string& key, const value& v) {
    value copy = v;  // v may live in this object and move when it grows
    (*this)[key] = std::move(copy);
}

bool object::erase(const std::string& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return false;
    const std::size_t at = it->second;
    members_.erase(members_.begin() + static_cast<std::ptrdiff_t>(at));
    index_.erase(it);
    // Members behind the gap moved down by one: erasing b from a, b, c changes c's position from 2
    // to 1.
    for (auto& entry : index_) {
        if (entry.second > at) --entry.second;
    }
    return true;
}

}  // namespace json
