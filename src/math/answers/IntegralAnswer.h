#pragma once
#include "math/answers/Answer.h"

class BoxedInteger;

// A whole-number answer: the value of a whole-number equation, or the number a
// board asks for.
class IntegralAnswer : public Answer {
public:
    IntegralAnswer() = default;
    static IntegralAnswer* create(int value);
    static IntegralAnswer* create(BoxedInteger* value);

    bool init() override { return true; }
    bool init(int value) { value_ = value; return true; }
    std::string className() const override { return "IntegralAnswer"; }
    int intValue() const override { return value_; }
    BoxedString* description() const override;
    BoxedString* getEquationValue() const override;
    // Within the skill type's answer range, both ends included.
    bool isValidSkill(SkillTypeModel* skillType) const override;

    virtual int getValue() const { return value_; }
    virtual void setValue(int value) { value_ = value; }

private:
    int value_ = 0;
};
