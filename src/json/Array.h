/*
 * Wraps a vector of values so that access by index is checked, whether through at or the brackets.
 */
#pragma once
#include <cstddef>
#include <initializer_list>
#include <vector>

#include "json/Value.h"

namespace json {

// A JSON array.
class array {
public:
    using const_iterator = std::vector<value>::const_iterator;

    array() = default;
    array(std::initializer_list<value> elements) : elements_(elements) {}

    std::size_t size() const { return elements_.size(); }
    bool empty() const { return elements_.empty(); }
    // invalid_index past the end.
    const value& at(std::size_t index) const;
    // The reference is valid only until the array grows, since push_back may move the elements.
    value& at(std::size_t index);
    const value& operator[](std::size_t index) const { return at(index); }
    value& operator[](std::size_t index) { return at(index); }
    void push_back(const value& v) { elements_.push_back(v); }

    // Iteration is read-only; elements are changed through at or the brackets.
    const_iterator begin() const { return elements_.begin(); }
    const_iterator end() const { return elements_.end(); }

private:
    std::vector<value> elements_;
};

}  // namespace json
