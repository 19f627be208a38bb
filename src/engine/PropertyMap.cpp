/*
 * Holds each value both as a double and as text, filled in together when the value is made, so
 * reading either form later needs no parsing. The map's typed getters use the fallback only for an
 * absent key; a present text without a number still reads as 0.
 */
#include "engine/PropertyMap.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

PropertyValue PropertyValue::fromInt(int value) {
    PropertyValue v;
    v.kind_ = Kind::Int;
    v.number_ = value;
    v.text_ = std::to_string(value);
    return v;
}

PropertyValue PropertyValue::fromFloat(float value) {
    PropertyValue v;
    v.kind_ = Kind::Float;
    v.number_ = value;
    char text[32];
    // Six significant digits at most: 0.1f gives "0.1", although `number_` keeps the float's exact
    // value.
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    v.text_ = text;
    return v;
}

PropertyValue PropertyValue::fromString(std::string text) {
    PropertyValue v;
    v.kind_ = Kind::String;
    // The number must be read before the text is moved away.
    v.number_ = std::atof(text.c_str());
    v.text_ = std::move(text);
    return v;
}

PropertyValue PropertyValue::fromTyped(const std::string& type, const std::string& text) {
    if (type == "int") return fromInt(std::atoi(text.c_str()));
    if (type == "float") return fromFloat(static_cast<float>(std::atof(text.c_str())));
    // A bool becomes an Int, so "true" reads back as the text "1".
    if (type == "bool") return fromInt(text == "true" || text == "1" ? 1 : 0);
    return fromString(text);
}

int PropertyValue::asInt() const {
    // Converting NaN, an infinity or an out-of-range double to int is undefined, so these read as
    // 0.
    if (!std::isfinite(number_) || std::fabs(number_) > 2147483647.0) return 0;
    return static_cast<int>(number_);
}

float PropertyValue::asFloat() const { return static_cast<float>(number_); }

const PropertyValue* PropertyMap::get(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

float PropertyMap::getFloat(const std::string& key, float fallback) const {
    const PropertyValue* v = get(key);
    return v ? v->asFloat() : fallback;
}

int PropertyMap::getInt(const std::string& key, int fallback) const {
    const PropertyValue* v = get(key);
    return v ? v->asInt() : fallback;
}

std::string PropertyMap::getString(const std::string& key, const std::string& fallback) const {
    const PropertyValue* v = get(key);
    return v ? v->asString() : fallback;
}
