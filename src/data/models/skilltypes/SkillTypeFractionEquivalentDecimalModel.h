/*
 * Adds no columns to the fraction record; its own type and class name tell it apart from the
 * conversion in the other direction.
 */
#pragma once
#include <string>

#include "data/models/skilltypes/SkillTypeFractionModel.h"

// The fraction equal to a decimal.
class SkillTypeFractionEquivalentDecimalModel : public SkillTypeFractionModel {
public:
    SkillTypeFractionEquivalentDecimalModel() = default;
    static SkillTypeFractionEquivalentDecimalModel* create();

    std::string className() const override { return "SkillTypeFractionEquivalentDecimalModel"; }
    using SkillTypeFractionModel::setValues;
};
