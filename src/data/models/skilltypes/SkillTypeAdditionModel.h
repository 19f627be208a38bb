/*
 * Extends the shared skill type record with one column, the carry setting.
 */
#pragma once
#include <string>

#include "data/models/skilltypes/SkillTypeModel.h"

// An addition of two numbers, with or without carrying.
class SkillTypeAdditionModel : public SkillTypeModel {
public:
    SkillTypeAdditionModel() = default;
    static SkillTypeAdditionModel* create();

    Q2_RECORD_FIELD(BoxedInteger, IsWithCarry, isWithCarry_)

public:
    // The same spelling that SkillTypeBuilder matches as discriminator.
    std::string className() const override { return "SkillTypeAdditionModel"; }
    using SkillTypeModel::setValues;
    // Twelve values; the inherited eleven-value overload stays callable but does not set
    // isWithCarry.
    void setValues(int entityId, float maxAnswer, float minAnswer, float maxWrongAnswer, float minWrongAnswer,
                   int minAnswersPerPlay, int maxNum1, int minNum1, int sequence, int maxParallelSkillTypes,
                   int skillId, int isWithCarry);
};
