#pragma once
#include <cstddef>
#include <string>

// Text between the library (UTF-8) and Java strings (UTF-16). JNI's "UTF"
// functions speak modified UTF-8, in which a character outside the basic
// plane is two three-byte halves, so Java strings are made and read as
// UTF-16 instead. Whatever cannot be a character (a malformed byte sequence,
// a surrogate half without its partner) becomes U+FFFD, so neither side
// ever holds invalid text.
class Utf16Text {
public:
    static std::u16string fromUtf8(const std::string& text);
    static std::string toUtf8(const char16_t* units, std::size_t count);
    static std::string toUtf8(const std::u16string& text) { return toUtf8(text.data(), text.size()); }
    // The one to four bytes of a code point (not checked: the caller's).
    static void appendUtf8(std::string& out, char32_t codePoint);
};
