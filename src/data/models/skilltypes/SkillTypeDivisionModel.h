/*
 * Extends the shared record with one column, the divisor.
 */
#pragma once
#include <string>

#include "data/models/skilltypes/SkillTypeModel.h"

// A division by the fixed correctDivisor.
class SkillTypeDivisionModel : public SkillTypeModel {
public:
    SkillTypeDivisionModel() = default;
    static SkillTypeDivisionModel* create();

    Q2_RECORD_FIELD(BoxedInteger, CorrectDivisor, correctDivisor_)

public:
    // The same spelling that SkillTypeBuilder matches as discriminator.
    std::string className() const override { return "SkillTypeDivisionModel"; }
    using SkillTypeModel::setValues;
    // Twelve values, the divisor last; the inherited eleven-value overload does not set it.
    void setValues(int entityId, float maxAnswer, float minAnswer, float maxWrongAnswer, float minWrongAnswer,
                   int minAnswersPerPlay, int maxNum1, int minNum1, int sequence, int maxParallelSkillTypes,
                   int skillId, int correctDivisor);
};
