#pragma once
#include <string>

#include "engine/RefCounted.h"

// An immutable text object, the engine's way of passing text through interfaces.
class BoxedString : public RefCounted {
public:
    static BoxedString* create(const std::string& text = std::string());
    static BoxedString* format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

    const std::string& text() const { return text_; }
    const std::string& getString() const { return text_; }
    const char* cText() const { return text_.c_str(); }
    std::size_t length() const { return text_.size(); }
    bool equals(const BoxedString* other) const { return other != nullptr && other->text_ == text_; }
    bool equals(const std::string& other) const { return text_ == other; }
    int compare(const BoxedString* other) const { return text_.compare(other ? other->text_ : std::string()); }

    // C conversions: leading number, 0 for junk ("0.500" reads 0 as an int).
    int intValue() const;
    float floatValue() const;
    double doubleValue() const;
    bool boolValue() const;

    bool init(const std::string& text) { text_ = text; return true; }
    BoxedString() = default;

private:
    std::string text_;
};
