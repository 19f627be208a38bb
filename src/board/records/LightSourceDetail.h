/*
 * Holds the cell, type, groups and z index of one light next to the JSON they came from.
 * initWithStringError fills the record through the setters, and users then read it through the
 * getters.
 */
#pragma once
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/RefArray.h"
#include "engine/RefCounted.h"
#include "json/Json.h"

// One element of a layer file's "lights".
class LightSourceDetail : public RefCounted {
public:
    LightSourceDetail() = default;
    ~LightSourceDetail() override = default;

    // Gives a reference into the record, so it must not outlive the record.
    virtual const json::value& getJsonData() const { return jsonData_; }
    virtual void setJsonData(const json::value& data) { jsonData_ = data; }
    // Two BoxedFloat (column, row), or empty.
    virtual RefArray* getPosition() const { return position_.get(); }
    virtual void setPosition(RefArray* position) { position_.reset(position); }
    // The raw pointer is null until a type is set.
    virtual BoxedString* getType() const { return type_.get(); }
    virtual void setType(BoxedString* type) { type_.reset(type); }
    virtual RefArray* getGroups() const { return groups_.get(); }
    virtual void setGroups(RefArray* groups) { groups_.reset(groups); }
    // The box itself may be null; getZIndex handles that case.
    virtual BoxedInteger* getZ() const { return z_.get(); }
    virtual void setZ(BoxedInteger* z) { z_.reset(z); }
    // -1 when "zIndex" was absent.
    virtual int getZIndex();
    // Reads no data; initWithStringError does that.
    virtual bool init() { return true; }

    // Reads "position", "type", "groups" and "zIndex".
    LightSourceDetail* initWithStringError(const json::value& data);

private:
    json::value jsonData_;
    RefPtr<RefArray> position_;
    RefPtr<BoxedString> type_;
    RefPtr<RefArray> groups_;
    RefPtr<BoxedInteger> z_;
};
