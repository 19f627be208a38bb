#pragma once
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/Geometry.h"
#include "engine/RefArray.h"
#include "engine/RefCounted.h"
#include "json/Json.h"

// One element of a layer file's "consumables": a kind of eatable item and
// the cells it is put on.
class ConsumableDetail : public RefCounted {
public:
    ConsumableDetail() = default;
    ~ConsumableDetail() override = default;

    virtual const json::value& getJsonData() const { return jsonData_; }
    virtual void setJsonData(const json::value& data) { jsonData_ = data; }
    // One position (two BoxedFloat, or empty) per element of "positions".
    virtual RefArray* getPositions() const { return positions_.get(); }
    virtual void setPositions(RefArray* positions) { positions_.reset(positions); }
    virtual BoxedInteger* getIsWithEquation() const { return isWithEquation_.get(); }
    virtual void setIsWithEquation(BoxedInteger* flag) { isWithEquation_.reset(flag); }
    virtual BoxedInteger* getCorrectAnswerCount() const { return correctAnswerCount_.get(); }
    virtual void setCorrectAnswerCount(BoxedInteger* count) { correctAnswerCount_.reset(count); }
    virtual BoxedString* getType() const { return type_.get(); }
    virtual void setType(BoxedString* type) { type_.reset(type); }
    // EffectDetail records.
    virtual RefArray* getEffects() const { return effects_.get(); }
    virtual void setEffects(RefArray* effects) { effects_.reset(effects); }
    virtual BoxedString* getGlow() const { return glow_.get(); }
    virtual void setGlow(BoxedString* glow) { glow_.reset(glow); }

    // True for "isWithEquation" 0 or no value; an absent key (-1) means the
    // consumable carries an equation.
    virtual bool isWithoutEquation();
    // The cell at that index of "positions"; (0, 0) past the end or for an
    // entry that was not a position.
    virtual PointF getPositionAtIndex(int index);
    virtual bool init() { return true; }

    // Reads "positions", "isWithEquation", "correctAnswerCount", "type",
    // "effects" and "glow".
    ConsumableDetail* initWithStringError(const json::value& data);

private:
    json::value jsonData_;
    RefPtr<RefArray> positions_;
    RefPtr<BoxedInteger> isWithEquation_;
    RefPtr<BoxedInteger> correctAnswerCount_;
    RefPtr<BoxedString> type_;
    RefPtr<RefArray> effects_;
    RefPtr<BoxedString> glow_;
};
