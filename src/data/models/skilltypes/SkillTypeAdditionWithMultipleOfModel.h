/*
 * Extends the shared record with the number to multiply, its multiplier range and the carry
 * setting.
 */
#pragma once
#include <string>

#include "data/models/skilltypes/SkillTypeModel.h"

// An addition whose second operand is a multiple of num2MultipleOf.
class SkillTypeAdditionWithMultipleOfModel : public SkillTypeModel {
public:
    SkillTypeAdditionWithMultipleOfModel() = default;
    static SkillTypeAdditionWithMultipleOfModel* create();

    Q2_RECORD_FIELD(BoxedInteger, Num2MultipleOf, num2MultipleOf_)
    Q2_RECORD_FIELD(BoxedInteger, MinMultiplier, minMultiplier_)
    Q2_RECORD_FIELD(BoxedInteger, MaxMultiplier, maxMultiplier_)
    Q2_RECORD_FIELD(BoxedInteger, IsWithCarry, isWithCarry_)

public:
    std::string className() const override { return "SkillTypeAdditionWithMultipleOfModel"; }
    using SkillTypeModel::setValues;
    // The minimum multiplier comes before the maximum here, the reverse of the builder's parameter
    // order. Both are int, so a swapped pair would compile without an error.
    void setValues(int entityId, float maxAnswer, float minAnswer, float maxWrongAnswer, float minWrongAnswer,
                   int minAnswersPerPlay, int maxNum1, int minNum1, int sequence, int maxParallelSkillTypes,
                   int skillId, int num2MultipleOf, int minMultiplier, int maxMultiplier, int isWithCarry);
};
