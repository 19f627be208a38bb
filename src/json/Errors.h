#pragma once
#include <cstddef>
#include <stdexcept>
#include <string>

namespace json {

// Base of every error the JSON layer raises.
class exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The text is not one JSON value; `offset` is the byte where reading stopped.
class parse_error : public exception {
public:
    parse_error(const std::string& message, std::size_t offset)
        : exception(message + " (at offset " + std::to_string(offset) + ")"), offset_(offset) {}
    std::size_t offset() const { return offset_; }

private:
    std::size_t offset_;
};

// A value was read as a kind it is not (a string as a number, an array as text...).
class invalid_type_cast : public exception {
public:
    using exception::exception;
};

// A required object member is missing or an array is too short.
class invalid_index : public exception {
public:
    using exception::exception;
};

// A number that does not fit the type it is read as (or cannot be written).
class number_out_of_range : public exception {
public:
    using exception::exception;
};

}  // namespace json
