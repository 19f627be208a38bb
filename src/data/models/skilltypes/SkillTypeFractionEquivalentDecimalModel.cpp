/*
 * Creates the autoreleased records for fractions equal to a decimal.
 */
#include "data/models/skilltypes/SkillTypeFractionEquivalentDecimalModel.h"

SkillTypeFractionEquivalentDecimalModel* SkillTypeFractionEquivalentDecimalModel::create() {
    return makeAutoreleased<SkillTypeFractionEquivalentDecimalModel>();
}
