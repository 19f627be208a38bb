/*
 * Builds, reads and compares JSON values, each held as a kind tag plus either literal text or a
 * shared pointer to an object or array. Constructors and setters write the tag together with its
 * payload, and accessors check the tag before they touch the payload, because the pointer for
 * another kind is normally null. Numbers stay text until a caller asks for a double or an integer,
 * so the conversion is repeated on each request.
 */
#include "json/Value.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "json/Array.h"
#include "json/Errors.h"
#include "json/Object.h"

namespace json {

namespace {

// A JSON number literal: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
bool isNumberLiteral(const std::string& s) {
    // One index moves left to right through the optional parts, and the text passes only if it
    // ends exactly at n. For "01" the zero is consumed, no part accepts the 1, and i stops at 1 of
    // 2, so the text is refused.
    std::size_t i = 0;
    const std::size_t n = s.size();
    // Consumes a run of digits and tells whether there was at least one, which is what refuses
    // "-", "1." and "1e+".
    auto digits = [&]() {
        std::size_t start = i;
        while (i < n && s[i] >= '0' && s[i] <= '9') ++i;
        return i > start;
    };
    if (i < n && s[i] == '-') ++i;
    if (i < n && s[i] == '0') {
        ++i;
    } else if (!digits()) {
        return false;
    }
    if (i < n && s[i] == '.') {
        ++i;
        if (!digits()) return false;
    }
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
        if (!digits()) return false;
    }
    return i == n;
}

// Expects text that is already a number literal; without a point or exponent it can go to strtoll
// and keep every digit.
bool isPlainInteger(const std::string& s) {
    return s.find_first_of(".eE") == std::string::npos;
}

}  // namespace

value::value(const std::string& text) : kind_(kind::string), text_(text) {}
value::value(std::string&& text) : kind_(kind::string), text_(std::move(text)) {}
// A null pointer becomes JSON null, since building a std::string from it would be undefined.
value::value(const char* text) {
    if (text == nullptr) {
        kind_ = kind::null;
        text_ = "null";
    } else {
        kind_ = kind::string;
        text_ = text;
    }
}
// The object is copied into a new shared block, so later changes to the argument do not reach this
// value.
value::value(const object& members) : kind_(kind::object), object_(std::make_shared<object>(members)) {}
value::value(object&& members) : kind_(kind::object), object_(std::make_shared<object>(std::move(members))) {}
value::value(const array& elements) : kind_(kind::array), array_(std::make_shared<array>(elements)) {}
value::value(array&& elements) : kind_(kind::array), array_(std::make_shared<array>(std::move(elements))) {}

value value::null() {
    value v;
    v.kind_ = kind::null;
    v.text_ = "null";
    return v;
}

value value::number_from_text(const std::string& literal) {
    // The grammar is checked first because strtod alone would also take "inf", "0x10" or leading
    // spaces.
    if (!isNumberLiteral(literal)) {
        throw invalid_type_cast("not a JSON number: \"" + literal + "\"");
    }
    const double d = std::strtod(literal.c_str(), nullptr);
    // The double serves only this range check: "1e400" reads as infinity and is refused, while the
    // stored text remains the literal as written.
    if (std::isinf(d)) {
        throw number_out_of_range("number too large: " + literal);
    }
    value v;
    v.setRawNumber(literal);
    return v;
}

// Does not check the literal, so the caller must pass a valid JSON number. Only the tag and text
// change; object_ and array_ are left as they were.
void value::setRawNumber(std::string literal) {
    kind_ = kind::number;
    text_ = std::move(literal);
}

void value::setBoolean(bool flag) {
    kind_ = kind::boolean;
    text_ = flag ? "true" : "false";
}

void value::setNumber(long long number) {
    kind_ = kind::number;
    text_ = std::to_string(number);
}

void value::setNumber(unsigned long long number) {
    kind_ = kind::number;
    text_ = std::to_string(number);
}

void value::setNumber(double number) {
    if (!std::isfinite(number)) {
        throw number_out_of_range("JSON has no text for a number that is not finite");
    }
    // The shortest text that reads back as the same double.
    char buffer[40];
    // Tries more digits until the text reads back equal; 17 significant digits are enough for any
    // double. 0.1 stops at precision 1 as "0.1", and 100.0 also stops there, as "1e+02".
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, number);
        if (std::strtod(buffer, nullptr) == number) break;
    }
    kind_ = kind::number;
    text_ = buffer;
    // printf may write "1e+20" or "-0"; both are JSON numbers already.
}

const char* value::kind_name(kind k) {
    switch (k) {
        case kind::empty: return "empty";
        case kind::null: return "null";
        case kind::boolean: return "boolean";
        case kind::number: return "number";
        case kind::string: return "string";
        case kind::array: return "array";
        case kind::object: return "object";
    }
    return "unknown";
}

