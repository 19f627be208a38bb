#pragma once
#include <cstddef>
#include <initializer_list>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "json/Value.h"

namespace json {

// A JSON object: members in the order they were first set; setting a key
// again replaces its value in place (a repeated key in a text keeps the last).
class object {
public:
    using member = std::pair<std::string, value>;
    using const_iterator = std::vector<member>::const_iterator;

    object() = default;
    object(std::initializer_list<member> members);

    std::size_t size() const { return members_.size(); }
    bool empty() const { return members_.empty(); }
    bool has(const std::string& key) const { return index_.count(key) != 0; }
    const value* find(const std::string& key) const;
    value* find(const std::string& key);
    // invalid_index when the member is missing.
    const value& at(const std::string& key) const;
    const value& operator[](const std::string& key) const { return at(key); }
    // Inserts an empty value when the member is missing.
    value& operator[](const std::string& key);
    void set(const std::string& key, const value& v);
    bool erase(const std::string& key);

    const_iterator begin() const { return members_.begin(); }
    const_iterator end() const { return members_.end(); }

private:
    std::vector<member> members_;
    std::unordered_map<std::string, std::size_t> index_;
};

}  // namespace json
