/*
 * Gives multiples exercises a class name of their own; values, lookups and answer checks are all
 * inherited from SkillTypeModel.
 */
#pragma once
#include <string>

#include "data/models/skilltypes/SkillTypeModel.h"

// Multiples of a number.
class SkillTypeMultipleModel : public SkillTypeModel {
public:
    SkillTypeMultipleModel() = default;
    static SkillTypeMultipleModel* create();

    std::string className() const override { return "SkillTypeMultipleModel"; }
    using SkillTypeModel::setValues;
};
