/*
 * Accepts an answer by its marker value alone, without the base class's isValidSkill callback; the
 * getEquationValue callback must still be installed.
 */
#pragma once
#include <string>

#include "data/models/skilltypes/SkillTypeModel.h"

// Picking the prime or the composite numbers.
class SkillTypePrimeModel : public SkillTypeModel {
public:
    SkillTypePrimeModel() = default;
    static SkillTypePrimeModel* create();

    std::string className() const override { return "SkillTypePrimeModel"; }
    using SkillTypeModel::setValues;
    bool isValidAnswer(Answer* answer) override;
};
