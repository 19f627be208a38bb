/*
 * Makes autoreleased text objects from a string or a printf format, and reads numbers and flags
 * back out of their text.
 */
#include "engine/BoxedString.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

BoxedString* BoxedString::create(const std::string& text) { return makeAutoreleased<BoxedString>(text); }

BoxedString* BoxedString::format(const char* fmt, ...) {
    char small[256];
    va_list args;
    va_start(args, fmt);
    // The first vsnprintf uses up the list it is given, so it gets a copy and args stays fresh for
    // the second pass.
    va_list copy;
    va_copy(copy, args);
    int needed = std::vsnprintf(small, sizeof small, fmt, copy);
    va_end(copy);
    std::string text;
    // The count leaves out the terminating zero, so 255 characters still fit in small and 256 go
    // to the heap buffer. A negative result (a formatting error) leaves the text empty.
    if (needed >= 0 && static_cast<std::size_t>(needed) < sizeof small) {
        text.assign(small, static_cast<std::size_t>(needed));
    } else if (needed >= 0) {
        std::vector<char> big(static_cast<std::size_t>(needed) + 1);
        std::vsnprintf(big.data(), big.size(), fmt, args);
        text.assign(big.data(), static_cast<std::size_t>(needed));
    }
    va_end(args);
    return create(text);
}

int BoxedString::intValue() const { return std::atoi(text_.c_str()); }
float BoxedString::floatValue() const { return static_cast<float>(std::atof(text_.c_str())); }
double BoxedString::doubleValue() const { return std::atof(text_.c_str()); }

bool BoxedString::boolValue() const {
    if (text_.empty()) return false;
    const char c = text_[0];
    // The first character alone decides: "yes", "True" and "7" are true, while "05" and "-1" are
    // false.
    return c == 't' || c == 'T' || c == 'y' || c == 'Y' || (c >= '1' && c <= '9');
}
