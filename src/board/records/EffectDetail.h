#pragma once
#include "engine/BoxedString.h"
#include "engine/RefArray.h"
#include "engine/RefCounted.h"
#include "json/Json.h"

// One element of a character's or consumable's "effects" in a layer file.
class EffectDetail : public RefCounted {
public:
    EffectDetail() = default;
    ~EffectDetail() override = default;

    virtual const json::value& getJsonData() const { return jsonData_; }
    virtual void setJsonData(const json::value& data) { jsonData_ = data; }
    virtual BoxedString* getType() const { return type_.get(); }
    virtual void setType(BoxedString* type) { type_.reset(type); }
    // Light group names (BoxedString).
    virtual RefArray* getGroups() const { return groups_.get(); }
    virtual void setGroups(RefArray* groups) { groups_.reset(groups); }
    // The normal-map file.
    virtual BoxedString* getNormalFileName() const { return normalFileName_.get(); }
    virtual void setNormalFileName(BoxedString* name) { normalFileName_.reset(name); }
    virtual bool isOfTypeLight();
    virtual bool init() { return true; }

    // Reads "type", "normalFileName" and "groups"; a value of the wrong kind
    // raises the JSON type error.
    EffectDetail* initWithStringError(const json::value& data);

private:
    json::value jsonData_;
    RefPtr<BoxedString> type_;
    RefPtr<RefArray> groups_;
    RefPtr<BoxedString> normalFileName_;
};
