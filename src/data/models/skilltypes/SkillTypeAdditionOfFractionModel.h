/*
 * Adds no columns to the fraction record; the class differs from its base by type and class name.
 */
#pragma once
#include <string>

#include "data/models/skilltypes/SkillTypeFractionModel.h"

// Adding fractions.
class SkillTypeAdditionOfFractionModel : public SkillTypeFractionModel {
public:
    SkillTypeAdditionOfFractionModel() = default;
    static SkillTypeAdditionOfFractionModel* create();

    std::string className() const override { return "SkillTypeAdditionOfFractionModel"; }
    using SkillTypeFractionModel::setValues;
};
