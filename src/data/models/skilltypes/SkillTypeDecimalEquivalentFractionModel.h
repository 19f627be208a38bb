/*
 * Adds no columns to the fraction record; its own type and class name set it apart from the
 * opposite conversion, which stores the same values.
 */
#pragma once
#include <string>

#include "data/models/skilltypes/SkillTypeFractionModel.h"

// The decimal equal to a fraction.
class SkillTypeDecimalEquivalentFractionModel : public SkillTypeFractionModel {
public:
    SkillTypeDecimalEquivalentFractionModel() = default;
    static SkillTypeDecimalEquivalentFractionModel* create();

    std::string className() const override { return "SkillTypeDecimalEquivalentFractionModel"; }
    using SkillTypeFractionModel::setValues;
};