void value::requireKind(kind expected) const {
    if (kind_ != expected) {
        throw invalid_type_cast(std::string("JSON value is ") + kind_name(kind_) + ", not " + kind_name(expected));
    }
}

const object& value::as_object() const& {
    requireKind(kind::object);
    return *object_;
}

// The reference leads to contents shared with copies of this value, so a change made through it
// shows in those copies too.
object& value::as_object() & {
    requireKind(kind::object);
    return *object_;
}

const array& value::as_array() const& {
    requireKind(kind::array);
    return *array_;
}

array& value::as_array() & {
    requireKind(kind::array);
    return *array_;
}

const std::string& value::as_string() const& {
    requireKind(kind::string);
    return text_;
}

// The cast picks the const& overload, which checks the kind; its result is copied into the return
// value before the temporary goes away.
object value::as_object() && { return static_cast<const value&>(*this).as_object(); }

array value::as_array() && { return static_cast<const value&>(*this).as_array(); }

std::string value::as_string() && { return static_cast<const value&>(*this).as_string(); }

std::string value::text() && { return static_cast<const value&>(*this).text(); }

bool value::as_bool() const {
    requireKind(kind::boolean);
    return text_ == "true";
}

double value::as_double() const {
    requireKind(kind::number);
    return std::strtod(text_.c_str(), nullptr);
}

int value::as_int() const {
    // Truncation comes before the range test, so 2147483647.9 becomes 2147483647 and fits. Both
    // int limits are exact as doubles.
    const double d = std::trunc(as_double());
    if (!(d >= static_cast<double>(std::numeric_limits<int>::min()) &&
          d <= static_cast<double>(std::numeric_limits<int>::max()))) {
        throw number_out_of_range("number does not fit a 32-bit integer: " + text_);
    }
    return static_cast<int>(d);
}

long long value::as_int64() const {
    requireKind(kind::number);
    // Whole-number text avoids double, which cannot hold every integer above 2^53:
    // "9007199254740993" comes back unchanged. Text such as "1e3" takes the double path below and
    // gives 1000.
    if (isPlainInteger(text_)) {
        // strtoll reports overflow through errno but does not clear it on success, so an old
        // ERANGE would look like a failure here.
        errno = 0;
        const long long n = std::strtoll(text_.c_str(), nullptr, 10);
        if (errno == ERANGE) {
            throw number_out_of_range("number does not fit a 64-bit integer: " + text_);
        }
        return n;
    }
    const double d = std::trunc(as_double());
    // 2^63 is exactly representable; anything at or above it does not fit.
    if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0)) {
        throw number_out_of_range("number does not fit a 64-bit integer: " + text_);
    }
    return static_cast<long long>(d);
}

const std::string& value::text() const& {
    switch (kind_) {
        case kind::string:
        case kind::number:
        case kind::boolean:
        case kind::null:
            return text_;
        default:
            throw invalid_type_cast(std::string("JSON value is ") + kind_name(kind_) + ", which has no text");
    }
}

const value& value::operator[](const std::string& key) const& { return as_object().at(key); }

const value& value::operator[](std::size_t index) const& { return as_array().at(index); }

// With an int overload, v[0] is an exact match; otherwise the literal 0 would be ambiguous between
// an index and a null const char*.
const value& value::operator[](int index) const& {
    if (index < 0) {
        // Checked first so that a negative index on a non-array reports the wrong kind, not a bad
        // index.
        requireKind(kind::array);
        throw invalid_index("JSON array index " + std::to_string(index) + " is negative");
    }
    return (*this)[static_cast<std::size_t>(index)];
}

bool value::has(const std::string& key) const { return kind_ == kind::object && object_->has(key); }

bool operator==(const value& a, const value& b) {
    if (a.kind_ != b.kind_) return false;
    switch (a.kind_) {
        case value::kind::empty:
        case value::kind::null:
            return true;
        case value::kind::boolean:
        case value::kind::string:
            return a.text_ == b.text_;
        case value::kind::number:
            // Equal text settles it without conversion; otherwise "1.50" and "1.5" match as
            // doubles.
            return a.text_ == b.text_ || a.as_double() == b.as_double();
        case value::kind::array: {
            const array& x = *a.array_;
            const array& y = *b.array_;
            if (x.size() != y.size()) return false;
            for (std::size_t i = 0; i < x.size(); ++i) {
                if (x[i] != y[i]) return false;
            }
            return true;
        }
        case value::kind::object: {
            const object& x = *a.object_;
            const object& y = *b.object_;
            // Keys are unique, so equal sizes plus every member of x found in y means neither side
            // has an extra member.
            if (x.size() != y.size()) return false;
            for (const auto& m : x) {
                const value* other = y.find(m.first);
                if (other == nullptr || *other != m.second) return false;
            }
            return true;
        }
    }
    return false;
}

}  // namespace json
