/*
 * Holds one typed property of a shape as a type plus two value slots, a flag and a text. The type
 * decides which slot carries meaning, and nothing here checks that they agree, so readers must
 * look at the type first.
 */
#pragma once
#include <string>

#include "engine/RefCounted.h"
#include "math/shapes/ShapeAttributeType.h"

// One attribute of a shape: its kind and its flag or text.
class ShapeAttribute : public RefCounted {
public:
    ShapeAttribute() = default;
    ~ShapeAttribute() override;

    static ShapeAttribute* create(ShapeAttributeType type, const std::string& stringValue);
    // A text literal is a text, not a flag.
    static ShapeAttribute* create(ShapeAttributeType type, const char* stringValue);
    static ShapeAttribute* create(ShapeAttributeType type, bool boolValue);
    // Fills both slots at once, as the flat shape catalogue does: EqualSides with true and
    // "Rhombuses", for example.
    static ShapeAttribute* create(ShapeAttributeType type, bool boolValue, const std::string& stringValue);

    virtual bool init() { return true; }
    virtual ShapeAttributeType getType() const { return type_; }
    virtual void setType(ShapeAttributeType type) { type_ = type; }
    virtual bool getBoolValue() const { return boolValue_; }
    virtual void setBoolValue(bool value) { boolValue_ = value; }
    virtual std::string getStringValue() const { return stringValue_; }
    virtual void setStringValue(const std::string& value) { stringValue_ = value; }

private:
    // A record built without create therefore reads as EqualSides with a false flag until setType
    // is called.
    ShapeAttributeType type_ = ShapeAttributeType::EqualSides;
    bool boolValue_ = false;
    std::string stringValue_;
};
