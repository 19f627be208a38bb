/*
 * Gives whole-number fraction exercises a class name of their own; the values and setValues
 * overloads are those of SkillTypeFractionModel.
 */
#pragma once
#include <string>

#include "data/models/skilltypes/SkillTypeFractionModel.h"

// Fractions equal to whole numbers.
class SkillTypeWholeNumberFractionModel : public SkillTypeFractionModel {
public:
    SkillTypeWholeNumberFractionModel() = default;
    static SkillTypeWholeNumberFractionModel* create();

    std::string className() const override { return "SkillTypeWholeNumberFractionModel"; }
    using SkillTypeFractionModel::setValues;
};
