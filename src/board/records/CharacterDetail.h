#pragma once
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/Geometry.h"
#include "engine/RefArray.h"
#include "engine/RefCounted.h"
#include "json/Json.h"

// One element of a layer file's "characters"; a character made from it keeps
// it as its data. Flags are numbers in this format.
class CharacterDetail : public RefCounted {
public:
    CharacterDetail() = default;
    ~CharacterDetail() override = default;

    virtual const json::value& getJsonData() const { return jsonData_; }
    virtual void setJsonData(const json::value& data) { jsonData_ = data; }
    virtual BoxedString* getName() const { return name_.get(); }
    virtual void setName(BoxedString* name) { name_.reset(name); }
    virtual BoxedString* getType() const { return type_.get(); }
    virtual void setType(BoxedString* type) { type_.reset(type); }
    // Two BoxedFloat (column, row), or empty.
    virtual RefArray* getPosition() const { return position_.get(); }
    virtual void setPosition(RefArray* position) { position_.reset(position); }
    virtual BoxedInteger* getShotsNeeded() const { return shotsNeeded_.get(); }
    virtual void setShotsNeeded(BoxedInteger* shots) { shotsNeeded_.reset(shots); }
    virtual BoxedInteger* getMovementRange() const { return movementRange_.get(); }
    virtual void setMovementRange(BoxedInteger* range) { movementRange_.reset(range); }
    virtual bool getIsAddedToParent() const { return isAddedToParent_; }
    virtual void setIsAddedToParent(bool added) { isAddedToParent_ = added; }
    // EffectDetail records.
    virtual RefArray* getEffects() const { return effects_.get(); }
    virtual void setEffects(RefArray* effects) { effects_.reset(effects); }
    virtual BoxedString* getState() const { return state_.get(); }
    virtual void setState(BoxedString* state) { state_.reset(state); }
    virtual BoxedInteger* getIsExcludedEnemy() const { return isExcludedEnemy_.get(); }
    virtual void setIsExcludedEnemy(BoxedInteger* excluded) { isExcludedEnemy_.reset(excluded); }
    virtual BoxedInteger* getFlipX() const { return flipX_.get(); }
    virtual void setFlipX(BoxedInteger* flipX) { flipX_.reset(flipX); }

    // The cell of "position"; (0, 0) when the file gave none.
    virtual PointF getPointPosition();
    virtual bool isEnemyExcluded();  // isExcludedEnemy above 0
    virtual bool isFlipped();        // flipX is 1
    virtual bool init() { return true; }
    // True exactly for the number 1; null or any other number is false.
    virtual bool numberToBOOL(BoxedInteger* number);

    // Reads the keys in file order; a value of the wrong kind raises the
    // JSON type error.
    CharacterDetail* initWithStringError(const json::value& data);

private:
    json::value jsonData_;
    RefPtr<BoxedString> name_;
    RefPtr<BoxedString> type_;
    RefPtr<RefArray> position_;
    RefPtr<BoxedInteger> shotsNeeded_;
    RefPtr<BoxedInteger> movementRange_;
    bool isAddedToParent_ = false;
    RefPtr<RefArray> effects_;
    RefPtr<BoxedString> state_;
    RefPtr<BoxedInteger> isExcludedEnemy_;
    RefPtr<BoxedInteger> flipX_;
};
