/*
 * Creates autoreleased records that add no values to SkillTypeFractionModel.
 */
#include "data/models/skilltypes/SkillTypeWholeNumberFractionModel.h"

SkillTypeWholeNumberFractionModel* SkillTypeWholeNumberFractionModel::create() {
    return makeAutoreleased<SkillTypeWholeNumberFractionModel>();
}
