#pragma once
#include <map>
#include <string>

// One value of a property map: a number or a text, readable as any of them
// (a text reads as the number it begins with, 0 when none; a number reads as
// its literal text).
class PropertyValue {
public:
    enum class Kind { Int, Float, String };

    PropertyValue() = default;
    static PropertyValue fromInt(int value);
    static PropertyValue fromFloat(float value);
    static PropertyValue fromString(std::string text);
    // The kind a tile map names ("int", "float", "bool", anything else a text).
    static PropertyValue fromTyped(const std::string& type, const std::string& text);

    Kind getKind() const { return kind_; }
    int asInt() const;      // numbers truncated toward zero
    float asFloat() const;
    const std::string& asString() const { return text_; }

    bool operator==(const PropertyValue& o) const { return kind_ == o.kind_ && text_ == o.text_; }

private:
    Kind kind_ = Kind::String;
    std::string text_;
    double number_ = 0.0;
};

// Named values of a map object or a map: string keys to a float, an int or a string.
class PropertyMap {
public:
    void set(const std::string& key, PropertyValue value) { values_[key] = std::move(value); }
    bool has(const std::string& key) const { return values_.count(key) != 0; }
    const PropertyValue* get(const std::string& key) const;  // null when absent
    float getFloat(const std::string& key, float fallback = 0.0f) const;
    int getInt(const std::string& key, int fallback = 0) const;
    std::string getString(const std::string& key, const std::string& fallback = "") const;

    std::size_t size() const { return values_.size(); }
    bool empty() const { return values_.empty(); }
    std::map<std::string, PropertyValue>::const_iterator begin() const { return values_.begin(); }
    std::map<std::string, PropertyValue>::const_iterator end() const { return values_.end(); }

private:
    std::map<std::string, PropertyValue> values_;
};
