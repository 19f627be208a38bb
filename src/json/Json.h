#pragma once
#include <string>

#include "json/Array.h"
#include "json/Errors.h"
#include "json/Object.h"
#include "json/Value.h"

namespace json {

// Reads the first JSON value of the text (UTF-8); anything after it is
// ignored. parse_error for an empty or malformed text, invalid UTF-8 (a text
// that ends inside a character, an escaped surrogate without its other half),
// nesting deeper than 512 levels, or a number too large for a double. No
// byte past the end of the text is read.
value parse(const std::string& text);

// Compact text: no spaces or line breaks, members in their order, numbers as
// their literal text. An empty value is written as null.
std::string stringify(const value& v);

}  // namespace json
