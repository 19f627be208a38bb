/*
 * Extends the shared record with one column, the least number of factors.
 */
#pragma once
#include <string>

#include "data/models/skilltypes/SkillTypeModel.h"

// Factors of a number with at least minFactorsRequired factors.
class SkillTypeFactorModel : public SkillTypeModel {
public:
    SkillTypeFactorModel() = default;
    static SkillTypeFactorModel* create();

    Q2_RECORD_FIELD(BoxedInteger, MinFactorsRequired, minFactorsRequired_)

public:
    // The same spelling that SkillTypeBuilder matches as discriminator.
    std::string className() const override { return "SkillTypeFactorModel"; }
    using SkillTypeModel::setValues;
    // Twelve values, the factor count last; the inherited eleven-value overload does not set it.
    void setValues(int entityId, float maxAnswer, float minAnswer, float maxWrongAnswer, float minWrongAnswer,
                   int minAnswersPerPlay, int maxNum1, int minNum1, int sequence, int maxParallelSkillTypes,
                   int skillId, int minFactorsRequired);
};
