/*
 * Declares a subtraction record that adds a multiplier range, a base number and a borrow flag to
 * the shared generator values. It only holds them: answer checks and lookups stay those of
 * SkillTypeModel.
 */
#pragma once
#include <string>

#include "data/models/skilltypes/SkillTypeModel.h"

// A subtraction of a multiple of num2MultipleOf.
class SkillTypeSubtractionByMultipleOfModel : public SkillTypeModel {
public:
    SkillTypeSubtractionByMultipleOfModel() = default;
    static SkillTypeSubtractionByMultipleOfModel* create();

    Q2_RECORD_FIELD(BoxedInteger, MaxMultiplier, maxMultiplier_)
    Q2_RECORD_FIELD(BoxedInteger, MinMultiplier, minMultiplier_)
    Q2_RECORD_FIELD(BoxedInteger, Num2MultipleOf, num2MultipleOf_)
    Q2_RECORD_FIELD(BoxedInteger, IsWithBorrow, isWithBorrow_)

public:
    std::string className() const override { return "SkillTypeSubtractionByMultipleOfModel"; }
    using SkillTypeModel::setValues;
    // Only this overload fills the four extra fields; the inherited one, kept visible by the using
    // line, leaves them untouched.
    void setValues(int entityId, float maxAnswer, float minAnswer, float maxWrongAnswer, float minWrongAnswer,
                   int minAnswersPerPlay, int maxNum1, int minNum1, int sequence, int maxParallelSkillTypes,
                   int skillId, int maxMultiplier, int minMultiplier, int num2MultipleOf, int isWithBorrow);
};
