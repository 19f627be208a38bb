#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>

namespace json {

class object;
class array;

// One JSON value. Strings, numbers, booleans and null keep their literal text
// ("1.50" stays "1.50"); copies of an object or array value share its
// contents. A default value is empty: neither object nor array, nor any other kind.
class value {
public:
    enum class kind { empty, null, boolean, number, string, array, object };

    value() = default;
    value(const std::string& text);
    value(std::string&& text);
    value(const char* text);
    value(const object& members);
    value(object&& members);
    value(const array& elements);
    value(array&& elements);
    // bool gives a boolean, any other arithmetic type a number.
    template <class T, typename std::enable_if<std::is_arithmetic<T>::value, int>::type = 0>
    value(T number) {
        if (std::is_same<T, bool>::value) {
            setBoolean(number != 0);
        } else if (std::is_floating_point<T>::value) {
            setNumber(static_cast<double>(number));
        } else if (std::is_signed<T>::value) {
            setNumber(static_cast<long long>(number));
        } else {
            setNumber(static_cast<unsigned long long>(number));
        }
    }

    static value null();
    // A number from its literal text; the text must be a JSON number.
    static value number_from_text(const std::string& literal);

    kind type() const { return kind_; }
    bool is_empty() const { return kind_ == kind::empty; }
    bool is_null() const { return kind_ == kind::null; }
    bool is_bool() const { return kind_ == kind::boolean; }
    bool is_number() const { return kind_ == kind::number; }
    bool is_string() const { return kind_ == kind::string; }
    bool is_array() const { return kind_ == kind::array; }
    bool is_object() const { return kind_ == kind::object; }

    // Each raises invalid_type_cast when the value is of another kind. On a
    // temporary value they answer copies, so `for (auto& e : parse(t).as_array())`
    // does not walk freed contents.
    const object& as_object() const&;
    object& as_object() &;
    object as_object() &&;
    const array& as_array() const&;
    array& as_array() &;
    array as_array() &&;
    const std::string& as_string() const&;
    std::string as_string() &&;
    bool as_bool() const;
    double as_double() const;
    // Truncated toward zero; number_out_of_range when it does not fit.
    int as_int() const;
    long long as_int64() const;
    // The literal text of a string, number, boolean or null.
    const std::string& text() const&;
    std::string text() &&;

    // Object member / array element; invalid_type_cast on another kind,
    // invalid_index when the member is missing or the array too short. A
    // temporary value answers a copy (which shares the member's contents).
    const value& operator[](const std::string& key) const&;
    const value& operator[](const char* key) const& { return (*this)[std::string(key)]; }
    const value& operator[](std::size_t index) const&;
    const value& operator[](int index) const&;
    value operator[](const std::string& key) && { return static_cast<const value&>(*this)[key]; }
    value operator[](const char* key) && { return static_cast<const value&>(*this)[std::string(key)]; }
    value operator[](std::size_t index) && { return static_cast<const value&>(*this)[index]; }
    value operator[](int index) && { return static_cast<const value&>(*this)[index]; }
    // Whether this is an object with that member.
    bool has(const std::string& key) const;

    // Same kind and content; object members compare regardless of order,
    // numbers by value.
    friend bool operator==(const value& a, const value& b);
    friend bool operator!=(const value& a, const value& b) { return !(a == b); }

    static const char* kind_name(kind k);

private:
    void setBoolean(bool flag);
    void setNumber(double number);
    void setNumber(long long number);
    void setNumber(unsigned long long number);
    void requireKind(kind expected) const;
    void setRawNumber(std::string literal);

    kind kind_ = kind::empty;
    std::string text_;
    std::shared_ptr<object> object_;
    std::shared_ptr<array> array_;

    friend struct TreeBuilder;
};

}  // namespace json
