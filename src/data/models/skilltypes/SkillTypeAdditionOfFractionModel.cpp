/*
 * Creates the autoreleased records for adding fractions.
 */
#include "data/models/skilltypes/SkillTypeAdditionOfFractionModel.h"

SkillTypeAdditionOfFractionModel* SkillTypeAdditionOfFractionModel::create() {
    return makeAutoreleased<SkillTypeAdditionOfFractionModel>();
}
