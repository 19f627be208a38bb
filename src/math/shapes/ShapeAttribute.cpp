/*
 * Builds autoreleased attributes; the shorter overloads fill the value they are not given with
 * false or an empty text and end in the three-argument one.
 */
#include "math/shapes/ShapeAttribute.h"

ShapeAttribute::~ShapeAttribute() = default;

ShapeAttribute* ShapeAttribute::create(ShapeAttributeType type, const std::string& stringValue) {
    return create(type, false, stringValue);
}

// Without this overload a literal would pick the bool one, since C++ prefers the built-in
// pointer-to-bool conversion over building a std::string.
ShapeAttribute* ShapeAttribute::create(ShapeAttributeType type, const char* stringValue) {
    return create(type, false, std::string(stringValue ? stringValue : ""));
}

ShapeAttribute* ShapeAttribute::create(ShapeAttributeType type, bool boolValue) {
    return create(type, boolValue, std::string());
}

ShapeAttribute* ShapeAttribute::create(ShapeAttributeType type, bool boolValue, const std::string& stringValue) {
    ShapeAttribute* attribute = makeAutoreleased<ShapeAttribute>();
    attribute->setType(type);
    attribute->setBoolValue(boolValue);
    attribute->setStringValue(stringValue);
    return attribute;
}
