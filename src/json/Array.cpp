/*
 * Gives checked element access to const and mutable arrays, with one shared helper that throws an
 * error naming the index and the size.
 */
#include "json/Array.h"

#include <string>

#include "json/Errors.h"

namespace json {

namespace {
[[noreturn]] void throwShort(std::size_t index, std::size_t size) {
    throw invalid_index("JSON array index " + std::to_string(index) + " is past its " + std::to_string(size) +
                        " elements");
}
}  // namespace

const value& array::at(std::size_t index) const {
    // An index equal to the size is refused too.
    if (index >= elements_.size()) throwShort(index, elements_.size());
    return elements_[index];
}

value& array::at(std::size_t index) {
    if (index >= elements_.size()) throwShort(index, elements_.size());
    return elements_[index];
}

}  // namespace json
