/*
 * Creates the autoreleased records for decimals equal to a fraction.
 */
#include "data/models/skilltypes/SkillTypeDecimalEquivalentFractionModel.h"

SkillTypeDecimalEquivalentFractionModel* SkillTypeDecimalEquivalentFractionModel::create() {
    return makeAutoreleased<SkillTypeDecimalEquivalentFractionModel>();
}
