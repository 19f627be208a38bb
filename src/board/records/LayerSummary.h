#pragma once
#include "app/TessavonEnum.h"
#include "engine/BoxedString.h"
#include "engine/RefCounted.h"
#include "json/Json.h"

// One element of a level file's layer list: a layer's kind, the name of its
// layer file and the side of the previous layer on which it lies.
class LayerSummary : public RefCounted {
public:
    LayerSummary() = default;
    ~LayerSummary() override = default;

    virtual const json::value& getJsonData() const { return jsonData_; }
    virtual void setJsonData(const json::value& data) { jsonData_ = data; }
    virtual BoxedString* getType() const { return type_.get(); }
    virtual void setType(BoxedString* type) { type_.reset(type); }
    virtual BoxedString* getName() const { return name_.get(); }
    virtual void setName(BoxedString* name) { name_.reset(name); }
    virtual Direction getDirection() const { return direction_; }
    virtual void setDirection(Direction direction) { direction_ = direction; }
    virtual bool init() { return true; }
    // The name of the stored direction ("Right", "Left", "Up", "Down", "None").
    virtual BoxedString* JSONObjectForDirection();
    // A text naming no direction ("null" included) gives Right.
    virtual void setDirectionWithNSString(BoxedString* name);

    // Reads "type", "name" and "direction".
    LayerSummary* initWithStringError(const json::value& data);

private:
    json::value jsonData_;
    RefPtr<BoxedString> type_;
    RefPtr<BoxedString> name_;
    Direction direction_ = kDirectionRight;
};
