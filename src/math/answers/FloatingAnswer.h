#pragma once
#include "math/answers/Answer.h"

// A numeric answer with a fractional part; the data store's skill-type
// matching makes one from a stored value.
class FloatingAnswer : public Answer {
public:
    FloatingAnswer() = default;
    static FloatingAnswer* create(float value);

    bool init() override { return true; }
    bool init(float value) { value_ = value; return true; }
    std::string className() const override { return "FloatingAnswer"; }
    // Cut toward zero.
    int intValue() const override { return static_cast<int>(value_); }
    BoxedString* description() const override;
    // "%f": six decimals.
    BoxedString* getEquationValue() const override;
    bool isValidSkill(SkillTypeModel* skillType) const override;

    virtual float getValue() const { return value_; }
    virtual void setValue(float value) { value_ = value; }

private:
    float value_ = 0.0f;
};
