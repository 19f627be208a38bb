#pragma once
#include "engine/BoxedString.h"
#include "engine/RefArray.h"
#include "engine/RefCounted.h"
#include "json/Json.h"

// One layer file: its world, the rewind cell and its characters, land rows,
// consumables, lights and power-up types, each list in file order (a land's
// place in "lands" is its grid row).
class LayerDetail : public RefCounted {
public:
    LayerDetail() = default;
    ~LayerDetail() override = default;

    virtual const json::value& getJsonData() const { return jsonData_; }
    virtual void setJsonData(const json::value& data) { jsonData_ = data; }
    virtual BoxedString* getWorld() const { return world_.get(); }
    virtual void setWorld(BoxedString* world) { world_.reset(world); }
    // Two BoxedFloat (column, row), or empty.
    virtual RefArray* getRewindPosition() const { return rewindPosition_.get(); }
    virtual void setRewindPosition(RefArray* position) { rewindPosition_.reset(position); }
    // CharacterDetail records.
    virtual RefArray* getCharacters() const { return characters_.get(); }
    virtual void setCharacters(RefArray* characters) { characters_.reset(characters); }
    // LandDetail records.
    virtual RefArray* getLands() const { return lands_.get(); }
    virtual void setLands(RefArray* lands) { lands_.reset(lands); }
    // ConsumableDetail records.
    virtual RefArray* getConsumables() const { return consumables_.get(); }
    virtual void setConsumables(RefArray* consumables) { consumables_.reset(consumables); }
    // LightSourceDetail records.
    virtual RefArray* getLights() const { return lights_.get(); }
    virtual void setLights(RefArray* lights) { lights_.reset(lights); }
    // BoxedString type names.
    virtual RefArray* getPowerUpTypes() const { return powerUpTypes_.get(); }
    virtual void setPowerUpTypes(RefArray* types) { powerUpTypes_.reset(types); }
    virtual bool init() { return true; }
    // Reads the keys in the order above; a value of the wrong kind raises the
    // JSON type error and leaves the record unfinished.
    virtual LayerDetail* initWithStringError(const json::value& data);

private:
    json::value jsonData_;
    RefPtr<BoxedString> world_;
    RefPtr<RefArray> rewindPosition_;
    RefPtr<RefArray> characters_;
    RefPtr<RefArray> lands_;
    RefPtr<RefArray> consumables_;
    RefPtr<RefArray> lights_;
    RefPtr<RefArray> powerUpTypes_;
};
